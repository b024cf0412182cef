#pragma once

#include "settingwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct SinarioEntry;

// "会話の編集": the scenario tree. A scenario is a menu of up to 30
// questions; each entry holds the question, the reply, its picture, the
// action after the reply and the scenario shown next. Actions are picked
// by caption and fill their script statements from a template or an example.
class frmOhanasi : public SettingWindow
{
    Q_OBJECT

public:
    // Scenarios and entries the window offers.
    static constexpr int Scenarios = 100;
    static constexpr int Rows = 30;

    frmOhanasi(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent = nullptr);

    int currentScenario() const { return m_currentScenario; }
    int currentEntry() const { return m_entry; }
    // Shows entry k of scenario n (the scenario map's jump into the editor).
    void showScenarioEntry(int n, int k);
    EditPlace editPlace() const override { return {m_currentScenario, m_entry}; }
    void showPlace(EditPlace place) override { showScenarioEntry(place.scenario, place.entry); }

    QComboBox *cmbNowSinarioNo;
    QPushButton *Command2;
    QPushButton *Command3;
    QLabel *lblGyousuu;
    QLabel *Label13;
    QPushButton *cmdClear;
    QListWidget *lstOhanasiMenyu;
    // Under the menu: empty the scenario shown, or every scenario, after a
    // question; each is one undo step.
    QPushButton *cmdClearScenario;
    QPushButton *cmdClearAllScenarios;
    QLineEdit *txtToi;
    QPlainTextEdit *txtHenzi;
    QComboBox *cmbHyouziGazou;
    QLabel *lblGazouBangou;
    QLabel *lblGazouSyozai;
    QComboBox *cmbAction;
    QPushButton *Command4;
    QLineEdit *txtActionMode;
    QLineEdit *txtActionOperation;
    QPlainTextEdit *txtActionCode;
    QComboBox *cmbNextSinarioNo;
    QPushButton *Command1;
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    // Beyond the editing itself: the map of all scenarios, and a test page
    // that opens on the current scenario.
    QPushButton *cmdMap;
    QPushButton *cmdTestHere;

protected:
    void showProject() override;

private:
    void buildControls();
    void connectControls();

    SinarioEntry &entry();
    // The entry shown, as a part of the project that a write touches.
    ProjectChange entryPart() const;
    // Shows scenario n at entry k, writing nothing; `refill` rewrites the
    // thirty menu rows first.
    void showScenario(int n, int k, bool refill);
    void showEntry();
    void fillImageNames();
    // The text of the scenario box changed (typed or picked).
    void scenarioTyped(const QString &text);
    void stepScenario(int by);
    // An action picked from the list (example false) or "記入例" (true).
    void applyAction(const QString &caption, bool example);
    void clearEntry();
    // Empties every entry of the current scenario, or of every scenario,
    // when the author answers Yes.
    void clearScenarios(bool all);

    // The scenario last shown: kept by the chain between openings while
    // one mascot is edited, never in the mascot file.
    int &m_currentScenario;
    int m_entry = 0;
};

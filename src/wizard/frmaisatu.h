#pragma once

#include "settingwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "起動のウインドウと挨拶の設定": the startup window's lines, the waiting
// menu and the opening greetings, each a thirty-row list with a box for the
// selected row, and the expression shown with each greeting.
class frmAisatu : public SettingWindow
{
    Q_OBJECT

public:
    frmAisatu(MascotDocument &document, EditorServices &services, SettingChain &chain);

    QListWidget *lstKidouWindow;
    QLineEdit *txtKidouWindowSerifu;
    QPushButton *Command3;
    QListWidget *lstMatiukeWindow;
    QLineEdit *txtmatiukeMenu;
    QPushButton *Command2;
    QListWidget *lstAisatuWindow;
    QPlainTextEdit *txtKidouziAisatu;
    QComboBox *cmbGazouName;
    QLabel *lblGazouSyozai;
    QPushButton *Command1;
    QPushButton *cmdBack;
    QPushButton *Command6;

    // The greeting row last selected: the image picker and "挨拶クリア" act on it.
    int currentGreeting() const { return m_currentGreeting; }

protected:
    void showProject() override;

private:
    void showTitles();
    void showWaitingMenu();
    void showGreetings();
    void showImageNames();
    void greetingSelected(int row);
    void imagePicked(int index);
    void clearGreeting();
    void exampleTitles();
    void renewWaitingMenu();

    int m_currentGreeting = 0;
};

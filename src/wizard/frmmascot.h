#pragma once

#include "settingwindow.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Lumipalプロフィール": the 22 profile fields, with the startup image beside
// them, ready-made catch phrases and blinking markers, and "転職", which
// cycles the category through a list of jobs.
class frmMascot : public SettingWindow
{
    Q_OBJECT

public:
    frmMascot(MascotDocument &document, EditorServices &services, SettingChain &chain);

    // The lists the window offers, in their order.
    static const QStringList &catchPhrases();
    // The sample fills the marker list with "猫" where the window's own
    // list has "らぶりー！！".
    static QStringList blinkingMarkers(bool fromSample = false);
    static const QStringList &jobs();

    QLineEdit *txtName;
    QLineEdit *txtBunrui;
    QPushButton *cmdTensyoku;
    QComboBox *cmbBaseURL;
    QLineEdit *txtBaseURL;
    QComboBox *cmbKime;
    QComboBox *cmbTenmetuMark;
    QLabel *picMascotKidouCG;
    QLabel *lblKidouFileName;
    QPushButton *cmdBack;
    QPushButton *cmdNext;

protected:
    void showProject() override;

private:
    void environmentPicked(int index);
    void changeJob();
    void showStartupPicture();

    QList<QLineEdit *> m_boxes;
};

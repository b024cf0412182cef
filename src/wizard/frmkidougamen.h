#pragma once

#include "settingwindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "起動画面設定": the startup screen's image, the mascot's background, the
// BGM with its repeat count and the access-counter tag. First of the chain.
class frmKidouGamen : public SettingWindow
{
    Q_OBJECT

public:
    frmKidouGamen(MascotDocument &document, EditorServices &services, SettingChain &chain);

    QLineEdit *txtCG_Syozai;
    QPushButton *cmdCGsyozai;
    QLineEdit *txtHaikeiSyozai;
    QPushButton *cmdHaikeiSyozai;
    QLineEdit *txtBGM;
    QPushButton *cmdBGMsyozai;
    QLineEdit *txtCount;
    // Beside the repeat count while its text is no number.
    QLabel *lblCountHint;
    QPlainTextEdit *txtCounter;
    QPushButton *Command1;
    QPushButton *cmdReloadCounter;
    QPushButton *Command3;

protected:
    void showProject() override;

private:
    void countChanged(const QString &text);
};

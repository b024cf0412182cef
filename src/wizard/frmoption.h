#pragma once

#include "settingwindow.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
struct OptionPicker;

// Fills every design option that is empty (a font size of 0) with its
// fallback: colour codes, font sizes, the position and the closing line.
// Colour names stay as they are; the window shows the fallback name until
// the author picks one. Returns whether anything changed.
bool applyOptionFallbacks(MascotProject &project);

// "オプション設定・作成完了": the colours and font sizes of the mascot's
// frame, balloon, menu and buttons, its position on the page and its line at
// parting. "作成完了" ends the chain and starts the page.
class frmOption : public SettingWindow
{
    Q_OBJECT

public:
    frmOption(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent = nullptr);

    // The seven colour pickers with their code boxes and the three font-size
    // lists are made from one table; find them by their object names
    // ("cmbNakamiColor", "txtNakamiColor", "cmbBaloonFontSize" ...).
    QLineEdit *txtMascotTop;
    QLineEdit *txtMascotLeft;
    QLineEdit *txtSyuuryouSerifu;
    QPushButton *cmdSyokiIchi;
    QPushButton *cmdBack;
    QPushButton *cmdSyuuryou;

protected:
    void showProject() override;

private:
    struct Picker
    {
        const OptionPicker *row;
        QComboBox *list;
        QLineEdit *code; // null for a font size
    };

    QWidget *buildGroup(const char *caption);
    void pickColour(const Picker &picker, const QString &name);
    void finish();

    QList<Picker> m_pickers;
    QList<QLineEdit *> m_textBoxes; // in the order of the text options
};

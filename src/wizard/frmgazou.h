#pragma once

#include "settingwindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct GazouEntry;

// "マスコットの画像設定": thirty expression images, each a name that the other
// windows offer and a picture file. The slot is the image number.
class frmGazou : public SettingWindow
{
    Q_OBJECT

public:
    frmGazou(MascotDocument &document, EditorServices &services, SettingChain &chain);

    // "MascotImage[00]:" ... "MascotImage[29]:".
    static QString rowLabel(int slot);
    // The label, the name, a tab and the file: the row as one text.
    static QString rowText(int slot, const GazouEntry &image);

    // One row per slot, in three aligned columns: label, name and file.
    QTreeWidget *lstGazouSettei;
    QComboBox *cmbGazouName;
    QLineEdit *txtGazouSyozai;
    QPushButton *cmdCGsyozai;
    QPushButton *cmdBack;
    QPushButton *cmdNext;

    // The selected row, or row 0 when none is.
    int selectedRow() const;

protected:
    void showProject() override;

private:
    void showRow(int slot);
    void rowSelected();
};

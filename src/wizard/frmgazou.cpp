/*
 * Builds the image-settings window: a three-column tree with one row per slot (label, name and
 * file), an editable name box, and a file box with a picture picker for the selected slot.
 * Selecting a row loads that slot's name and file into the boxes without writing. Typing in either
 * box writes that field of the selected slot through write, then redraws the row when not showing.
 * The name box also lists every slot's name, refilled by showProject in slot order.
 */
#include "frmgazou.h"

#include "settingchain.h"
#include "settingcontrols.h"

#include "project/mascotproject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const FilePicker imagePicture = {"cmdCGsyozai", FileFilters::Pictures, nullptr};

// ColumnCount equals the number of columns because the enumerators start at 0.
enum Column { LabelColumn, NameColumn, FileColumn, ColumnCount };

} // namespace

QString frmGazou::rowLabel(int slot)
{
    // Two-digit, zero-padded decimal: slot 7 gives "MascotImage[07]:".
    return QStringLiteral("MascotImage[%1]:").arg(slot, 2, 10, QLatin1Char('0'));
}

QString frmGazou::rowText(int slot, const GazouEntry &image)
{
    return rowLabel(slot) + image.gazouName + u'\t' + image.gazouSyozai;
}

frmGazou::frmGazou(MascotDocument &document, EditorServices &services, SettingChain &chain)
    : SettingWindow(document, services, chain, QStringLiteral("マスコットの画像設定"))
{
    const QString frameCaption =
        QStringLiteral("画像に適当な名前を付けて下さい（幅×高さ=250×300ピクセル・ＪＰＧ/ＰＮＧ形式等）");

    // The tab stop that aligned the file names is three columns here.
    lstGazouSettei = new QTreeWidget(this);
    lstGazouSettei->setObjectName(QStringLiteral("lstGazouSettei"));
    setAccessibleCaption(lstGazouSettei, frameCaption);
    lstGazouSettei->setColumnCount(ColumnCount);
    lstGazouSettei->setHeaderHidden(true);
    lstGazouSettei->setRootIsDecorated(false);
    lstGazouSettei->setUniformRowHeights(true);
    lstGazouSettei->setSelectionMode(QAbstractItemView::SingleSelection);
    lstGazouSettei->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstGazouSettei->header()->setStretchLastSection(true);
    // Rows are created once, so a top-level item index is the slot number, which showRow and
    // selectedRow rely on.
    for (int i = 0; i < Slots::Rows; ++i) {
        auto *row = new QTreeWidgetItem(lstGazouSettei);
        row->setText(LabelColumn, rowLabel(i));
    }
    connect(lstGazouSettei, &QTreeWidget::currentItemChanged, this, &frmGazou::rowSelected);

    cmbGazouName = new QComboBox(this);
    cmbGazouName->setObjectName(QStringLiteral("cmbGazouName"));
    cmbGazouName->setEditable(true);
    // NoInsert keeps typed names out of the item list; they reach only the project.
    cmbGazouName->setInsertPolicy(QComboBox::NoInsert);
    connect(cmbGazouName, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int slot = selectedRow();
        // Writes to the slot selected now, or to slot 0 when nothing is selected.
        write(ProjectChange::image(slot), [&] { project().mascotImage[slot].gazouName = text; });
        // While showing, the row is not redrawn here; showProject draws every row itself.
        if (!showing())
            showRow(slot);
    });

    txtGazouSyozai = new QLineEdit(this);
    txtGazouSyozai->setObjectName(QStringLiteral("txtGazouSyozai"));
    connect(txtGazouSyozai, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int slot = selectedRow();
        write(ProjectChange::image(slot), [&] { project().mascotImage[slot].gazouSyozai = text; });
        if (!showing())
            showRow(slot);
    });

    auto *nameLabel = labelFor(QStringLiteral("画像の名前"), cmbGazouName);
    auto *fileLabel = labelFor(QStringLiteral("画像の所在"), txtGazouSyozai);
    cmdCGsyozai = filePickerButton(*this, imagePicture, txtGazouSyozai);
    cmdBack = backButton("cmdBack", QStringLiteral("frmGazou"));
    cmdNext = nextButton("cmdNext", QStringLiteral("frmGazou"));

    auto *frame = new QGroupBox(frameCaption, this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(lstGazouSettei, 0, 0, 1, 3);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(cmbGazouName, 1, 1, 1, 2);
    grid->addWidget(fileLabel, 2, 0);
    grid->addWidget(txtGazouSyozai, 2, 1);
    grid->addWidget(cmdCGsyozai, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addWidget(buttonRow(this, {cmdBack, cmdNext}));

    // At least 64 letters wide and 14 lines high.
    lstGazouSettei->setMinimumSize(letterWidth(lstGazouSettei, 64), lineHeight(lstGazouSettei, 14));

    refresh();
}

int frmGazou::selectedRow() const
{
    const int row = lstGazouSettei->indexOfTopLevelItem(lstGazouSettei->currentItem());
    // With no current item the index is -1, and it is mapped to slot 0.
    return row < 0 ? 0 : row;
}

void frmGazou::showRow(int slot)
{
    // The slot must lie within the rows created in the constructor, or topLevelItem returns null.
    QTreeWidgetItem *row = lstGazouSettei->topLevelItem(slot);
    const GazouEntry &image = project().mascotImage[slot];
    row->setText(NameColumn, image.gazouName);
    row->setText(FileColumn, image.gazouSyozai);
    // The label column carries the whole row as one accessible text.
    row->setData(LabelColumn, Qt::AccessibleTextRole, rowText(slot, image));
}

void frmGazou::showProject()
{
    const MascotProject &p = project();
    cmbGazouName->clear();
    for (int i = 0; i < Slots::Rows; ++i) {
        showRow(i);
        // Items are added in slot order, so item index i holds slot i's name.
        cmbGazouName->addItem(p.mascotImage[i].gazouName);
    }
    cmbGazouName->setEditText(p.mascotImage[0].gazouName);
    // Selecting item 0 fires rowSelected only if the current item changes, so the file box is also
    // set explicitly.
    lstGazouSettei->setCurrentItem(lstGazouSettei->topLevelItem(0));
    txtGazouSyozai->setText(p.mascotImage[0].gazouSyozai);
}

void frmGazou::rowSelected()
{
    // Reads the slot through selectedRow, so a cleared selection shows slot 0.
    const GazouEntry &image = project().mascotImage[selectedRow()];
    showWithoutWriting([&] {
        cmbGazouName->setEditText(image.gazouName);
        txtGazouSyozai->setText(image.gazouSyozai);
    });
}

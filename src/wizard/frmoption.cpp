/*
 * Builds the options window from two tables, pickers for colour and font-size lists and
 * textOptions for the position and parting line, whose rows point at MascotProject members. The
 * constructor makes one group box per colourGroups caption through buildGroup, then the text boxes
 * and buttons, and connects each list and code box so its edits reach the project through write
 * with that field's ProjectChange. showProject first fills empty fields with fallbacks, marking
 * the document changed if any were filled, and then refills every list and box from the project.
 * Finishing shows a status line, starts generation and closes the window.
 */
#include "frmoption.h"

#include "designcolours.h"
#include "settingchain.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/numberconv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// One list of the window: a colour (name list and code box, two fields) or
// a font size (one number).
struct OptionPicker
{
    // buildGroup compares this pointer with the group caption by address, so it must point at one
    // of the caption arrays below and not at an equal copy of the text.
    const char *group;
    const char *label;
    const char *list;
    const char *codeBox;
    // A colour row sets name and code and leaves size null; a font-size row sets only size, and
    // buildGroup and showProject choose the branch by which of these is null.
    QString MascotProject::*name;
    QString MascotProject::*code;
    qint16 MascotProject::*size;
    // fallbackName is only shown in the list, while fallbackCode is written into the project by
    // applyOptionFallbacks.
    const char *fallbackName;
    const char *fallbackCode;
};

namespace {

const char Design[] = "デザインカラー";
const char Balloon[] = "台詞（バルーン）";
const char Menu[] = "会話メニュー";
const char Buttons[] = "ボタン";
const char Position[] = "表示位置（ＨＴＭＬ上のマスコットの配置を微調整）";
const char Parting[] = "終了時の台詞";

const char BaseColour[] = "ベース色";
const char FontColour[] = "フォント色";
const char FontSize[] = "ﾌｫﾝﾄｻｲｽﾞ";

// Written into a font size that holds 0; any other value, even one outside the 5 to 15 list, is
// kept.
constexpr qint16 FallbackFontSize = 11;

using P = MascotProject;

// clang-format off
const OptionPicker pickers[] = {
    {Design, BaseColour, "cmbNakamiColor", "txtNakamiColor", &P::strCmbNakamiColor, &P::strTxtNakamiColor, nullptr, "ブラック", "#000000"},
    {Design, "枠の色", "cmbWakuColor", "txtWakuColor", &P::strCmbWakuColor, &P::strTxtWakuColor, nullptr, "ブラック", "#000000"},
    {Balloon, BaseColour, "cmbBaloonBaseColor", "txtBaloonBaseColor", &P::strCmbBaloonBaseColor, &P::strTxtBaloonBaseColor, nullptr, "ブラック", "#000000"},
    {Balloon, FontColour, "cmbBaloonFontColor", "txtBaloonFontColor", &P::strCmbBaloonFontColor, &P::strTxtBaloonFontColor, nullptr, "ホワイト", "#ffffff"},
    {Balloon, FontSize, "cmbBaloonFontSize", nullptr, nullptr, nullptr, &P::intCmbBaloonFontSize, nullptr, nullptr},
    {Menu, FontColour, "cmbMenuFontColor", "txtMenuFontColor", &P::strCmbMenuFontColor, &P::strTxtMenuFontColor, nullptr, "ダークブルー２", "#006699"},
    {Menu, FontSize, "cmbMenuFontSize", nullptr, nullptr, nullptr, &P::intCmbMenuFontSize, nullptr, nullptr},
    {Buttons, BaseColour, "cmbButtonBaseColor", "txtButtonBaseColor", &P::strCmbButtonBaseColor, &P::strTxtButtonBaseColor, nullptr, "グレー", "#cccccc"},
    {Buttons, FontColour, "cmbButtonFontColor", "txtButtonFontColor", &P::strCmbButtonFontColor, &P::strTxtButtonFontColor, nullptr, "ホワイト", "#ffffff"},
    {Buttons, FontSize, "cmbButtonFontSize", nullptr, nullptr, nullptr, &P::intCmbButtonFontSize, nullptr, nullptr},
};
// clang-format on

// The text options: the position offsets and the line at parting.
struct TextOption
{
    const char *group;
    const char *label;
    const char *box;
    QString MascotProject::*field;
    const char *fallback;
};

// The order counts: the constructor takes boxes 0 to 2 as top, left and parting line and labels
// the position row from rows 0 and 1, and showProject pairs boxes with rows by index.
const TextOption textOptions[] = {
    {Position, "ＴＯＰ (0～200)", "txtMascotTop", &P::varTxtMascotTop, "0"},
    {Position, "ＬＥＦＴ(0～300)", "txtMascotLeft", &P::varTxtMascotLeft, "0"},
    {Parting, nullptr, "txtSyuuryouSerifu", &P::strTxtSyuuryouSerifu, "さようなら、またご訪問してくださいね・・・"},
};

// Placed two to a row by index, i / 2 and i % 2: design (0,0), balloon (0,1), menu (1,0), buttons
// (1,1).
const char *const colourGroups[] = {Design, Balloon, Menu, Buttons};

// Eleven entries, "5" to "15".
QStringList fontSizes()
{
    QStringList sizes;
    for (int size = 5; size <= 15; ++size)
        sizes.append(QString::number(size));
    return sizes;
}

QStringList colourNames()
{
    QStringList names;
    for (const DesignColours::Colour &colour : DesignColours::table())
        names.append(QString::fromUtf8(colour.name));
    return names;
}

// Shows a text in an editable list: its row selected when the list has it.
void showInList(QComboBox *list, const QString &text)
{
    // findText returns -1 for text the list lacks, which clears the selection; setEditText still
    // shows the text, so a stored size of 20 appears as "20" with no row selected.
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    list->setEditText(text);
}

} // namespace

bool applyOptionFallbacks(MascotProject &project)
{
    bool changed = false;
    for (const OptionPicker &picker : pickers) {
        // Only the code is filled; an empty name stays empty and showProject shows fallbackName in
        // its place.
        if (picker.code && (project.*picker.code).isEmpty()) {
            project.*picker.code = QString::fromLatin1(picker.fallbackCode);
            changed = true;
        }
        if (picker.size && project.*picker.size == 0) {
            project.*picker.size = FallbackFontSize;
            changed = true;
        }
    }
    for (const TextOption &option : textOptions) {
        if ((project.*option.field).isEmpty()) {
            project.*option.field = QString::fromUtf8(option.fallback);
            changed = true;
        }
    }
    return changed;
}

frmOption::frmOption(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent)
    : SettingWindow(document, services, chain, QStringLiteral("オプション設定・作成完了"), parent)
{
    auto *colours = new QGridLayout;
    for (int i = 0; i < int(std::size(colourGroups)); ++i)
        colours->addWidget(buildGroup(colourGroups[i]), i / 2, i % 2);

    for (const TextOption &option : textOptions) {
        // The parting row has no label of its own, so its group caption names the box.
        const char *label = option.label ? option.label : option.group;
        m_textBoxes.append(textBox(option.box, QString::fromUtf8(label), &(project().*option.field)));
    }
    // These indices follow the order of textOptions.
    txtMascotTop = m_textBoxes[0];
    txtMascotLeft = m_textBoxes[1];
    txtSyuuryouSerifu = m_textBoxes[2];
    cmdSyokiIchi = button(QStringLiteral("初期位置"), "cmdSyokiIchi");
    cmdBack = button(QStringLiteral("戻る"), "cmdBack");
    cmdSyuuryou = button(QStringLiteral("作成完了"), "cmdSyuuryou");

    auto *position = new QGroupBox(QString::fromUtf8(Position), this);
    auto *positionRow = new QHBoxLayout(position);
    positionRow->addWidget(labelFor(QString::fromUtf8(textOptions[0].label), txtMascotTop));
    positionRow->addWidget(txtMascotTop);
    positionRow->addSpacing(12);
    positionRow->addWidget(labelFor(QString::fromUtf8(textOptions[1].label), txtMascotLeft));
    positionRow->addWidget(txtMascotLeft);
    positionRow->addSpacing(12);
    positionRow->addWidget(cmdSyokiIchi);
    positionRow->addStretch(1);

    auto *parting = new QGroupBox(QString::fromUtf8(Parting), this);
    auto *partingRow = new QHBoxLayout(parting);
    partingRow->addWidget(txtSyuuryouSerifu);

    // The buttons end the row of the last frame rather than a row of their
    // own: the window stays low enough to leave the main window's status
    // line in sight.
    auto *lastRow = new QHBoxLayout;
    // The parting frame takes all spare width, and the two buttons keep their own size.
    lastRow->addWidget(parting, 1);
    lastRow->addWidget(cmdBack, 0, Qt::AlignBottom);
    lastRow->addWidget(cmdSyuuryou, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colours);
    layout->addWidget(position);
    layout->addStretch(1);
    layout->addLayout(lastRow);

    connect(cmdSyokiIchi, &QPushButton::clicked, this, [this] {
        // Only the two boxes are reset; the parting line is left as it is.
        txtMascotTop->setText(QStringLiteral("0"));
        txtMascotLeft->setText(QStringLiteral("0"));
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] { this->chain().back(objectName()); });
    connect(cmdSyuuryou, &QPushButton::clicked, this, &frmOption::finish);

    refresh();
}

QWidget *frmOption::buildGroup(const char *caption)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption), this);
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (const OptionPicker &picker : pickers) {
        // An address comparison: rows whose group points at another caption array are skipped.
        if (picker.group != caption)
            continue;
        auto *list = new QComboBox(group);
        list->setObjectName(QLatin1String(picker.list));
        list->setEditable(true);
        // Text typed into a list never becomes a new item.
        list->setInsertPolicy(QComboBox::NoInsert);
        const QString label = QString::fromUtf8(picker.label);
        grid->addWidget(labelFor(label, list), row, 0);
        grid->addWidget(list, row, 1);
        QLineEdit *code = nullptr;
        if (picker.code) {
            code = new QLineEdit(group);
            code->setObjectName(QLatin1String(picker.codeBox));
            setAccessibleCaption(code, label + QStringLiteral("のコード"));
            // Room for a whole code even where the window is narrowed.
            code->setFixedWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("#0000000")) + 16);
            grid->addWidget(code, row, 2);
            connect(code, &QLineEdit::textChanged, this,
                    [this, field = picker.code](const QString &text) {
                        // Each keystroke writes the code field alone; the colour name stays as it
                        // was.
                        write(ProjectChange::field(field), [&] { project().*field = text; });
                    });
        }
        // The lambda keeps a copy of this entry; row points into the static pickers table, so it
        // stays valid for the window's lifetime.
        const Picker entry{&picker, list, code};
        m_pickers.append(entry);
        // The lists act on a pick; text typed into them changes nothing.
        connect(list, &QComboBox::activated, this, [this, entry](int index) {
            const QString text = entry.list->itemText(index);
            // activated comes only from the user's pick, so the setCurrentIndex calls in
            // showProject write nothing.
            if (entry.code)
                pickColour(entry, text);
            else
                write(ProjectChange::field(entry.row->size), [&] { toInt16(text, project().*entry.row->size); });
        });
        ++row;
    }
    // Rows stay at the top when the group beside is taller.
    grid->setRowStretch(row, 1);
    // Column 1, the lists, takes the spare width, while the labels and code boxes keep their size.
    grid->setColumnStretch(1, 1);
    return group;
}

void frmOption::showProject()
{
    // Fallbacks go into the project itself each time the window is shown, so the document is
    // marked changed when any were filled.
    if (applyOptionFallbacks(project()))
        document().markChanged();
    // Built on the first showing and shared by every later one.
    static const QStringList names = colourNames();
    static const QStringList sizes = fontSizes();
    for (const Picker &picker : m_pickers) {
        const OptionPicker &row = *picker.row;
        // Cleared first so that repeated showings do not add the names or sizes twice.
        picker.list->clear();
        if (picker.code) {
            picker.list->addItems(names);
            const QString name = project().*row.name;
            // An empty name shows fallbackName without writing it to the project.
            showInList(picker.list, name.isEmpty() ? QString::fromUtf8(row.fallbackName) : name);
            picker.code->setText(project().*row.code);
        } else {
            picker.list->addItems(sizes);
            showInList(picker.list, QString::number(project().*row.size));
        }
    }
    // Box i shows field i of textOptions, so the two lists must stay in the same order.
    for (int i = 0; i < m_textBoxes.size(); ++i)
        m_textBoxes[i]->setText(project().*textOptions[i].field);
}

void frmOption::pickColour(const Picker &picker, const QString &name)
{
    // A name with a known code puts that code in the code box; for an unknown name the box keeps
    // its text, and that text is the code written below.
    if (const auto code = DesignColours::code(name))
        picker.code->setText(*code);
    // The code and the name go in one write that lists both fields as changed parts.
    write({ProjectChange::field(picker.row->code), ProjectChange::field(picker.row->name)}, [&] {
        project().*picker.row->code = picker.code->text();
        project().*picker.row->name = name;
    });
}

void frmOption::finish()
{
    // The status line is shown before generation starts and the window closes.
    services().ShowStatusMessage(QStringLiteral("全ての設定を完了しました・・・"));
    services().startGeneration();
    close();
}

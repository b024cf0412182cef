/*
 * Edits the conversation: it picks scenario n (0 to Scenarios - 1) and one of Rows menu entries k,
 * and shows that SinarioEntry in the frame beside the menu. Each user edit goes to the project
 * through write(entryPart(), ...), which names entry (m_currentScenario, m_entry). Display code
 * runs inside showWithoutWriting, and the handlers return early while showing() is true, so
 * filling the controls never writes back. Scenario changes, whether typed, stepped or sent by
 * "次のシナリオへ進む", all pass through cmbNowSinarioNo's text and scenarioTyped. Action captions fill
 * mode, operation and code from ActionTemplates, and the clearing buttons reset entries after a
 * yes/no question.
 */
#include "frmohanasi.h"

#include "actiontemplates.h"
#include "settingchain.h"

#include "editor/editorservices.h"
#include "widgets/dialogs.h"
#include "project/actionstatements.h"
#include "project/listends.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/numberconv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The menu row text. For example, rowText(3, "天気") gives "3.天気".
QString rowText(int k, const QString &toi)
{
    return QString::number(k) + u'.' + toi;
}

// The strings "0" to "count - 1", so that an item's index equals its number.
QStringList numbers(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i));
    return list;
}

// Shows a number in a list of "0" to "99": selected when it is in the list,
// as typed text otherwise (a mascot file may lead anywhere up to 120).
void showNumber(QComboBox *box, int n)
{
    // Selecting the item sets its text. setEditText then also covers numbers with no item, such as
    // 105 in a list of 100, which show as typed text.
    if (n >= 0 && n < box->count())
        box->setCurrentIndex(n);
    box->setEditText(QString::number(n));
}

// What a screen reader calls a control that only shows a value: the label
// beside it.
QLabel *valueLabel(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(label, caption);
    // The value can be selected and copied but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QComboBox *listBox(QWidget *parent, const char *objectName, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    // NoInsert keeps typed text out of the list, so each index still matches its number or its
    // image.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Room for about three characters, for example "99".
    box->setMinimumContentsLength(3);
    return box;
}

} // namespace

frmOhanasi::frmOhanasi(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent)
    : SettingWindow(document, services, chain, QStringLiteral("会話の編集"), parent)
    , m_currentScenario(chain.windowState(QStringLiteral("currentScenario")))
{
    buildControls();
    // Signals are connected after building, so the items added while building trigger no handler.
    connectControls();
    // A mascot file read while the window is open shows its first menu.
    connect(&document, &MascotDocument::loaded, this, [this] {
        // A newly read file starts again at scenario 0, entry 0, whatever was in view before.
        m_currentScenario = 0;
        m_entry = 0;
        refresh();
    });
    refresh();
}

void frmOhanasi::buildControls()
{
    QStringList captions;
    // Captions in the order of ActionTemplates::actions(), so cmbAction's index i names action i.
    for (const ActionTemplates::Action &action : ActionTemplates::actions())
        captions.append(QString::fromUtf8(action.caption));

    cmbNowSinarioNo = listBox(this, "cmbNowSinarioNo", numbers(Scenarios));
    Command2 = button(QStringLiteral("<<　戻る"), "Command2");
    Command3 = button(QStringLiteral("進む >>"), "Command3");
    lblGyousuu = valueLabel(this, "lblGyousuu", QStringLiteral("行目"));
    Label13 = new QLabel(QStringLiteral("行目："), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    cmdClear = button(QStringLiteral("お話しクリア"), "cmdClear");

    lstOhanasiMenyu = new QListWidget(this);
    lstOhanasiMenyu->setObjectName(QStringLiteral("lstOhanasiMenyu"));
    for (int k = 0; k < Rows; ++k)
        lstOhanasiMenyu->addItem(rowText(k, QString()));
    cmdClearScenario = button(QStringLiteral("このシナリオを消去"), "cmdClearScenario");
    cmdClearAllScenarios = button(QStringLiteral("全シナリオを消去"), "cmdClearAllScenarios");

    txtToi = new QLineEdit(this);
    txtToi->setObjectName(QStringLiteral("txtToi"));
    txtHenzi = new QPlainTextEdit(this);
    txtHenzi->setObjectName(QStringLiteral("txtHenzi"));
    // Tab moves the focus on instead of typing a tab character into the reply.
    txtHenzi->setTabChangesFocus(true);
    cmbHyouziGazou = listBox(this, "cmbHyouziGazou", {});
    lblGazouBangou = valueLabel(this, "lblGazouBangou", QStringLiteral("画像番号"));
    lblGazouSyozai = valueLabel(this, "lblGazouSyozai", QStringLiteral("画像所在"));
    cmbAction = listBox(this, "cmbAction", captions);
    Command4 = button(QStringLiteral("記入例"), "Command4");
    txtActionMode = new QLineEdit(this);
    txtActionMode->setObjectName(QStringLiteral("txtActionMode"));
    // Read-only, because only applyAction fills the mode.
    txtActionMode->setReadOnly(true);
    txtActionOperation = new QLineEdit(this);
    txtActionOperation->setObjectName(QStringLiteral("txtActionOperation"));
    txtActionCode = new QPlainTextEdit(this);
    txtActionCode->setObjectName(QStringLiteral("txtActionCode"));
    txtActionCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    // No wrapping and both scroll bars always shown, so code lines keep their layout.
    txtActionCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtActionCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtActionCode->setTabChangesFocus(true);
    cmbNextSinarioNo = listBox(this, "cmbNextSinarioNo", numbers(Scenarios));
    Command1 = button(QStringLiteral("次のシナリオへ進む >>"), "Command1");
    cmdBack = button(QStringLiteral("戻る"), "cmdBack");
    cmdNext = button(QStringLiteral("次へ"), "cmdNext");
    cmdMap = button(QStringLiteral("シナリオマップ"), "cmdMap");
    cmdTestHere = button(QStringLiteral("ここからテスト"), "cmdTestHere");

    // The menu list beside the frame that edits the chosen entry.
    auto *menu = new QVBoxLayout;
    menu->addWidget(labelFor(QStringLiteral("メニュー"), lstOhanasiMenyu));
    menu->addWidget(lstOhanasiMenyu, 1);
    auto *clearing = new QHBoxLayout;
    clearing->addWidget(cmdClearScenario);
    clearing->addWidget(cmdClearAllScenarios);
    clearing->addStretch(1);
    menu->addLayout(clearing);

    auto *frame = new QGroupBox(QStringLiteral("お話メニューの編集とマスコットの返事"), this);
    auto *grid = new QGridLayout(frame);
    int row = 0;
    auto *scenarioRow = new QHBoxLayout;
    scenarioRow->addWidget(cmbNowSinarioNo);
    scenarioRow->addWidget(Command2);
    scenarioRow->addWidget(Command3);
    scenarioRow->addStretch(1);
    scenarioRow->addWidget(lblGyousuu);
    scenarioRow->addWidget(Label13);
    scenarioRow->addWidget(cmdClear);
    grid->addWidget(labelFor(QStringLiteral("現在のシナリオ番号"), cmbNowSinarioNo), row, 0);
    // The row counter advances after the row is placed, and the same pattern repeats below.
    grid->addLayout(scenarioRow, row++, 1);
    grid->addWidget(labelFor(QStringLiteral("問い"), txtToi), row, 0);
    grid->addWidget(txtToi, row++, 1);
    grid->addWidget(labelFor(QStringLiteral("返事"), txtHenzi), row, 0, Qt::AlignTop);
    grid->addWidget(txtHenzi, row, 1);
    grid->setRowStretch(row++, 1);

    auto *image = new QHBoxLayout;
    image->addWidget(cmbHyouziGazou, 1);
    image->addWidget(labelFor(QStringLiteral("画像番号"), lblGazouBangou));
    image->addWidget(lblGazouBangou);
    image->addSpacing(12);
    image->addWidget(labelFor(QStringLiteral("画像所在"), lblGazouSyozai));
    image->addWidget(lblGazouSyozai, 2);
    grid->addWidget(labelFor(QStringLiteral("表示画像"), cmbHyouziGazou), row, 0);
    grid->addLayout(image, row++, 1);

    auto *action = new QHBoxLayout;
    action->addWidget(cmbAction, 1);
    action->addWidget(Command4);
    grid->addWidget(labelFor(QStringLiteral("返事後のアクション"), cmbAction), row, 0);
    grid->addLayout(action, row++, 1);
    grid->addWidget(labelFor(QStringLiteral("Mode"), txtActionMode), row, 0);
    grid->addWidget(txtActionMode, row++, 1);
    grid->addWidget(labelFor(QStringLiteral("Operation"), txtActionOperation), row, 0);
    grid->addWidget(txtActionOperation, row++, 1);
    grid->addWidget(labelFor(QStringLiteral("Code"), txtActionCode), row, 0, Qt::AlignTop);
    grid->addWidget(txtActionCode, row, 1);
    grid->setRowStretch(row++, 1);

    auto *next = new QHBoxLayout;
    next->addWidget(cmbNextSinarioNo);
    next->addWidget(Command1);
    next->addStretch(1);
    grid->addWidget(labelFor(QStringLiteral("次のシナリオ番号設定"), cmbNextSinarioNo), row, 0);
    grid->addLayout(next, row++, 1);
    grid->setColumnStretch(1, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(menu, 2);
    columns->addWidget(frame, 5);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdMap);
    buttons->addWidget(cmdTestHere);
    buttons->addStretch(1);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Room for the thirty menu rows and the reply on a 1280 x 800 screen;
    // smaller on a smaller (or more scaled) screen, down to what the
    // controls need.
    QSize size(1000, 680);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    // Never smaller than the controls' minimum size hint, even if that runs past the bound above.
    resize(size.expandedTo(minimumSizeHint()));
}

void frmOhanasi::connectControls()
{
    // Typing and picking both change the text, so both reach scenarioTyped.
    connect(cmbNowSinarioNo, &QComboBox::editTextChanged, this, &frmOhanasi::scenarioTyped);
    connect(Command2, &QPushButton::clicked, this, [this] { stepScenario(-1); });
    connect(Command3, &QPushButton::clicked, this, [this] { stepScenario(+1); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { cmbNowSinarioNo->setEditText(cmbNextSinarioNo->currentText()); });
    connect(lstOhanasiMenyu, &QListWidget::currentRowChanged, this, [this](int row) {
        // The showing() check keeps showScenario's own setCurrentRow from re-entering. A user's
        // row change shows that entry without refilling the menu.
        if (!showing() && row >= 0)
            showScenario(m_currentScenario, row, false);
    });

    connect(txtToi, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (showing())
            return;
        write(entryPart(), [&] { entry().toi = text; });
        // Keeps the menu row in step with the question, as "k.question".
        lstOhanasiMenyu->item(m_entry)->setText(rowText(m_entry, text));
    });
    connect(txtHenzi, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing())
            write(entryPart(), [&] { entry().henzi = txtHenzi->toPlainText(); });
    });
    connect(txtActionOperation, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!showing())
            write(entryPart(), [&] { entry().actionOperation = text; });
    });
    connect(txtActionCode, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing())
            write(entryPart(), [&] { entry().actionCode = txtActionCode->toPlainText(); });
    });
    // Lists act on a pick only; text typed into their boxes stores nothing.
    connect(cmbNextSinarioNo, &QComboBox::activated, this, [this](int index) {
        if (!showing())
            write(entryPart(), [&] { entry().nextSinarioNo = qint16(index); });
    });
    connect(cmbHyouziGazou, &QComboBox::activated, this, [this](int index) {
        if (showing())
            return;
        // An index is also an index into mascotImage, because fillImageNames adds the image names
        // in that order starting from 0.
        const GazouEntry &image = project().mascotImage[index];
        write(entryPart(), [&] {
            SinarioEntry &e = entry();
            // Name, number and path are all copied into the entry, and the two labels show the
            // copies.
            e.gazouName = cmbHyouziGazou->itemText(index);
            e.gazouBangou = qint16(index);
            e.gazouSyozai = image.gazouSyozai;
        });
        lblGazouBangou->setText(QString::number(index));
        lblGazouSyozai->setText(image.gazouSyozai);
    });
    connect(cmbAction, &QComboBox::activated, this, [this](int index) {
        if (!showing())
            applyAction(cmbAction->itemText(index), false);
    });
    // Uses the current text, which may be typed. A caption that ActionTemplates::find does not
    // know only stores the caption.
    connect(Command4, &QPushButton::clicked, this, [this] { applyAction(cmbAction->currentText(), true); });
    connect(cmdClear, &QPushButton::clicked, this, &frmOhanasi::clearEntry);
    connect(cmdClearScenario, &QPushButton::clicked, this, [this] { clearScenarios(false); });
    connect(cmdClearAllScenarios, &QPushButton::clicked, this, [this] { clearScenarios(true); });
    // Back and next pass this window's object name to the chain.
    connect(cmdBack, &QPushButton::clicked, this, [this] { chain().back(objectName()); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { chain().next(objectName()); });
    connect(cmdMap, &QPushButton::clicked, this, [this] { chain().open(QStringLiteral("frmSinarioMap")); });
    connect(cmdTestHere, &QPushButton::clicked, this, [this] { services().testFromScenario(m_currentScenario); });
}

ProjectChange frmOhanasi::entryPart() const
{
    return ProjectChange::entry(m_currentScenario, m_entry);
}

SinarioEntry &frmOhanasi::entry()
{
    // A reference into the project for (m_currentScenario, m_entry). Any change to those members
    // changes which entry it returns.
    return project().entry(m_currentScenario, m_entry);
}

void frmOhanasi::showProject()
{
    // The image list is refilled first, so showEntry's image name is the last text set in the box.
    fillImageNames();
    // Entry 0 when the window opens or a file was read; an undone step
    // keeps the entry in view.
    showScenario(m_currentScenario, m_entry, true);
}

void frmOhanasi::showScenarioEntry(int n, int k)
{
    // A scenario or entry out of range is ignored.
    if (n >= 0 && n < Scenarios && k >= 0 && k < Rows)
        showScenario(n, k, true);
}

void frmOhanasi::fillImageNames()
{
    // The pickers offer the images up to the first one without a name.
    showWithoutWriting([this] {
        // Clearing the combo also clears its text, so the text is saved here and put back after
        // the refill.
        const QString text = cmbHyouziGazou->currentText();
        cmbHyouziGazou->clear();
        // The count comes from ListEnds::imagesByName over Slots::Rows image slots.
        const int count = ListEnds::imagesByName(project(), Slots::Rows);
        for (int i = 0; i < count; ++i)
            cmbHyouziGazou->addItem(project().mascotImage[i].gazouName);
        cmbHyouziGazou->setEditText(text);
    });
}

void frmOhanasi::showScenario(int n, int k, bool refill)
{
    // The members are set before showing, so entry() inside showEntry reads the new entry.
    m_currentScenario = n;
    m_entry = k;
    showWithoutWriting([&] {
        // Leaves the box alone while the author's typed number is already the one in view.
        if (cmbNowSinarioNo->currentText() != QString::number(n))
            cmbNowSinarioNo->setEditText(QString::number(n));
        if (refill) {
            // Rewrites all Rows menu rows from scenario n. Without a refill, only the selected row
            // and the frame change.
            for (int row = 0; row < Rows; ++row)
                lstOhanasiMenyu->item(row)->setText(rowText(row, project().entry(n, row).toi));
        }
        lstOhanasiMenyu->setCurrentRow(k);
        lblGyousuu->setText(QString::number(k));
        showEntry();
        // Selects item n, whose text is the same number, so the list highlights the scenario
        // shown.
        cmbNowSinarioNo->setCurrentIndex(n);
    });
}

void frmOhanasi::showEntry()
{
    const SinarioEntry &e = entry();
    txtToi->setText(e.toi);
    txtHenzi->setPlainText(e.henzi);
    cmbHyouziGazou->setEditText(e.gazouName);
    lblGazouSyozai->setText(e.gazouSyozai);
    lblGazouBangou->setText(QString::number(e.gazouBangou));
    txtActionMode->setText(e.actionMode);
    txtActionOperation->setText(e.actionOperation);
    txtActionCode->setPlainText(e.actionCode);
    // The next number may have no item in the list, so showNumber shows it as text.
    showNumber(cmbNextSinarioNo, e.nextSinarioNo);
    // Showing a caption does not apply its template.
    cmbAction->setEditText(e.action);
}

void frmOhanasi::scenarioTyped(const QString &text)
{
    if (showing())
        return;
    // Text that is no number yet (an empty box while retyping, a sign, a
    // letter) or a negative number leaves the current scenario as it is.
    qint16 n = 0;
    if (!toInt16(text, n) || n < 0)
        return;
    // A number at or above Scenarios rewrites the box to Scenarios - 1. That change re-enters this
    // handler, which then shows the last scenario.
    if (n >= Scenarios) {
        cmbNowSinarioNo->setEditText(QString::number(Scenarios - 1));
        return;
    }
    // A new scenario always opens at entry 0 with the menu refilled.
    showScenario(n, 0, true);
}

void frmOhanasi::stepScenario(int by)
{
    const int n = m_currentScenario + by;
    // At either end nothing happens. Otherwise the step goes through the box and scenarioTyped,
    // like typing.
    if (n >= 0 && n < Scenarios)
        cmbNowSinarioNo->setEditText(QString::number(n));
}

void frmOhanasi::applyAction(const QString &caption, bool example)
{
    using namespace ActionTemplates;
    // The caption is stored first, even when no template matches it or the example stops early.
    write(entryPart(), [&] { entry().action = caption; });
    const Action *action = ActionTemplates::find(caption);
    if (!action || (example && action->kind == Kind::Clock))
        return;

    // Texts stays empty except for statement templates, so None and Clock captions clear mode,
    // operation and code in the entry.
    Texts texts;
    if (action->kind == Kind::Statement)
        texts = ActionTemplates::texts(*action, m_entry, example, project());
    // The example of "無し" tells the author there is nothing to write,
    // without putting that text into the entry.
    const QString shown = example && action->kind == Kind::None ? QStringLiteral("//記入する必要ありません") : QString();
    // The boxes are filled without writing. The entry then receives the texts from the template,
    // never the notice.
    showWithoutWriting([&] {
        txtActionMode->setText(shown.isEmpty() ? texts.mode : shown);
        txtActionOperation->setText(shown.isEmpty() ? texts.operation : shown);
        txtActionCode->setPlainText(shown.isEmpty() ? texts.code : shown);
    });
    write(entryPart(), [&] {
        SinarioEntry &e = entry();
        e.actionMode = texts.mode;
        e.actionOperation = texts.operation;
        e.actionCode = texts.code;
    });
    if (action->kind == Kind::Clock) {
        // Through the boxes, so the menu row follows the question.
        txtToi->setText(clockQuestion());
        txtHenzi->setPlainText(ActionStatements::clockReply());
    }
}

void frmOhanasi::clearEntry()
{
    // Resets every field of the current entry to the default SinarioEntry.
    write(entryPart(), [&] { entry() = SinarioEntry(); });
    showWithoutWriting([&] {
        lstOhanasiMenyu->item(m_entry)->setText(rowText(m_entry, QString()));
        showEntry();
    });
}

void frmOhanasi::clearScenarios(bool all)
{
    // Every scenario the project holds, also those beyond the ones this
    // window offers: a page still shows them, and their actions and dress
    // codes must not outlive a clearing the author asked for.
    const int first = all ? 0 : m_currentScenario;
    // Slots::Scenarios, not the window's Scenarios, bounds the "all" case.
    const int end = all ? Slots::Scenarios : m_currentScenario + 1;
    ProjectChanges parts;
    for (int n = first; n < end; ++n) {
        for (int k = 0; k < Slots::Entries; ++k) {
            // Only entries that differ from the default are collected, so an empty range asks
            // nothing.
            if (project().entry(n, k) != SinarioEntry())
                parts.append(ProjectChange::entry(n, k));
        }
    }
    // Nothing to clear: a status message, and no question.
    if (parts.isEmpty()) {
        services().ShowStatusMessage(all ? QStringLiteral("消去するシナリオはありません・・・")
                                         : QStringLiteral("シナリオ%1は空です・・・").arg(m_currentScenario));
        return;
    }
    const QString what = all ? QStringLiteral("全シナリオ（0～%1のすべて）").arg(Slots::Scenarios - 1)
                             : QStringLiteral("シナリオ%1").arg(m_currentScenario);
    const QString question =
        what + QStringLiteral("のお話（問い、返事、画像、アクション、着替えのコード、次のシナリオ番号）を"
                              "すべて消去します。よろしいですか？\n（消去した後も「元に戻す」(Ctrl+Z)で戻せます）");
    if (services().dialogs().yesNo(this, question) != Dialogs::Yes)
        return;
    // One write names every collected entry.
    write(parts, [&] {
        for (const ProjectChange &part : std::as_const(parts))
            project().entry(part.scenario, part.index) = SinarioEntry();
    });
    // Shows scenario 0 after clearing all, or the cleared scenario, at entry 0 with the menu
    // refilled.
    showScenario(all ? 0 : m_currentScenario, 0, true);
    services().ShowStatusMessage(what + QStringLiteral("を消去しました・・・"));
}

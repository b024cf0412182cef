/*
 * Builds and drives the window for startup lines, the waiting menu and the opening greetings. Each
 * is a numbered list paired with a box that edits the selected slot; the greetings also get an
 * image picker and the picked image's location. Selecting a row copies its slot into the box
 * inside showWithoutWriting. An edit in a box goes back to the project through write, with a
 * ProjectChange naming the slot, and then redraws only that list row. Box handlers return early
 * while showing() is true, so filling controls from the project never writes back. The greeting
 * row last selected is kept in m_currentGreeting for the picker and the clear button.
 */
#include "frmaisatu.h"

#include "settingchain.h"
#include "settingcontrols.h"

#include "common/version.h"
#include "project/listends.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A frame of the window: its list with the label above it, then the rows
// given (label and control, or a control alone).
QGroupBox *listFrame(QWidget *parent, const QString &caption, QLabel *listLabel, QListWidget *list)
{
    // The label sits in row 0 and the list in row 1, both spanning two columns. Row 1 stretches,
    // so rows added later by addFrameRow keep their natural height under the list.
    auto *frame = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(listLabel, 0, 0, 1, 2);
    grid->addWidget(list, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    // At least 40 letters wide and 10 lines high in the list's own font.
    list->setMinimumSize(letterWidth(list, 40), lineHeight(list, 10));
    return frame;
}

void addFrameRow(QGroupBox *frame, QWidget *label, QWidget *control)
{
    // Precondition: the frame must come from listFrame, whose layout is the QGridLayout this cast
    // assumes.
    auto *grid = static_cast<QGridLayout *>(frame->layout());
    // rowCount is the next free row, so rows stack in the order addFrameRow is called.
    const int row = grid->rowCount();
    if (label)
        grid->addWidget(label, row, 0, Qt::AlignTop);
    // With no label, the control takes both columns; with one, the label sits top-aligned in
    // column 0.
    grid->addWidget(control, row, label ? 1 : 0, 1, label ? 1 : 2);
}

} // namespace

frmAisatu::frmAisatu(MascotDocument &document, EditorServices &services, SettingChain &chain)
    : SettingWindow(document, services, chain, QStringLiteral("起動のウインドウと挨拶の設定"))
{
    const QString lineLabel = QStringLiteral("台詞設定");

    lstKidouWindow = numberedList(*this, "lstKidouWindow", QStringLiteral("ウインドウ"), Slots::Rows);
    txtKidouWindowSerifu = new QLineEdit(this);
    txtKidouWindowSerifu->setObjectName(QStringLiteral("txtKidouWindowSerifu"));
    Command3 = button(QStringLiteral("設定例"), "Command3");

    lstMatiukeWindow = numberedList(*this, "lstMatiukeWindow", QStringLiteral("メニュー"), Slots::Rows);
    txtmatiukeMenu = new QLineEdit(this);
    txtmatiukeMenu->setObjectName(QStringLiteral("txtmatiukeMenu"));
    Command2 = button(QStringLiteral("日付を新しくする"), "Command2");

    lstAisatuWindow = numberedList(*this, "lstAisatuWindow", QStringLiteral("挨拶"), Slots::Rows);
    txtKidouziAisatu = new QPlainTextEdit(this);
    txtKidouziAisatu->setObjectName(QStringLiteral("txtKidouziAisatu"));
    cmbGazouName = pickOnlyCombo(*this, "cmbGazouName", QStringLiteral("画像変更"));
    lblGazouSyozai = new QLabel(this);
    lblGazouSyozai->setObjectName(QStringLiteral("lblGazouSyozai"));
    lblGazouSyozai->setTextFormat(Qt::PlainText);
    lblGazouSyozai->setFrameShape(QFrame::StyledPanel);
    Command1 = button(QStringLiteral("挨拶クリア"), "Command1");
    cmdBack = backButton("cmdBack", QStringLiteral("frmAisatu"));
    Command6 = nextButton("Command6", QStringLiteral("frmAisatu"));

    // The startup window's lines and the waiting menu: a list of text
    // slots, a box that edits the selected one.
    const auto editLines = [this](QListWidget *list, QLineEdit *box, QString *slots, ProjectChange (*part)(int)) {
        // Filling the box happens without writing, so setText's own textChanged does not write the
        // slot back. A row of -1, when the list has no current row, leaves the box as it is.
        connect(list, &QListWidget::currentRowChanged, this, [this, box, slots](int row) {
            if (row >= 0)
                showWithoutWriting([&] { box->setText(slots[row]); });
        });
        connect(box, &QLineEdit::textChanged, this, [this, list, slots, part](const QString &text) {
            if (showing())
                return;
            // The slot is read at each change, so typing always goes to the row selected at that
            // moment.
            const int row = selectedRowOrFirst(list);
            write(part(row), [&] { slots[row] = text; });
            // Redraws just that row instead of refilling the whole list, which would move the
            // selection.
            showNumberedRow(list, row, text);
        });
    };
    // Passes the array's raw data, so every list row must index a slot inside that array.
    editLines(lstKidouWindow, txtKidouWindowSerifu, project().mascotTitle.data(), &ProjectChange::startupLine);
    editLines(lstMatiukeWindow, txtmatiukeMenu, project().mascotMatiuke.data(), &ProjectChange::waitingMenuLine);

    // Greetings have their own handler, because a selection also loads the image name and location
    // and sets m_currentGreeting.
    connect(lstAisatuWindow, &QListWidget::currentRowChanged, this, &frmAisatu::greetingSelected);
    // QPlainTextEdit's textChanged carries no text, so the handler reads it back with toPlainText.
    connect(txtKidouziAisatu, &QPlainTextEdit::textChanged, this, [this] {
        if (showing())
            return;
        const int row = selectedRowOrFirst(lstAisatuWindow);
        const QString text = txtKidouziAisatu->toPlainText();
        write(ProjectChange::greeting(row), [&] { project().mascotAisatu[row].aisatu = text; });
        showNumberedRow(lstAisatuWindow, row, text);
    });
    // activated fires only when the user picks an item. Refilling or setting the text in
    // showImageNames and greetingSelected therefore never writes an image.
    connect(cmbGazouName, &QComboBox::activated, this, &frmAisatu::imagePicked);
    connect(Command1, &QPushButton::clicked, this, &frmAisatu::clearGreeting);
    connect(Command3, &QPushButton::clicked, this, &frmAisatu::exampleTitles);
    connect(Command2, &QPushButton::clicked, this, &frmAisatu::renewWaitingMenu);
    // Names given to images while the window is open are offered at once.
    connect(&document, &MascotDocument::edited, this, [this](const ProjectChanges &parts) {
        for (const ProjectChange &part : parts) {
            // Returns at the first image-related part, so one edit refills the picker at most
            // once, however many parts it holds.
            if (part.part == ProjectChange::Part::Image || part.part == ProjectChange::Part::Everything) {
                showImageNames();
                return;
            }
        }
    });

    QGroupBox *titles = listFrame(this, QStringLiteral("起動時のウインドウ"),
                                  labelFor(QStringLiteral("ウインドウ"), lstKidouWindow), lstKidouWindow);
    addFrameRow(titles, labelFor(lineLabel, txtKidouWindowSerifu), txtKidouWindowSerifu);
    addFrameRow(titles, nullptr, buttonRow(this, {Command3}));

    QGroupBox *menu = listFrame(this, QStringLiteral("起動時の待ち受けメニュー"),
                                labelFor(QStringLiteral("メニュー"), lstMatiukeWindow), lstMatiukeWindow);
    addFrameRow(menu, labelFor(lineLabel, txtmatiukeMenu), txtmatiukeMenu);
    addFrameRow(menu, nullptr, buttonRow(this, {Command2}));

    QGroupBox *greetings = listFrame(this, QStringLiteral("起動時の挨拶"),
                                     labelFor(QStringLiteral("挨拶"), lstAisatuWindow), lstAisatuWindow);
    addFrameRow(greetings, labelFor(lineLabel, txtKidouziAisatu), txtKidouziAisatu);
    addFrameRow(greetings, labelFor(QStringLiteral("画像変更"), cmbGazouName), cmbGazouName);
    addFrameRow(greetings, labelFor(QStringLiteral("画像の所在"), lblGazouSyozai), lblGazouSyozai);
    addFrameRow(greetings, nullptr, buttonRow(this, {Command1}));
    // Four text lines plus 12 pixels for the frame and margins.
    txtKidouziAisatu->setFixedHeight(lineHeight(txtKidouziAisatu, 4) + 12);

    auto *frames = new QHBoxLayout;
    // Equal stretch gives the three frames the same share of the width.
    frames->addWidget(titles, 1);
    frames->addWidget(menu, 1);
    frames->addWidget(greetings, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addWidget(buttonRow(this, {cmdBack, Command6}));

    refresh();
}

void frmAisatu::showProject()
{
    showTitles();
    showWaitingMenu();
    showGreetings();
    showImageNames();
    // Setting the row emits nothing when it is already 0, so the next line fills the box
    // explicitly.
    lstKidouWindow->setCurrentRow(0);
    txtKidouWindowSerifu->setText(project().mascotTitle[0]);
    lstMatiukeWindow->setCurrentRow(0);
    txtmatiukeMenu->setText(project().mascotMatiuke[0]);
    lstAisatuWindow->setCurrentRow(0);
    // Called directly for the same reason, so the greeting box, picker and location always show
    // slot 0 after a reload.
    greetingSelected(0);
}

void frmAisatu::showTitles()
{
    showNumberedRows(lstKidouWindow, [this](int i) { return project().mascotTitle[i]; });
}

void frmAisatu::showWaitingMenu()
{
    showNumberedRows(lstMatiukeWindow, [this](int i) { return project().mascotMatiuke[i]; });
}

void frmAisatu::showGreetings()
{
    showNumberedRows(lstAisatuWindow, [this](int i) { return project().mascotAisatu[i].aisatu; });
}

void frmAisatu::showImageNames()
{
    // Position k is image number k: the list ends at the first image
    // without a name, as the page's image list does for its pickers.
    const MascotProject &p = project();
    QStringList names;
    // The names stop at the first image without a name. With images 0 to 2 named and 3 empty, the
    // picker holds three items, and item index k is image k, which imagePicked relies on.
    for (int i = 0; i < ListEnds::imagesByName(p, Slots::Rows); ++i)
        names.append(p.mascotImage[i].gazouName);
    showWithoutWriting([&] {
        // Clearing the items would lose the shown text, so it is saved and put back after the
        // refill.
        const QString shown = cmbGazouName->currentText();
        cmbGazouName->clear();
        cmbGazouName->addItems(names);
        cmbGazouName->setEditText(shown);
    });
}

void frmAisatu::greetingSelected(int row)
{
    // A row of -1 keeps the previous m_currentGreeting rather than storing an invalid index.
    if (row < 0)
        return;
    m_currentGreeting = row;
    const AisatuEntry &greeting = project().mascotAisatu[row];
    showWithoutWriting([&] {
        txtKidouziAisatu->setPlainText(greeting.aisatu);
        cmbGazouName->setEditText(greeting.gazouName);
        lblGazouSyozai->setText(greeting.gazouSyozai);
    });
}

void frmAisatu::imagePicked(int index)
{
    // A negative index is treated as image 0.
    const int k = index < 0 ? 0 : index;
    MascotProject &p = project();
    AisatuEntry &greeting = p.mascotAisatu[m_currentGreeting];
    // The name, location and number are written in one greeting change, so the three stay
    // consistent. The location is copied from image k as it is now.
    write(ProjectChange::greeting(m_currentGreeting), [&] {
        greeting.gazouName = cmbGazouName->itemText(k);
        greeting.gazouSyozai = p.mascotImage[k].gazouSyozai;
        greeting.gazouBangou = qint16(k);
    });
    // Redraws from the stored greeting rather than the picker, so the box and the label show what
    // was written.
    showWithoutWriting([&] {
        cmbGazouName->setEditText(greeting.gazouName);
        lblGazouSyozai->setText(greeting.gazouSyozai);
    });
}

void frmAisatu::clearGreeting()
{
    // All four fields go, the text included, even when the box was empty.
    AisatuEntry &greeting = project().mascotAisatu[m_currentGreeting];
    // A default-constructed entry clears all the fields in one recorded change.
    write(ProjectChange::greeting(m_currentGreeting), [&] { greeting = AisatuEntry(); });
    showWithoutWriting([&] {
        lblGazouSyozai->clear();
        // The list row and the box are cleared without writing, because the entry is already
        // empty.
        showNumberedRow(lstAisatuWindow, m_currentGreeting, QString());
        txtKidouziAisatu->clear();
        cmbGazouName->setEditText(QString());
    });
}

void frmAisatu::exampleTitles()
{
    MascotProject &p = project();
    // Both startup lines are recorded as changed, and both are filled in one write.
    write({ProjectChange::startupLine(0), ProjectChange::startupLine(1)}, [&] {
        p.mascotTitle[0] = QStringLiteral("Lumipal ") + QLatin1String(KurumiVersion::Caption)
                           + QStringLiteral(" for ") + p.mascotSaito;
        // A backslash and "n": the page script's line break.
        p.mascotTitle[1] = p.mascotBunrui + p.mascotName + QStringLiteral("を起動します☆\\nNowLoading...");
    });
    showWithoutWriting([&] {
        showTitles();
        lstKidouWindow->setCurrentRow(0);
        txtKidouWindowSerifu->setText(p.mascotTitle[0]);
    });
}

void frmAisatu::renewWaitingMenu()
{
    ProjectChanges lines;
    // Every waiting-menu slot is marked as changed, because makeWaitingMenu rebuilds the menu in
    // the project as a whole.
    for (int i = 0; i < Slots::WaitingMenu; ++i)
        lines.append(ProjectChange::waitingMenuLine(i));
    write(lines, [&] { makeWaitingMenu(project()); });
    showWithoutWriting([&] {
        showWaitingMenu();
        lstMatiukeWindow->setCurrentRow(0);
        txtmatiukeMenu->setText(project().mascotMatiuke[0]);
    });
}

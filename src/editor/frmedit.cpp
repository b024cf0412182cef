/*
 * Builds the editor's main window: a top row with the address combo and four buttons, the source
 * box, a search row and a status bar, all placed in twips, with the findings panel docked below.
 * The constructor creates a GenerationRun with this window as its host, and that run reads and
 * writes the source, the sub window and the status line through the GenerationHost methods near
 * the end. Layout state lives in m_comboExtra and m_editorTwips. createControls must measure
 * m_comboExtra before placeControls uses it. followDocks recomputes m_editorTwips from the window
 * size less the docked panel's room, then places everything again. closeEvent and endProgram share
 * m_ending, so the unsaved-changes question and the programEnds signal each happen at most once
 * per close.
 */
#include "frmedit.h"

#include "addprogramfile.h"
#include "common/appfolder.h"
#include "widgets/dialogs.h"
#include "editorservices.h"
#include "findingspanel.h"
#include "frmhide.h"
#include "resizerule.h"
#include "searchlist.h"
#include "sourceeditor.h"
#include "sourcetools.h"
#include "widgets/twips.h"

#include "generationrun.h"
#include "project/mascotdocument.h"

#include "common/version.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTime>
#include <QTreeWidget>

namespace {

// Places in twips. The top row and the left edges stay where they are; the
// source box and the search row follow the window's size.
constexpr int EditorLeft = 120;
// The top row spans TopRowTop 60 to 420 (60 plus RowHeight 360), which leaves 60 twips above the
// source box at 480.
constexpr int EditorTop = 480;
constexpr int RowHeight = 360;
// Space between the bottom of the source box and the top of the search row; searchRowTopTwips adds
// it.
constexpr int SearchRowGap = 100;

// Horizontal span of one control. The row's top is passed separately to place, and the height is
// always RowHeight.
struct RowPlace
{
    int left;
    int width;
};
constexpr RowPlace Combo1Place{120, 4695};
// Each left is the previous left plus width plus 120: Combo1 ends at 120+4695=4815, so the first
// button starts at 4935, and 4935+1335+120 gives 6390. placeControls shifts all four right by
// m_comboExtra.
constexpr RowPlace TopButtonPlaces[] = {{4935, 1335}, {6390, 1335}, {7845, 1335}, {9300, 1335}};
constexpr int TopRowTop = 60;
// The search row is never shifted by m_comboExtra; only its top follows the source box.
constexpr RowPlace SearchPlace{120, 4695};
constexpr RowPlace UpSearchPlace{4935, 855};
constexpr RowPlace CopyWindowPlace{5910, 2415};

// Five sites whose mascot pages serve as samples.
const char *const SampleAddresses[] = {
    "http://www.example.com/mascot/index.htm",
    "http://www.example.net/lumipal/mascot.htm",
    "http://www.example.org/chara/lumipal.htm",
    "http://mascot.example.com/sample.htm",
    "http://lumipal.example.net/index.htm",
};

// A status bar panel of a set width that still lets the window shrink
// below it.
class StatusPanel : public QLabel
{
public:
    // The width is in pixels; createStatusBar passes 8500 twips already converted.
    StatusPanel(int width, QWidget *parent)
        : QLabel(parent)
        , m_width(width)
    {
    }
    // The status bar lays the panel out at m_width when there is room. The zero minimum width lets
    // the window be dragged narrower without being held at that width.
    QSize sizeHint() const override { return QSize(m_width, lineHeight()); }
    QSize minimumSizeHint() const override { return QSize(0, lineHeight()); }

private:
    // One line of text; cheaper than laying the text out.
    int lineHeight() const { return fontMetrics().height() + 2 * (frameWidth() + margin()); }

    // Preferred width in pixels, fixed at construction.
    int m_width;
};

// Converts a twips rectangle to pixels, so every control in a row gets the same RowHeight.
void place(QWidget *widget, RowPlace at, int top)
{
    widget->setGeometry(Twips::toPixels(QRect(at.left, top, at.width, RowHeight)));
}

// How much wider than its place (in twips) Combo1 must be to show its text
// whole in the font it has: the designed width was made for a smaller face.
int comboExtraTwips(QComboBox *combo, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The combo is editable, so the style must size it as one with an edit field rather than a
    // plain drop-down.
    option.editable = true;
    const QFontMetrics metrics = combo->lineEdit()->fontMetrics();
    // The line edit keeps a few pixels of its own around the text.
    const QSize content(metrics.horizontalAdvance(text) + 8, metrics.height());
    // The style adds its frame and arrow button around the text size, which gives the full pixel
    // width the combo needs.
    const int needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
    // Converted back to twips and compared with the designed 4695. For example, a needed width of
    // 5000 twips gives 305. A text that already fits gives 0, so the combo is never made narrower
    // than its place.
    return qMax(0, Twips::fromPixelsX(needed) - Combo1Place.width);
}

// The object name lets the control be found by name, as the designed controls are.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

QString frmEdit::title()
{
    return QStringLiteral("Lumipal ") + QLatin1String(KurumiVersion::Caption);
}

// The order matters here. The run must exist before the findings panel, whose folder lambda calls
// m_run. The controls must exist (which also sets m_comboExtra) before sizes are computed and
// placeControls runs.
frmEdit::frmEdit(MascotDocument &document, EditorServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_document(document)
    , m_project(document.project())
    , m_services(services)
{
    setObjectName(QStringLiteral("frmEdit"));
    // "AddProgram.txt" lives in the work folder with the other working
    // files, never in whatever folder the editor was started from.
    const GenerationFolders folders{AppFolderPath(), [this] { return m_services.currentFolder.path(); },
                                    AppFolderPath() + QStringLiteral("AddProgram.txt")};
    // The result is only reported in the closing status message; the window still opens if the
    // file could not be made.
    const bool userFunctionsReady = ensureAddProgramFile(folders.userFunctionFile);
    // The run keeps this window as its host for reading and writing the source, the sub window and
    // the status line.
    m_run = std::make_unique<GenerationRun>(m_document, *this, folders);
    m_services.anchorWindow = this;

    createControls();
    // The lambda reads m_run at each call, so the panel always checks the run's current folders.
    m_findingsPanel = new FindingsPanel(m_document, m_services, [this] { return m_run->checkFolders(); }, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_findingsPanel);
    // The panel's own resizes (the author dragging the dock's splitter) reach eventFilter, which
    // relays out the source box.
    m_findingsPanel->installEventFilter(this);
    // Both signals carry a bool and share one member-pointer type, so they can share this loop.
    // dockLocationChanged takes an area and needs its own connect.
    for (auto signal : {&QDockWidget::visibilityChanged, &QDockWidget::topLevelChanged})
        connect(m_findingsPanel, signal, this, &frmEdit::followDocks);
    connect(m_findingsPanel, &QDockWidget::dockLocationChanged, this, &frmEdit::followDocks);
    m_services.showFindings = [this] {
        m_findingsPanel->show();
        // Docked, the list comes forward with the main window; floating,
        // it is a window of its own.
        QWidget *front = m_findingsPanel->isFloating() ? static_cast<QWidget *>(m_findingsPanel) : this;
        // Only the minimized bit is cleared, so a maximized or full-screen state is kept.
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
        front->raise();
        front->activateWindow();
        // list() builds the tree on first use, so this call also creates it if no one has looked
        // yet.
        m_findingsPanel->list()->setFocus(Qt::OtherFocusReason);
    };
    createMenus();
    createStatusBar();
    // The top row keeps its order and the buttons their width; the window
    // starts wider by what Combo1 needs to show its first text whole, and
    // taller by the findings below the source box, which keeps its size.
    constexpr int FindingsTwips = 1800;
    // The dock gets its planned height before the window size is set, so the extra 1800 twips goes
    // to the findings rather than to the source box.
    resizeDocks({m_findingsPanel}, {Twips::toPixelsY(FindingsTwips)}, Qt::Vertical);
    // The width grows by the combo's extra. For example, m_comboExtra 305 gives 11305 twips, so
    // the shifted buttons still fit.
    Twips::setWindowRect(this, QRect(500, 500, 11000 + m_comboExtra, 7500 + FindingsTwips));
    // Uses the planned FindingsTwips rather than dockedTwips, because the dock's height has not
    // been laid out yet. That way the first editor height matches the room added above.
    m_editorTwips = QRect(QPoint(EditorLeft, EditorTop),
                          resizedEditor(QSize(0, 0), Twips::windowRect(this).size() - QSize(0, FindingsTwips), 1900));
    placeControls();
    setWindowTitle(title() + QStringLiteral(" for Developer "));
    // Reports whether the user-function file exists or could be created, naming the path in native
    // form when it could not.
    showStatus(userFunctionsReady ? QStringLiteral("完成したら教えてね！！")
                                  : QStringLiteral("%1 を作れませんでした・・・")
                                        .arg(QDir::toNativeSeparators(folders.userFunctionFile)));
}

frmEdit::~frmEdit() = default;

void frmEdit::createControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    Combo1 = new QComboBox(central);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Enter in the edit field does not add the typed text to the sample list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (const char *address : SampleAddresses)
        Combo1->addItem(QString::fromUtf8(address));
    // Set after the items are added, so the window opens with this message showing instead of the
    // first sample.
    Combo1->setEditText(QStringLiteral("各サイトのマスコットプログラムをダウンロードします・・・"));
    // The start of the long text is visible, not its end.
    Combo1->lineEdit()->setCursorPosition(0);
    // Measured on the opening text. placeControls and the window width in the constructor both
    // rely on this value.
    m_comboExtra = comboExtraTwips(Combo1, Combo1->currentText());
    Combo1->setToolTip(QStringLiteral("サンプルプログラムをカスタマイズして開発する場合は各マスコット制作者の許可が必要です"));

    cmdDL = button(central, "cmdDL", QStringLiteral("ダウンロード"));
    Command1 = button(central, "Command1", QStringLiteral("プレビュー"));
    Command1->setToolTip(QStringLiteral("プログラムをＨＴＭＬファイルに変換しマスコットを起動します"));
    Command2 = button(central, "Command2", QStringLiteral("上下２画面"));
    Command3 = button(central, "Command3", QStringLiteral("左右２画面"));
    connect(cmdDL, &QPushButton::clicked, this, &frmEdit::sampleDownloadRequested);
    connect(Command1, &QPushButton::clicked, this, &frmEdit::preview);
    connect(Command2, &QPushButton::clicked, this, &frmEdit::splitAboveBelow);
    connect(Command3, &QPushButton::clicked, this, &frmEdit::splitSideBySide);

    RichTextBox1 = new SourceEditor(central);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->installEventFilter(this);
    // Any change sets the flag, including text put in by setSourceText or clearAll. The transfer
    // button starts disabled and is enabled by the first change.
    connect(RichTextBox1, &QPlainTextEdit::textChanged, this, [this] {
        m_modified = true;
        cmdCopyWindow->setEnabled(true);
    });

    cmbSeach = new QComboBox(central);
    cmbSeach->setObjectName(QStringLiteral("cmbSeach"));
    cmbSeach->setEditable(true);
    cmbSeach->addItems(searchListEntries());
    cmbSeach->setToolTip(QStringLiteral("検索したい文字を選択し検索ボタンを押して下さい"));
    cmbSeach->setInsertPolicy(QComboBox::NoInsert);
    // Picking an item searches at once for that item. The search button uses whatever text is in
    // the edit field.
    connect(cmbSeach, &QComboBox::activated, this,
            [this](int index) { ::searchFromList(*RichTextBox1, cmbSeach->itemText(index), m_services.status); });
    cmdUpSearch = button(central, "cmdUpSearch", QStringLiteral("検索"));
    cmdUpSearch->setToolTip(QStringLiteral("選択した文字を検索します"));
    connect(cmdUpSearch, &QPushButton::clicked, this, &frmEdit::searchFromList);
    cmdCopyWindow = button(central, "cmdCopyWindow", QStringLiteral("サブウインドウへ転送"));
    cmdCopyWindow->setEnabled(false);
    connect(cmdCopyWindow, &QPushButton::clicked, this, &frmEdit::transferAll);
}

void frmEdit::createStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = new StatusPanel(Twips::toPixelsX(8500), StatusBar1);
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    clockPanel = new QLabel(StatusBar1);
    clockPanel->setObjectName(QStringLiteral("clockPanel"));
    StatusBar1->addWidget(statusPanel);
    StatusBar1->addWidget(clockPanel);
    // Keeps the panel in step with the shared status line; the line after it copies the text
    // already there, since connecting does not replay it.
    connect(&m_services.status, &StatusLine::textChanged, statusPanel, &QLabel::setText);
    statusPanel->setText(m_services.status.text());

    // Ticks each second though only minutes are shown, so the change of minute shows within a
    // second.
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &frmEdit::showClock);
    m_clock.start();
    // Fills the clock right away instead of leaving it blank for the first second.
    showClock();
}

void frmEdit::showClock()
{
    clockPanel->setText(QTime::currentTime().toString(QStringLiteral("H:mm")));
}

int frmEdit::searchRowTopTwips() const
{
    // QRect::bottom is top+height-1, hence the +1. For example, top 480 and height 4000 give
    // bottom 4479, and the row starts at 4480+100=4580.
    return m_editorTwips.bottom() + 1 + SearchRowGap;
}

void frmEdit::placeControls()
{
    // Only the combo widens by the extra; the buttons after it keep their widths and move right by
    // the same amount.
    place(Combo1, {Combo1Place.left, Combo1Place.width + m_comboExtra}, TopRowTop);
    QPushButton *const topButtons[] = {cmdDL, Command1, Command2, Command3};
    for (int i = 0; i < 4; ++i)
        place(topButtons[i], {TopButtonPlaces[i].left + m_comboExtra, TopButtonPlaces[i].width}, TopRowTop);
    RichTextBox1->setGeometry(Twips::toPixels(m_editorTwips));
    const int row = searchRowTopTwips();
    place(cmbSeach, SearchPlace, row);
    place(cmdUpSearch, UpSearchPlace, row);
    place(cmdCopyWindow, CopyWindowPlace, row);
}

void frmEdit::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; then the source box is refitted to the new size less
    // the dock.
    QMainWindow::resizeEvent(event);
    followDocks();
}

QSize frmEdit::dockedTwips() const
{
    // A hidden or floating panel takes no room from the window, so the source box gets the whole
    // height.
    if (!m_findingsPanel || m_findingsPanel->isHidden() || m_findingsPanel->isFloating())
        return {};
    const Qt::DockWidgetArea area = dockWidgetArea(m_findingsPanel);
    // Docked above or below, the panel takes height; docked left or right, it takes width.
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
        return {0, Twips::fromPixelsY(m_findingsPanel->height())};
    return {Twips::fromPixelsX(m_findingsPanel->width()), 0};
}

// The source box fills the window as before, less what the docked findings
// take from it.
void frmEdit::followDocks()
{
    // Nothing is placed while minimized.
    if (isMinimized())
        return;
    // Starts from the current editor size; the window size less the dock's room is what the box
    // may fill.
    m_editorTwips.setSize(resizedEditor(m_editorTwips.size(), Twips::windowRect(this).size() - dockedTwips(), 1900));
    placeControls();
}

bool frmEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the panel still handle its own resize.
    if (watched == m_findingsPanel && event->type() == QEvent::Resize) {
        followDocks();
        return false;
    }
    if (watched == RichTextBox1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // Caret keys are handled by caretKeyReleased on release only. Both press and release are
        // consumed, so the editor never types the key.
        if (isCaretKey(key)) {
            // The key acts on release; its press must not type a letter.
            if (event->type() == QEvent::KeyRelease)
                caretKeyReleased(*RichTextBox1, key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEdit::closeEvent(QCloseEvent *event)
{
    // Unless the program is already ending, both the project and the source text must be settled.
    // Cancel or a failed save keeps the window open.
    if (!m_ending && !settleChanges(true)) {
        event->ignore();
        return;
    }
    event->accept();
    // programEnds is emitted here only when this close started the ending; endProgram emits it
    // itself.
    if (!m_ending) {
        m_ending = true;
        Q_EMIT programEnds();
    }
}

void frmEdit::endProgram()
{
    // Set before close so closeEvent skips the question and the signal, and the signal is then
    // emitted once below.
    m_ending = true;
    close();
    Q_EMIT programEnds();
}

// GenerationHost

QString frmEdit::sourceText() const
{
    return RichTextBox1->text();
}

void frmEdit::setSourceText(const QString &text)
{
    RichTextBox1->setText(text);
}

void frmEdit::appendSourceText(const QString &text)
{
    RichTextBox1->appendText(text);
}

void frmEdit::setSubWindowText(const QString &text)
{
    // Creates the sub window hidden if it is not loaded, so generated text always has a place to
    // go.
    loadSubWindow()->setText(text);
}

void frmEdit::showStatus(const QString &message)
{
    m_services.ShowStatusMessage(message);
}

bool frmEdit::askYesNo(const QString &question)
{
    // Any answer other than Yes counts as no.
    return m_services.dialogs().yesNo(this, question) == Dialogs::Yes;
}

int frmEdit::shellOpen(const QString &target)
{
    return m_services.ShellOpen(target);
}

QString frmEdit::pageBaseName()
{
    return m_document.pageBaseName();
}

// Source tools

void frmEdit::searchFromList()
{
    ::searchFromList(*RichTextBox1, cmbSeach->currentText(), m_services.status);
}

void frmEdit::searchWord()
{
    ::searchWord(*RichTextBox1, m_services.dialogs(), this);
}

void frmEdit::selectAll()
{
    RichTextBox1->selectAllText();
}

void frmEdit::showSourceTop()
{
    // Puts the caret at the start of the text.
    RichTextBox1->setSelStart(0);
}

void frmEdit::clearAll()
{
    // Goes through setText, so it also marks the text modified and enables the transfer button.
    RichTextBox1->setText(QString());
}

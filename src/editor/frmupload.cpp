/*
 * Builds and runs the upload window, with the application folder's files on one side and the FTP
 * server's listing on the other. The connection boxes write straight into the document's FTP
 * settings, and the FtpDriver's signals fill the server labels and list. The constructor builds
 * the widgets, wires every signal and then calls load(), which reads the saved settings and fills
 * the boxes; filling the name box last renames the page entry. Sending one file or "send all"
 * first rewrites the page file from the editor text. setTransferButtons disables the buttons
 * during a run and times it, so the bar shows only on long transfers; closing saves the settings
 * once.
 */
#include "frmupload.h"

#include "editorservices.h"

#include "common/appfolder.h"
#include "generator/requiredfiles.h"
#include "project/ftpsettings.h"
#include "project/mascotdocument.h"
#include "project/textlines.h"
#include "transfer/backgroundpublish.h"
#include "transfer/ftpdriver.h"
#include "transfer/ftpsettingsstore.h"
#include "transfer/inet.h"
#include "transfer/remoteurl.h"
#include "transfer/sshhostkeys.h"
#include "widgets/dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("下記のファイルをアップロードする必要があります。");
const QString NothingSelected = QStringLiteral("ファイルが選択されてませんぜ・・");
const QString NoPageInEditor = QStringLiteral("エディターにページがないため、ページのファイルはそのままにしました");
// Index of the "*.*" view in views(); after a download the list switches to it, so the new file
// shows whatever its type.
constexpr int AllFilesView = 1;
// A transfer that runs longer than this shows its progress.
constexpr qint64 ProgressAfterMs = 1000;

// The pattern of each view after the first ("*.jpg JPGファイル" -> "*.jpg").
QString patternOf(const QString &view)
{
    // Only called for views after the first; the first view has no space and would come back
    // whole.
    return view.section(u' ', 0, 0);
}

QString ftpSettingsPath()
{
    // load() and closeEvent() both use this path, so the settings are read from and saved to the
    // same file in the application folder.
    return AppFolderPath() + QString::fromUtf16(FtpSettings::FileName);
}

QString sizeText(const QString &path)
{
    // fileSizeKB supplies the number, giving for example "FileSize:12KB".
    return QStringLiteral("FileSize:") + QString::number(fileSizeKB(path)) + QStringLiteral("KB");
}

void name(QWidget *control, const char *objectName, const QString &accessible)
{
    // Each control gets an object name, for lookup by name, and an accessible name, since several
    // controls have no visible label of their own.
    control->setObjectName(QString::fromUtf8(objectName));
    control->setAccessibleName(accessible);
}

// A label for a name that comes from outside (a server's folder or file):
// however long the name, it never makes the window wider.
void keepNarrow(QLabel *label)
{
    // An Ignored horizontal policy lets the layout shrink the label below its text's width, so a
    // long name is cut instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QLabel *labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    // The buddy lets the label's mnemonic move focus to the control it names.
    label->setBuddy(buddy);
    return label;
}

} // namespace

const QStringList &frmUPLoad::views()
{
    // Built once on first call and shared; this order is the combo's index order, which showView,
    // inRequiredView and AllFilesView depend on.
    static const QStringList list {
        QStringLiteral("Lumipalに必要なファイル"), QStringLiteral("*.* 全てのファイル"),
        QStringLiteral("*.htm HTMLファイル"),      QStringLiteral("*.js Koemiファイル"),
        QStringLiteral("*.cgi CGIファイル"),       QStringLiteral("*.jpg JPGファイル"),
        QStringLiteral("*.png PNGファイル"),       QStringLiteral("*.mid MIDIファイル"),
        QStringLiteral("*.wav WAVEファイル"),
    };
    return list;
}

frmUPLoad::frmUPLoad(MascotDocument &document, EditorServices &services, Inet &inet,
                     std::function<QString()> editorText, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_services(services)
    , m_editorText(std::move(editorText))
    , m_driver(std::make_unique<FtpDriver>(inet, document.ftpSettings()))
{
    setObjectName(QStringLiteral("frmUPLoad"));
    setWindowTitle(Caption);
    // Closing destroys the window, which is why sendAllClicked guards itself with a QPointer and
    // why closeEvent is where the settings are saved.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must run before the connections below, which use the widget pointers it sets.
    buildControls();

    FtpDriver &d = *m_driver;
    // The driver asks this on the first connection to a server; only a Yes answer returns true.
    d.confirmHostKey = [this](const QString &server, const QString &fingerprint) {
        return m_services.dialogs().yesNo(
                   this,
                   QStringLiteral("%1 に初めて接続します。サーバーの鍵の指紋は\n\n%2\n\nです。サーバーの管理者が示す指紋と同じなら「はい」を押してください"
                                  "（鍵は ~/.ssh/known_hosts に登録されます）。")
                       .arg(server, fingerprint),
                   QStringLiteral("サーバーの鍵の確認"))
               == Dialogs::Yes;
    };
    connect(&d, &FtpDriver::stateTextShown, this,
            [this](const QString &text, bool startTimer) { m_services.status.showPlainText(text, startTimer); });
    connect(&d, &FtpDriver::message, this, [this](const QString &text) { m_services.ShowStatusMessage(text); });
    connect(&d, &FtpDriver::buttonsEnabledChanged, this, &frmUPLoad::setTransferButtons);
    connect(&d, &FtpDriver::serverListChanged, this, [this] {
        // Blocking the list's signals keeps clear() and addItems() from firing currentItemChanged,
        // which would select a server file as a side effect of a refresh.
        const QSignalBlocker quiet(List1);
        List1->clear();
        List1->addItems(m_driver->serverList());
    });
    connect(&d, &FtpDriver::currentDirectoryChanged, this, [this] { lblNowDir->setText(m_driver->currentDirectory()); });
    connect(&d, &FtpDriver::selectedServerFileChanged, this,
            [this] { lblNowListFile->setText(m_driver->selectedServerFile()); });
    connect(&d, &FtpDriver::downloadEnded, this, [this] {
        // setCurrentIndex does not emit activated, so the view is shown by hand.
        cmbFileHyouki->setCurrentIndex(AllFilesView);
        showView(AllFilesView);
    });
    connect(&inet, &Inet::progress, this, &frmUPLoad::showProgress);
    // "中止" can be pressed whenever a request runs.
    connect(&inet, &Inet::StateChanged, this, [this, &inet] { cmdAbort->setEnabled(inet.StillExecuting()); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { m_driver->abort(); });

    connect(Command1, &QPushButton::clicked, this, [this] { m_driver->connectToServer(); });
    // Selection by keyboard is selection too: the arrow keys move the
    // current entry of either list.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_driver->selectServerFile(item->text()); });
    // itemClicked covers clicking the entry that is already current, which does not change the
    // current item; this handler covers the keyboard and skips the null item that comes when the
    // list is cleared.
    connect(List1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            m_driver->selectServerFile(item->text());
    });
    // eventFilter turns Enter on this list into opening the entry.
    List1->installEventFilter(this);
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { m_driver->openDirectory(item->text()); });
    connect(cmdUp, &QPushButton::clicked, this, &frmUPLoad::uploadClicked);
    // Downloads land in the application folder, the folder the local list shows.
    connect(cmdDown, &QPushButton::clicked, this, [this] { m_driver->download(AppFolderPath()); });
    connect(cmdAll, &QPushButton::clicked, this, &frmUPLoad::sendAllClicked);
    connect(cmbFileHyouki, &QComboBox::activated, this, &frmUPLoad::showView);
    connect(lstFileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { selectLocalFile(lstFileList->row(item)); });
    connect(lstFileList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list is cleared or has no current row.
        if (row >= 0)
            selectLocalFile(row);
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        m_services.ShowStatusMessage(QStringLiteral("オプション設定画面に戻ります・・"));
        // All setting windows close, this one included, before the options window opens.
        m_services.CloseSettingWindows();
        m_services.openSettingWindow(QStringLiteral("frmOption"));
    });
    // close() goes through closeEvent, which saves the settings.
    connect(cmdSyuuryou, &QPushButton::clicked, this, &QWidget::close);

    // Runs after every connection so its setText calls reach the handlers that store the settings
    // and rename the page entry.
    load();
}

frmUPLoad::~frmUPLoad() = default;

void frmUPLoad::buildControls()
{
    // The member pointer picks which FtpSettings string this box writes; each change is stored at
    // once, so there is no separate apply step.
    auto box = [this](const char *objectName, const QString &label, QString FtpSettings::*field) {
        auto *edit = new QLineEdit(this);
        name(edit, objectName, label);
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_document.ftpSettings().*field = text; });
        return edit;
    };
    txtMascotName = box("txtMascotName", QStringLiteral("アップロードするマスコットファイル名"), &FtpSettings::strFTPMascotName);
    txtServer = box("txtServer", QStringLiteral("FTPサーバー名"), &FtpSettings::strFTPserver);
    txtAccount = box("txtAccount", QStringLiteral("FTPアカウント名"), &FtpSettings::strFTPAccount);
    txtPassword = box("txtPassword", QStringLiteral("FTPパスワード"), &FtpSettings::strFTPPassword);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    // A second handler on the same box: the settings field is stored first, then the page entry in
    // the list is renamed.
    connect(txtMascotName, &QLineEdit::textChanged, this, &frmUPLoad::mascotNameEdited);

    auto button = [this](const char *objectName, const QString &caption, const QString &accessible) {
        auto *b = new QPushButton(caption, this);
        name(b, objectName, accessible);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("接続"), QStringLiteral("接続"));
    cmdUp = button("cmdUp", QStringLiteral("→"), QStringLiteral("UP"));
    cmdDown = button("cmdDown", QStringLiteral("←"), QStringLiteral("DOWN"));
    cmdAbort = button("cmdAbort", QStringLiteral("中止"), QStringLiteral("中止"));
    // Stays off until Inet reports a running request.
    cmdAbort->setEnabled(false);
    cmdAll = button("cmdAll", QStringLiteral("すべて送信"), QStringLiteral("すべて送信"));
    cmdAll->setToolTip(QStringLiteral("ページと必要なファイルのうち、前回から変わったものをサーバーの今のディレクトリへ送ります"));
    cmdBack = button("cmdBack", QStringLiteral("戻る"), QStringLiteral("戻る"));
    cmdSyuuryou = button("cmdSyuuryou", QStringLiteral("閉じる"), QStringLiteral("閉じる"));

    cmbFileHyouki = new QComboBox(this);
    name(cmbFileHyouki, "cmbFileHyouki", QStringLiteral("ローカル"));
    lblNowSelectFile = new QLabel(this);
    name(lblNowSelectFile, "lblNowSelectFile", QStringLiteral("選択ファイル"));
    lstFileList = new QListWidget(this);
    name(lstFileList, "lstFileList", QStringLiteral("ローカルのファイル"));
    auto readOnly = [this](const char *objectName, const QString &accessible) {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(true);
        name(edit, objectName, accessible);
        return edit;
    };
    txtFileList = readOnly("txtFileList", QStringLiteral("ファイルサイズ"));
    txtTotal = readOnly("txtTotal", QStringLiteral("合計サイズ"));
    lblNowDir = new QLabel(this);
    name(lblNowDir, "lblNowDir", QStringLiteral("ディレクトリ"));
    lblNowListFile = new QLabel(this);
    name(lblNowListFile, "lblNowListFile", QStringLiteral("選択ファイル"));
    List1 = new QListWidget(this);
    name(List1, "List1", QStringLiteral("ＦＴＰサーバー"));
    progress = new QProgressBar(this);
    name(progress, "progress", QStringLiteral("転送の進み具合"));
    // Hidden until showProgress finds the transfer has run long enough.
    progress->hide();
    for (QLabel *label : {lblNowSelectFile, lblNowDir, lblNowListFile})
        keepNarrow(label);

    // Top: the page name and the connection.
    auto *info = new QGroupBox(QStringLiteral("アップロードファイル情報"), this);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->addWidget(labelFor(QStringLiteral("アップロードするマスコットファイル名"), txtMascotName));
    infoRow->addWidget(txtMascotName, 1);
    infoRow->addWidget(new QLabel(QStringLiteral(".htm")));
    auto *advice = new QLabel(QStringLiteral("必ず記入（半角英数字）"));
    advice->setStyleSheet(QStringLiteral("color: red"));
    infoRow->addWidget(advice);

    auto *connection = new QGroupBox(QStringLiteral("接続設定"), this);
    auto *connectionGrid = new QGridLayout(connection);
    const std::pair<QString, QLineEdit *> settings[] = {
        {QStringLiteral("FTPサーバー名"), txtServer},
        {QStringLiteral("FTPアカウント名"), txtAccount},
        {QStringLiteral("FTPパスワード"), txtPassword},
    };
    // Each pair takes two columns, label then box, filling columns 0 to 5; the connect button
    // follows in column 6.
    for (int i = 0; i < 3; ++i) {
        connectionGrid->addWidget(labelFor(settings[i].first, settings[i].second), 0, i * 2);
        connectionGrid->addWidget(settings[i].second, 0, i * 2 + 1);
    }
    connectionGrid->addWidget(Command1, 0, 6);

    // Middle: local files, the two buttons, the server.
    auto *local = new QGroupBox(QStringLiteral("ローカル"), this);
    auto *localColumn = new QVBoxLayout(local);
    localColumn->addWidget(cmbFileHyouki);
    auto *localSelected = new QHBoxLayout;
    localSelected->addWidget(labelFor(QStringLiteral("選択ファイル"), lblNowSelectFile));
    localSelected->addWidget(lblNowSelectFile, 1);
    localColumn->addLayout(localSelected);
    localColumn->addWidget(lstFileList, 1);
    localColumn->addWidget(txtFileList);
    localColumn->addWidget(txtTotal);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(new QLabel(QStringLiteral("UP")), 0, Qt::AlignHCenter);
    middle->addWidget(cmdUp);
    middle->addWidget(new QLabel(QStringLiteral("DOWN")), 0, Qt::AlignHCenter);
    middle->addWidget(cmdDown);
    middle->addSpacing(12);
    middle->addWidget(cmdAll);
    middle->addStretch();

    auto *server = new QGroupBox(QStringLiteral("ＦＴＰサーバー"), this);
    auto *serverColumn = new QVBoxLayout(server);
    const std::pair<QString, QLabel *> serverLabels[] = {
        {QStringLiteral("ディレクトリ"), lblNowDir},
        {QStringLiteral("選択ファイル"), lblNowListFile},
    };
    for (const auto &[text, label] : serverLabels) {
        auto *row = new QHBoxLayout;
        row->addWidget(labelFor(text, label));
        row->addWidget(label, 1);
        serverColumn->addLayout(row);
    }
    serverColumn->addWidget(List1, 1);

    auto *panes = new QHBoxLayout;
    panes->addWidget(local, 1);
    panes->addLayout(middle);
    panes->addWidget(server, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(progress, 1);
    bottom->addStretch();
    bottom->addWidget(cmdAbort);
    bottom->addWidget(cmdBack);
    bottom->addWidget(cmdSyuuryou);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(connection);
    layout->addLayout(panes, 1);
    layout->addLayout(bottom);
    resize(760, 520);
}

void frmUPLoad::load()
{
    // Without an anchor window the window keeps the position it was given.
    if (m_services.anchorWindow)
        move(m_services.anchorWindow->pos());
    lstFileList->clear();
    cmbFileHyouki->clear();
    lblNowDir->clear();
    lblNowListFile->clear();
    // The transfer buttons start off; only setTransferButtons, reached through the driver's
    // buttonsEnabledChanged or a send-all, turns them on.
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    cmdAll->setEnabled(false);
    cmbFileHyouki->addItems(views());
    cmbFileHyouki->setCurrentIndex(0);

    FtpSettings &ftp = m_document.ftpSettings();
    // Fills the document's settings from the file; the boxes are set from them below.
    FtpSettingsStore().load(ftp, ftpSettingsPath());
    // Each setText below fires a handler that assigns into ftp, so the values come from this
    // snapshot rather than from the fields being overwritten.
    const FtpSettings read = ftp;
    // The list must exist before the name box is filled, so that mascotNameEdited can rename row
    // 0. With no saved name, the list first shows ".htm", then setText("mascot") renames it to
    // "mascot.htm" and selects it.
    showView(0);
    // The name box's change puts the page first and selects it.
    txtServer->setText(read.strFTPserver);
    txtAccount->setText(read.strFTPAccount);
    txtPassword->setText(read.strFTPPassword);
    txtMascotName->setText(read.strFTPMascotName.isEmpty() ? QStringLiteral("mascot") : read.strFTPMascotName);
}

QString frmUPLoad::pageFileName() const
{
    return m_document.ftpSettings().strFTPMascotName + QStringLiteral(".htm");
}

bool frmUPLoad::inRequiredView() const
{
    // Index 0 is the view of the page and the files it needs.
    return cmbFileHyouki->currentIndex() == 0;
}

void frmUPLoad::showView(int view)
{
    // The list's signals stay off while it is refilled, so clearing does not count as a selection.
    const QSignalBlocker quiet(lstFileList);
    lstFileList->clear();
    if (view == 0) {
        // The page first, then every file it needs, with the total a
        // visitor downloads.
        QStringList names {pageFileName()};
        names += requiredFileNames(m_document.project());
        lstFileList->addItems(names);
        // The page is measured from the editor text as TextLines encodes it rather than from disk;
        // for example, 12,345 bytes give 12 by integer division. Index 0 is skipped below for that
        // reason.
        int total = int(TextLines::textBytes(m_editorText()).size() / 1000);
        for (qsizetype i = 1; i < names.size(); ++i)
            total += fileSizeKB(AppFolderPath() + names[i]);
        txtTotal->setText(QStringLiteral("Total:") + QString::number(total) + QStringLiteral("KB"));
        selectLocalFile(0);
    } else if (view > 0 && view < views().size()) {
        const QDir folder(AppFolderPath());
        // Hidden and system files are listed too; Unsorted keeps the folder's own order.
        lstFileList->addItems(folder.entryList({patternOf(views()[view])},
                                               QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted));
    }
    // After a view change nothing is selected, so "→" reports NothingSelected until the author
    // picks a file or the name box changes.
    m_selectedLocal.clear();
    lblNowSelectFile->clear();
}

void frmUPLoad::selectLocalFile(int row)
{
    // A negative row is read as row 0; past the end item() gives null and nothing changes.
    QListWidgetItem *item = lstFileList->item(qMax(0, row));
    if (!item)
        return;
    // In the required view row 0 is the page, so selecting it rewrites the page file from the
    // editor before it is measured.
    if (inRequiredView() && lstFileList->row(item) == 0) {
        // The page file is written from the editor as it stands now; an
        // empty editor leaves the file as it is.
        const QString path = AppFolderPath() + pageFileName();
        const bool written = writePage();
        // If the write failed but an older page file exists, that file's size is shown; with no
        // file at all the box shows 0KB.
        txtFileList->setText(written || QFileInfo::exists(path) ? sizeText(path) : QStringLiteral("FileSize:0KB"));
        m_selectedLocal = pageFileName();
    } else {
        const QString path = AppFolderPath() + item->text();
        // A needed file that is not in the folder shows its name in place of a size.
        txtFileList->setText(QFileInfo::exists(path) ? sizeText(path) : item->text());
        m_selectedLocal = item->text();
    }
    lblNowSelectFile->setText(m_selectedLocal);
}

void frmUPLoad::mascotNameEdited(const QString &name)
{
    // In other views row 0 is not the page, so nothing is renamed.
    if (!inRequiredView() || lstFileList->count() == 0)
        return;
    lstFileList->item(0)->setText(name + QStringLiteral(".htm"));
    m_selectedLocal = name + QStringLiteral(".htm");
    lblNowSelectFile->setText(m_selectedLocal);
}

void frmUPLoad::uploadClicked()
{
    if (m_selectedLocal.isEmpty()) {
        m_services.ShowStatusMessage(NothingSelected);
        return;
    }
    // With an empty editor only the required view refuses; other views can still send any file
    // from the folder.
    if (m_editorText().isEmpty()) {
        if (inRequiredView()) {
            m_services.dialogs().notice(this, QStringLiteral("エディターの画面上にプログラムを表示した状態でアップロードしてください・・"));
            return;
        }
    } else if (!writePage()) {
        // Never an old page in place of the one the author sees.
        return;
    }
    m_driver->upload(AppFolderPath() + m_selectedLocal);
}

bool frmUPLoad::writePage()
{
    // The callback reads the editor as it is now, so each call may see different text.
    const QString text = m_editorText();
    if (text.isEmpty()) {
        m_services.ShowStatusMessage(NoPageInEditor);
        return false;
    }
    const QString path = AppFolderPath() + pageFileName();
    QString error;
    // WriteTextFile fills error with its reason, which the status line shows.
    if (EditorServices::WriteTextFile(path, text, &error))
        return true;
    m_services.ShowStatusMessage(QStringLiteral("ページのファイルを書き込めません: ") + path + QStringLiteral("（") + error
                                 + QStringLiteral("）"));
    return false;
}

// The page as the editor holds it and every file it needs, only what
// changed since the last time, into the server's current directory; the
// old page stays until everything has arrived.
void frmUPLoad::sendAllClicked()
{
    // The current directory is empty until a listing has arrived, which is taken to mean there is
    // no connection.
    const QString directory = m_driver->currentDirectory();
    if (directory.isEmpty()) {
        m_services.ShowStatusMessage(QStringLiteral("先にサーバーに接続してください"));
        return;
    }
    if (m_editorText().isEmpty()) {
        m_services.dialogs().notice(this, QStringLiteral("エディターの画面上にプログラムを表示した状態でアップロードしてください・・"));
        return;
    }
    // Never an old page in place of the one the author sees.
    if (!writePage())
        return;
    QStringList names {pageFileName()};
    names += requiredFileNames(m_document.project());
    QStringList missing;
    // Every file is checked before any transfer starts, so a partial set is never sent.
    for (const QString &file : std::as_const(names)) {
        if (!QFileInfo(AppFolderPath() + file).isFile())
            missing.append(file);
    }
    if (!missing.isEmpty()) {
        m_services.ShowStatusMessage(QStringLiteral("見つからないファイルがあるため送信しません: ") + missing.join(u'、'));
        return;
    }
    RemoteUrl site;
    RemoteLogin login;
    SshHostKeys hostKeys;
    // login holds the address of this local; it stays valid because run returns only when the
    // transfer is over.
    login.hostKeys = &hostKeys;
    // siteOf splits the server setting and directory into a site and credentials; false means the
    // server name cannot be read.
    if (!Inet::siteOf(m_driver->serverUrl(), directory, site, login.user, login.password)) {
        m_services.ShowStatusMessage(QStringLiteral("FTPサーバー名が正しくありません"));
        return;
    }
    // Besides disabling the buttons this starts m_busyFor, which delays the progress bar.
    setTransferButtons(false);
    // The window may close while the files go.
    const QPointer<frmUPLoad> self(this);
    BackgroundPublish::Outcome outcome;
    QString error;
    const bool sent = BackgroundPublish::run(
        site, login, AppFolderPath(), pageFileName(), names,
        [self](qint64 done, qint64 total) {
            if (self)
                self->showProgress(done, total);
        },
        outcome, &error);
    // After the window closed nothing of it may be touched, not even the buttons.
    if (!self)
        return;
    setTransferButtons(true);
    // A notice, not the status line: the listing's states that follow
    // would replace it.
    if (!sent) {
        m_services.dialogs().notice(this, QStringLiteral("すべて送信できませんでした（サーバーのページは元のままです）: ") + error);
        return;
    }
    // Listing "." again shows the files just sent in the server pane.
    m_driver->openDirectory(QStringLiteral("."));
    // The byte count is divided by 1000 with truncation: two files of 3,400 bytes in all read "2
    // 個のファイルを送りました（3KB）".
    m_services.dialogs().notice(this, outcome.sent == 0 ? QStringLiteral("サーバーのファイルはすべて最新です")
                                                        : QStringLiteral("%1 個のファイルを送りました（%2KB）")
                                                              .arg(outcome.sent)
                                                              .arg(outcome.bytes / 1000));
}

void frmUPLoad::setTransferButtons(bool enabled)
{
    Command1->setEnabled(enabled);
    cmdUp->setEnabled(enabled);
    cmdDown->setEnabled(enabled);
    cmdAll->setEnabled(enabled);
    if (enabled) {
        progress->hide();
        // An invalid timer makes showProgress ignore progress that arrives after the run ended.
        m_busyFor.invalidate();
    } else {
        m_busyFor.start();
    }
}

void frmUPLoad::showProgress(qint64 done, qint64 total)
{
    // For example, a report at 400 ms shows nothing and one at 1,200 ms brings up the bar. A total
    // of 0 or less gives a 0 to 0 range, which QProgressBar shows as a busy indicator.
    if (!m_busyFor.isValid() || m_busyFor.elapsed() < ProgressAfterMs)
        return;
    // Kilobytes keep large files inside the bar's int range.
    progress->setRange(0, total > 0 ? int(total / 1000) : 0);
    progress->setValue(int(done / 1000));
    progress->show();
}

void frmUPLoad::closeEvent(QCloseEvent *event)
{
    // The flag makes a second close event skip saving and closing the driver again.
    if (!m_closed) {
        m_closed = true;
        bool passwordSaved = true;
        QString error;
        QString keyringReason;
        // The store reports overall success, whether the password was kept and the reasons for any
        // failure through these outputs.
        const bool saved = FtpSettingsStore().save(m_document.ftpSettings(), ftpSettingsPath(), &passwordSaved, &error,
                                                   &keyringReason);
        m_driver->close();
        // After the closing's state texts, so that the author sees it.
        QStringList problems;
        if (!saved)
            problems << QStringLiteral("FTPの設定ファイルを保存できませんでした: ") + ftpSettingsPath() + QStringLiteral("（")
                            + error + QStringLiteral("）");
        // A password that was not kept matters only when there is a password.
        if (!passwordSaved && !m_document.ftpSettings().strFTPPassword.isEmpty())
            problems << FtpSettingsStore::passwordNotSavedMessage()
                            + (keyringReason.isEmpty() ? QString() : QStringLiteral("（") + keyringReason + QStringLiteral("）"));
        if (!problems.isEmpty())
            m_services.ShowStatusMessage(problems.join(QStringLiteral("　")));
    }
    // Always accepted: problems are reported but never stop the window from closing.
    event->accept();
}

bool frmUPLoad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Without a current item the key goes on to default handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && List1->currentItem()) {
            m_driver->openDirectory(List1->currentItem()->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

frmUPLoad *openUploadWindow(MascotDocument &document, EditorServices &services, Inet &inet,
                            std::function<QString()> editorText)
{
    // Looks the window up under the same key the constructor gives as its object name; an open
    // window is reused and the new arguments are dropped.
    if (auto *open = qobject_cast<frmUPLoad *>(services.settingWindows.find(QStringLiteral("frmUPLoad")))) {
        open->show();
        open->raise();
        return open;
    }
    // No parent, so the window is top-level and is freed by its delete-on-close attribute.
    auto *window = new frmUPLoad(document, services, inet, std::move(editorText));
    services.settingWindows.add(QStringLiteral("frmUPLoad"), window);
    window->show();
    return window;
}

#include "frm_ftp.h"

#include "updatesignature.h"
#include "updatesource.h"
#include "versionfile.h"

#include "common/appfolder.h"
#include "common/shell.h"
#include "transfer/ftpreplies.h"
#include "transfer/inet.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Unknown = QStringLiteral("????");

QString appFile(QStringView name)
{
    return AppFolderPath() + name.toString();
}

QString signatureFile()
{
    return appFile(frm_FTP::Download) + QStringLiteral(".sig");
}

// The private folders the checked builds are copied into ("." + name, so
// that they stay out of the author's sight).
const QString PrivatePrefix = QStringLiteral(".newfile-");

// Writes the checked bytes into a new folder only this user can enter and
// returns the program's path there. Anything put under the download's name
// afterwards is never what runs.
bool placePrivately(const QByteArray &build, QString &program, QString *error)
{
    QTemporaryDir folder(AppFolderPath() + PrivatePrefix + QStringLiteral("XXXXXX"));
    folder.setAutoRemove(false); // the installer reads it after we return
    QFile file(folder.filePath(QString::fromUtf16(frm_FTP::Download)));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(build) != build.size()
        || !file.flush()) {
        if (error)
            *error = QStringLiteral("ダウンロードしたファイルを準備できません");
        return false;
    }
    file.close();
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner)) {
        if (error)
            *error = QStringLiteral("ダウンロードしたファイルを実行可能にできません");
        return false;
    }
    program = file.fileName();
    return true;
}

QTimer *namedTimer(QObject *owner, const char *name, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

QLabel *namedLabel(QWidget *owner, const char *name, const QString &text)
{
    auto *label = new QLabel(text, owner);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The window's 32 by 32 picture: a download arrow.
QPixmap arrowPicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1e, 0x64, 0xc8));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QPainterPath arrow;
    arrow.moveTo(12, 6);
    arrow.lineTo(20, 6);
    arrow.lineTo(20, 15);
    arrow.lineTo(26, 15);
    arrow.lineTo(16, 26);
    arrow.lineTo(6, 15);
    arrow.lineTo(12, 15);
    arrow.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    return picture;
}

} // namespace

QString frm_FTP::stateText(int state)
{
    static const char16_t *const texts[] = {
        u"状態についての報告はありません",
        u"指定されたホスト コンピュータの IP アドレスを調べています",
        u"指定されたホスト コンピュータの IP アドレスを見つけました",
        u"ホスト コンピュータとの接続処理を行っています",
        u"指定したＷＷＷサーバーと正常に接続しました",
        u"ホスト コンピュータに要求を送信しています",
        u"要求を正常に送信しました",
        u"ＷＷＷサーバーからデータをダウンロードしています～",
        u"ＷＷＷサーバーからデータを正常にダウンロード中☆・・・",
        u"ホスト コンピュータとの接続を解除しています",
        u"ホスト コンピュータとの接続を正常に解除しました",
        u"コンピュータとの通信中にエラーが発生しました　暫くお待ち下さい・・",
        u"要求処理が完了し、すべてのデータが受信されました",
    };
    return state >= 0 && state < int(std::size(texts)) ? QString::fromUtf16(texts[state]) : QString();
}

frm_FTP::frm_FTP(Shell &shell, QWidget *parent)
    : QWidget(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("frm_FTP"));
    setWindowTitle(QStringLiteral("Pipora のバージョンアップ"));

    frmVerup = new QGroupBox(QStringLiteral("ファイル転送"), this);
    frmVerup->setObjectName(QStringLiteral("frmVerup"));

    Image1 = new QLabel(frmVerup);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(windowTitle());
    Image1->setPixmap(arrowPicture());
    Image1->setFixedSize(32, 32);

    // Three sentences, each pushed onto its own line by its run of
    // full-width blanks in a label about 31 letters wide.
    const QString blank = QStringLiteral("　");
    Label1 = namedLabel(frmVerup, "Label1",
                        QStringLiteral("開発ツールの圧縮データをダウンロードします。") + blank.repeated(12)
                            + QStringLiteral("ウインドウが開いたらＯＫを押してファイルを上書きして下さい。")
                            + blank.repeated(3) + QStringLiteral("その後、再起動ボタンを押す事で最新版に更新します。"));
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Label1->setFixedWidth(Label1->fontMetrics().horizontalAdvance(blank) * 31);

    Label2 = namedLabel(frmVerup, "Label2", QStringLiteral("FTP Command"));
    ftpCommand = namedLabel(frmVerup, "ftpCommand", QStringLiteral("FTP Commandを表示します・・・"));
    ftpCommand->setAccessibleName(Label2->text());
    ftpCommand->setFrameShape(QFrame::Box);
    ftpCommand->setAutoFillBackground(true);
    ftpCommand->setStyleSheet(QStringLiteral("background: white; color: black;"));
    ftpCommand->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2->setBuddy(ftpCommand);

    Label3 = namedLabel(frmVerup, "Label3", QString());
    Label5 = namedLabel(frmVerup, "Label5", QString());
    Label4 = namedLabel(frmVerup, "Label4", QString());
    Label6 = namedLabel(frmVerup, "Label6", QString());

    cmdSyuuryou = new QPushButton(QStringLiteral("再起動する"), this);
    cmdSyuuryou->setObjectName(QStringLiteral("cmdSyuuryou"));
    cmdSyuuryou->setAccessibleName(cmdSyuuryou->text());
    connect(cmdSyuuryou, &QPushButton::clicked, this, &frm_FTP::cmdSyuuryou_Click);

    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(Label1, 1);
    auto *versions = new QGridLayout;
    versions->addWidget(Label3, 0, 0);
    versions->addWidget(Label5, 0, 1);
    versions->addWidget(Label4, 1, 0);
    versions->addWidget(Label6, 1, 1);
    versions->setColumnStretch(1, 1);
    auto *inFrame = new QVBoxLayout(frmVerup);
    inFrame->addLayout(top);
    inFrame->addWidget(Label2);
    inFrame->addWidget(ftpCommand);
    inFrame->addLayout(versions);
    auto *whole = new QVBoxLayout(this);
    whole->addWidget(frmVerup);
    whole->addWidget(cmdSyuuryou, 0, Qt::AlignRight);

    Inet1 = new Inet(this);
    Inet1->setObjectName(QStringLiteral("Inet1"));
    connect(Inet1, &Inet::StateChanged, this, &frm_FTP::Inet1_StateChanged);

    Timer1 = namedTimer(this, "Timer1", 1000);
    Timer3 = namedTimer(this, "Timer3", 3000);
    tmr_Kousin = namedTimer(this, "tmr_Kousin", 2000);
    tmr_Ver = namedTimer(this, "tmr_Ver", 300);
    connect(Timer1, &QTimer::timeout, this, &frm_FTP::timer1Tick);
    connect(Timer3, &QTimer::timeout, this, &frm_FTP::timer3Tick);
    connect(tmr_Kousin, &QTimer::timeout, this, &frm_FTP::kousinTick);
    connect(tmr_Ver, &QTimer::timeout, this, &frm_FTP::verTick);

    load();
}

frm_FTP::~frm_FTP() = default;

void frm_FTP::load()
{
    resize(Twips::toPixelsX(6435), Twips::toPixelsY(3630));

    // A download left by an earlier run is never taken for this one's.
    QFile::remove(appFile(Download));
    QFile::remove(signatureFile());
    const QFileInfoList leftovers = QDir(AppFolderPath()).entryInfoList(
        {PrivatePrefix + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &leftover : leftovers) {
        if (leftover.isSymLink() || !leftover.isDir())
            QFile::remove(leftover.filePath());
        else
            QDir(leftover.filePath()).removeRecursively();
    }

    const QString editor = appFile(EditorProgram);
    const QString date = VersionFile::fileDateText(editor);
    Label3->setText(QStringLiteral("現行バージョン：") + VersionFile::fileVersionText(editor));
    Label5->setText(QStringLiteral("日時：") + (date.isEmpty() ? Unknown : date));
    Label4->setText(QStringLiteral("更新バージョン：????"));
    Label6->setText(QStringLiteral("日時：????"));

    Timer1->start();
}

void frm_FTP::timer1Tick()
{
    // The download waits inside this tick; later ticks find it running.
    if (m_downloading || m_ended)
        return;
    m_downloading = true;

    UpdateSource source;
    QString reason;
    const bool configured = isTrustedSettingsFile(updateSettingsPath(), &reason)
                            && readUpdateSource(updateSettingsPath(), source, &reason);
    m_publicKey = source.publicKey;
    const QString name = source.remoteName();
    const QString local = appFile(Download);
    ftpCommand->setText(QStringLiteral("GET ") + FtpReplies::quoteArgument(source.remotePath) + u' '
                        + FtpReplies::quoteArgument(QString::fromUtf16(Download)));

    // Into the build's folder, then its signature (quietly: a missing one
    // only means the build is not opened), then the build itself.
    bool going = configured;
    // A link put in the folder under a download's name would carry the
    // download (and its mark as a program) to the file it points to.
    for (const QString &target : {local, signatureFile()}) {
        if (going && QFileInfo(target).isSymLink()) {
            reason = QStringLiteral("リンクには書き込みません: ") + target;
            going = false;
        }
    }
    const QString folder = source.remoteFolder();
    if (going && !folder.isEmpty())
        going = runRequest(Step::ChangeFolder, source.url(), QStringLiteral("CD ") + folder, &reason);
    if (going && !m_ended) {
        QString quiet;
        (void)runRequest(Step::Signature, source.url(),
                         QStringLiteral("GET ") + FtpReplies::quoteArgument(name + QStringLiteral(".sig")) + u' '
                             + FtpReplies::quoteArgument(signatureFile()),
                         &quiet);
    }
    if (going && !m_ended)
        going = runRequest(Step::Archive, source.url(),
                           QStringLiteral("GET ") + FtpReplies::quoteArgument(name) + u' ' + FtpReplies::quoteArgument(local),
                           &reason);
    m_step = Step::Idle;
    // A request that cannot even start (no update source, a malformed
    // server name) fails as a communication error does.
    if (!going && !m_ended)
        fail(reason);

    Timer1->stop();
    m_downloading = false;
}

bool frm_FTP::runRequest(Step step, const QString &url, const QString &command, QString *error)
{
    m_step = step;
    if (!Inet1->Execute(url, command, error))
        return false;
    while (Inet1->StillExecuting() && !m_ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error)
        *error = Inet1->lastError();
    return Inet1->lastError().isEmpty() && !m_failed;
}

void frm_FTP::Inet1_StateChanged(int state)
{
    if (m_step == Step::Signature || m_ended || m_failed)
        return;
    if (state == Inet::Error) {
        fail(Inet1->lastError());
        return;
    }
    frmVerup->setTitle(stateText(state));
    if (state == Inet::Complete && m_step == Step::Archive)
        Timer3->start();
}

void frm_FTP::timer3Tick()
{
    openDownload();
    tmr_Kousin->start();
    Timer3->stop();
}

void frm_FTP::openDownload()
{
    // The bytes are read once: those checked are those run.
    QByteArray build;
    QString error;
    if (!UpdateSignature::readOwnFile(appFile(Download), build))
        error = QStringLiteral("ダウンロードしたファイルを読めません");
    else
        (void)UpdateSignature::verify(build, signatureFile(), m_publicKey, &error);
    if (!error.isEmpty()) {
        frmVerup->setTitle(QStringLiteral("署名を確認できないため、ダウンロードしたファイルは開きません（") + error
                           + QStringLiteral("）"));
        return;
    }
    QString program;
    if (!placePrivately(build, program, &error)) {
        frmVerup->setTitle(error);
        return;
    }
    // The build is a self-installing program: it runs in the application
    // folder, whose files it replaces.
    const int code = m_shell.open(program, AppFolderPath());
    if (code <= 32)
        frmVerup->setTitle(shellErrorMessage(code));
}

void frm_FTP::kousinTick()
{
    tmr_Ver->start();
    tmr_Kousin->stop();
}

void frm_FTP::verTick()
{
    // While the installer rewrites the file it may be missing or half
    // written: the labels say so and the refresh goes on.
    const QString editor = appFile(EditorProgram);
    const QString date = VersionFile::fileDateText(editor);
    Label4->setText(QStringLiteral("更新バージョン：") + VersionFile::fileVersionText(editor));
    Label6->setText(QStringLiteral("日時：") + (date.isEmpty() ? Unknown : date));
}

void frm_FTP::cmdSyuuryou_Click()
{
    startEditor();
    endProgram();
}

void frm_FTP::closeEvent(QCloseEvent *event)
{
    if (!m_ended) {
        startEditor();
        endProgram();
    }
    event->accept();
}

void frm_FTP::fail(const QString &reason)
{
    if (m_failed || m_ended)
        return;
    m_failed = true;
    const QString text = stateText(Inet::Error);
    frmVerup->setTitle(reason.isEmpty() ? text : text + QStringLiteral("（") + reason + QStringLiteral("）"));
    for (QTimer *timer : {Timer1, Timer3, tmr_Kousin, tmr_Ver})
        timer->stop();
    // The author is not left without an editor; the window stays to say why.
    startEditor();
}

void frm_FTP::startEditor()
{
    // The program ends whether or not the editor starts; it is started once.
    if (m_editorStarted)
        return;
    m_editorStarted = true;
    m_shell.open(QString::fromUtf16(EditorProgram), AppFolderPath());
}

void frm_FTP::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    for (QTimer *timer : {Timer1, Timer3, tmr_Kousin, tmr_Ver})
        timer->stop();
    Q_EMIT programEnds();
    close();
}

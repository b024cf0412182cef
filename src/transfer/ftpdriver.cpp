/*
 * Drives an Inet transfer component through the FTP window's actions: connect and list, enter a
 * folder, upload and download. Each action sends one command with send() and waits with
 * waitIdle(), which runs events until the component is idle. States arrive in onStateChanged,
 * which marks failure, shows status text and, on completion, reads the reply into the server list
 * or the current folder as m_replyMode says. Uploads, downloads and the folder query after a
 * listing are deferred to 20 ms timers that act only once the component is idle. beginAction
 * resets m_failed for each step; waitIdle reports it.
 */
#include "ftpdriver.h"

#include "ftpreplies.h"
#include "inet.h"

#include "project/ftpsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

constexpr int DeferredIntervalMs = 20;

const QString NothingSelected = QStringLiteral("ファイルが選択されてませんぜ・・");

} // namespace

// Indexed by the Inet state number; a number outside 0 to 12 gives an empty text.
QString FtpDriver::stateText(int state)
{
    static const std::array<const char *, 13> texts {
        "状態についての報告はありません",
        "指定されたホスト コンピュータの IP アドレスを調べています",
        "指定されたホスト コンピュータの IP アドレスを見つけました",
        "ホスト コンピュータとの接続処理を行っています",
        "指定したＷＷＷサーバーと正常に接続しました",
        "ホスト コンピュータに要求を送信しています",
        "要求を正常に送信しました",
        "データを転送しています～",
        "正常にデータ転送中・・・終了までしばらく時間がかかる時があります",
        "ホスト コンピュータとの接続を解除しています",
        "ホスト コンピュータとの接続を正常に解除しました",
        "通信中にエラーが発生しました・・ＦＴＰパスワードや、ダウンロードＵＲＬ設定等に間違いないか確認してください",
        "要求処理が完了し、すべてのデータが受信されました",
    };
    return state >= 0 && state < int(texts.size()) ? QString::fromUtf8(texts[size_t(state)]) : QString();
}

QString FtpDriver::failureText(const QString &reason)
{
    // The error state's text, followed by the component's reason in full-width parentheses when it
    // gave one.
    return reason.isEmpty() ? stateText(Inet::Error) : stateText(Inet::Error) + QStringLiteral("（") + reason + QStringLiteral("）");
}

bool FtpDriver::isProgramFileName(const QString &name)
{
    // A download that would bear one of these names is refused.
    static const QStringList names {QStringLiteral("KurumiFTP.ini"), QStringLiteral("FTP.mct"), QStringLiteral("Kurumi"),
                                    QStringLiteral("KurumiFTP")};
    // Compared without case: the folder may lie on a disk that ignores it.
    return names.contains(name, Qt::CaseInsensitive);
}

// An entry ending in "/" and the two dot entries count as folders; only these can be opened.
bool FtpDriver::isDirectoryEntry(const QString &entry)
{
    // Hidden files (".htaccess") begin with "." too, but are files.
    return entry.endsWith(u'/') || entry == u"." || entry == u"..";
}

FtpDriver::FtpDriver(Inet &inet, FtpSettings &settings, QObject *parent)
    : QObject(parent)
    , m_inet(inet)
    , m_settings(settings)
{
    // The three deferred actions share one interval; each timer keeps ticking until arm finds the
    // component idle.
    for (QTimer *timer : {&tmrGetFTPDir, &tmrFileUpLoad, &tmrFileDownLoad})
        timer->setInterval(DeferredIntervalMs);
    connect(&tmrGetFTPDir, &QTimer::timeout, this, [this] { arm(tmrGetFTPDir, &FtpDriver::currentDirectoryAction); });
    connect(&tmrFileUpLoad, &QTimer::timeout, this, [this] { arm(tmrFileUpLoad, &FtpDriver::uploadAction); });
    connect(&tmrFileDownLoad, &QTimer::timeout, this, [this] { arm(tmrFileDownLoad, &FtpDriver::downloadAction); });
    // Every state, including those that close() waits on, passes through onStateChanged.
    connect(&m_inet, &Inet::StateChanged, this, &FtpDriver::onStateChanged);
}

QString FtpDriver::serverUrl() const
{
    // Upload and download pass this URL again with their commands.
    return QStringLiteral("ftp://") + m_settings.strFTPAccount + u':' + m_settings.strFTPPassword + u'@' + m_settings.strFTPserver;
}

// A tick runs the action once the component is idle. The timer stops
// before the action, whose own wait keeps the component busy anyway.
void FtpDriver::arm(QTimer &timer, void (FtpDriver::*action)())
{
    // Still busy: the timer keeps running and tries again on its next tick.
    if (m_inet.StillExecuting())
        return;
    timer.stop();
    (this->*action)();
}

bool FtpDriver::send(const QString &command, const QString &url)
{
    QString error;
    // A command that cannot start is reported at once; one that starts reports its end through
    // state changes.
    if (m_inet.Execute(url, command, &error))
        return true;
    Q_EMIT message(error);
    return false;
}

bool FtpDriver::waitIdle()
{
    // WaitForMoreEvents sleeps until events come instead of spinning; true is returned only if no
    // error state came since beginAction.
    while (m_inet.StillExecuting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !m_failed;
}

void FtpDriver::beginAction()
{
    // Without this reset one failed command would make every later waitIdle fail.
    m_failed = false;
}

void FtpDriver::setButtonsEnabled(bool enabled)
{
    m_buttonsEnabled = enabled;
    Q_EMIT buttonsEnabledChanged(enabled);
}

void FtpDriver::setSelectedServerFile(const QString &name)
{
    m_selectedServerFile = name;
    Q_EMIT selectedServerFileChanged();
}

void FtpDriver::connectToServer()
{
    beginAction();
    setButtonsEnabled(false);
    // Replies read in this mode become the server list.
    m_replyMode = ReplyMode::Listing;
    m_inet.setURL(serverUrl());
    // A failed login lists nothing: the next request would only overwrite
    // the reason on the status line.
    bool connected = send(QStringLiteral("CD /")) && waitIdle();
    // An SFTP server's key seen for the first time: the author sees its
    // fingerprint and decides; with the key accepted the connection is
    // tried again.
    if (const QString key = m_inet.unknownHostKey(); !connected && !key.isEmpty() && confirmHostKey
        && confirmHostKey(m_settings.strFTPserver, key)) {
        m_inet.acceptHostKey(key);
        // Clears the failure of the rejected first try, or waitIdle would report the retry as
        // failed.
        beginAction();
        connected = send(QStringLiteral("CD /")) && waitIdle();
    }
    // The encryption notice is given once, after this connection's first folder query.
    m_reportSecurity = connected;
    // DIR is not waited for: its reply is read on completion, and the timer then asks for the
    // current folder once the component is idle.
    const bool listing = connected && send(QStringLiteral("DIR /"));
    setSelectedServerFile(QString());
    setButtonsEnabled(true);
    if (listing)
        tmrGetFTPDir.start();
}

void FtpDriver::currentDirectoryAction()
{
    // A failed listing leaves the folder text as it was and drops the pending notice.
    if (m_failed) {
        m_reportSecurity = false;
        return;
    }
    // The first reply line becomes m_currentDirectory and the mode returns to Listing, so later
    // lines go to the list.
    m_replyMode = ReplyMode::CurrentDirectory;
    if (!send(QStringLiteral("PWD")) || !waitIdle()) {
        // Back to Listing so that a later listing reply is not taken for the folder.
        m_replyMode = ReplyMode::Listing;
        m_reportSecurity = false;
        return;
    }
    Q_EMIT currentDirectoryChanged();
    if (m_reportSecurity && !m_inet.encrypted())
        Q_EMIT message(QStringLiteral("このサーバーは暗号化に対応していないため、パスワードとファイルは暗号化されずに送られます"));
    m_reportSecurity = false;
}

void FtpDriver::openDirectory(const QString &entry)
{
    if (!isDirectoryEntry(entry))
        return;
    beginAction();
    setSelectedServerFile(QString());
    setButtonsEnabled(false);
    if (!send(QStringLiteral("CD ") + entry) || !waitIdle()) {
        // The list stays as it was: the folder (or a link to a file) could
        // not be entered, and the status line says why.
        setButtonsEnabled(true);
        return;
    }
    // Cleared here as well as in readReply: an empty folder's listing has no line that would clear
    // it.
    m_serverList.clear();
    Q_EMIT serverListChanged();
    const bool listing = send(QStringLiteral("DIR"));
    setButtonsEnabled(true);
    if (listing)
        tmrGetFTPDir.start();
}

void FtpDriver::selectServerFile(const QString &entry)
{
    setSelectedServerFile(isDirectoryEntry(entry) ? QString() : entry);
}

void FtpDriver::upload(const QString &localPath)
{
    // Kept for the timer's action; a second upload before the tick replaces it.
    m_pendingUpload = localPath;
    tmrFileUpLoad.start();
}

void FtpDriver::uploadAction()
{
    beginAction();
    setButtonsEnabled(false);
    const QString name = QFileInfo(m_pendingUpload).fileName();
    // The file keeps its local name on the server; a fresh listing follows only a successful
    // upload.
    if (send(QStringLiteral("PUT ") + FtpReplies::quoteArgument(m_pendingUpload) + u' ' + FtpReplies::quoteArgument(name),
             serverUrl())
        && waitIdle())
        send(QStringLiteral("DIR"));
    setButtonsEnabled(true);
}

void FtpDriver::download(const QString &folder)
{
    if (m_selectedServerFile.isEmpty()) {
        Q_EMIT message(NothingSelected);
        return;
    }
    // A name from the server is outside input: it may only name a file of
    // the folder itself.
    if (!FtpReplies::isPlainFileName(m_selectedServerFile)) {
        Q_EMIT message(QStringLiteral("このファイル名ではダウンロードできません: ") + m_selectedServerFile);
        return;
    }
    if (isProgramFileName(m_selectedServerFile)) {
        Q_EMIT message(QStringLiteral("プログラムのファイルと同じ名前のため、ダウンロードできません: ") + m_selectedServerFile);
        return;
    }
    m_pendingDownloadFolder = folder;
    tmrFileDownLoad.start();
}

void FtpDriver::downloadAction()
{
    // The selection is read at the tick, not when download() was called.
    const QString name = m_selectedServerFile;
    const QString local = QDir(m_pendingDownloadFolder).filePath(name);
    beginAction();
    setButtonsEnabled(false);
    if (send(QStringLiteral("GET ") + FtpReplies::quoteArgument(name) + u' ' + FtpReplies::quoteArgument(local), serverUrl()))
        waitIdle();
    setButtonsEnabled(true);
    // Sent whether the command started, failed or succeeded.
    Q_EMIT downloadEnded();
}

void FtpDriver::close()
{
    // Pending actions are stopped first so none starts against a closing connection.
    for (QTimer *timer : {&tmrGetFTPDir, &tmrFileUpLoad, &tmrFileDownLoad})
        timer->stop();
    waitIdle();
    beginAction();
    // onStateChanged sets this on the Disconnected state, which the loop below waits for.
    m_disconnected = false;
    QString ignored;
    // The closing's last state may come after Execute returns (nothing was
    // open): a message shown after close() must not be overwritten by it.
    if (m_inet.Execute(QStringLiteral("CLOSE"), &ignored)) {
        while (!m_disconnected)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The cached list, folder and selection are cleared without signals.
    m_serverList.clear();
    m_currentDirectory.clear();
    m_selectedServerFile.clear();
}

void FtpDriver::abort()
{
    m_inet.abort();
}

void FtpDriver::onStateChanged(int state)
{
    if (state == Inet::Disconnected)
        m_disconnected = true;
    // The reply is read before the completion's state text is shown.
    if (state == Inet::Complete)
        readReply();
    // An error sets m_failed and shows its reason; later states are then not shown until the next
    // beginAction, so the reason stays on the status line.
    if (state == Inet::Error) {
        m_failed = true;
        Q_EMIT stateTextShown(failureText(m_inet.lastError()), false);
        return;
    }
    if (m_failed)
        return;
    Q_EMIT stateTextShown(stateText(state), state == Inet::ResponseReceived || state == Inet::Disconnected);
}

void FtpDriver::readReply()
{
    QString whole;
    // Gathered in chunks of 1024 until the component returns an empty one.
    for (QString piece = m_inet.GetChunk(1024); !piece.isEmpty(); piece = m_inet.GetChunk(1024))
        whole += piece;
    bool first = true;
    bool listChanged = false;
    // Lines end at CR LF; empty lines are dropped.
    for (const QString &line : whole.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (m_replyMode == ReplyMode::CurrentDirectory) {
            m_currentDirectory = line;
            m_replyMode = ReplyMode::Listing;
            continue;
        }
        // The list is replaced only when a reply has lines, so a reply with none leaves it as it
        // was.
        if (first)
            m_serverList.clear();
        first = false;
        m_serverList.append(line);
        listChanged = true;
    }
    if (listChanged)
        Q_EMIT serverListChanged();
}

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
    for (QTimer *timer : {&tmrGetFTPDir, &tmrFileUpLoad, &tmrFileDownLoad})
        timer->setInterval(DeferredIntervalMs);
    connect(&tmrGetFTPDir, &QTimer::timeout, this, [this] { arm(tmrGetFTPDir, &FtpDriver::currentDirectoryAction); });
    connect(&tmrFileUpLoad, &QTimer::timeout, this, [this] { arm(tmrFileUpLoad, &FtpDriver::uploadAction); });
    connect(&tmrFileDownLoad, &QTimer::timeout, this, [this] { arm(tmrFileDownLoad, &FtpDriver::downloadAction); });
    connect(&m_inet, &Inet::StateChanged, this, &FtpDriver::onStateChanged);
}

QString FtpDriver::serverUrl() const
{
    return QStringLiteral("ftp://") + m_settings.strFTPAccount + u':' + m_settings.strFTPPassword + u'@' + m_settings.strFTPserver;
}

// A tick runs the action once the component is idle. The timer stops
// before the action, whose own wait keeps the component busy anyway.
void FtpDriver::arm(QTimer &timer, void (FtpDriver::*action)())
{
    if (m_inet.StillExecuting())
        return;
    timer.stop();
    (this->*action)();
}

bool FtpDriver::send(const QString &command, const QString &url)
{
    QString error;
    if (m_inet.Execute(url, command, &error))
        return true;
    Q_EMIT message(error);
    return false;
}

void FtpDriver::waitIdle()
{
    while (m_inet.StillExecuting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    setButtonsEnabled(false);
    m_replyMode = ReplyMode::Listing;
    m_inet.setURL(serverUrl());
    bool sent = send(QStringLiteral("CD /"));
    waitIdle();
    if (const QString key = m_inet.unknownHostKey(); sent && !key.isEmpty() && confirmHostKey
        && confirmHostKey(m_settings.strFTPserver, key)) {
        m_inet.acceptHostKey(key);
        sent = send(QStringLiteral("CD /"));
        waitIdle();
    }
    // A refused server key (or another reason) is told before the listing
    // fails for the same reason.
    if (sent && !m_inet.lastError().isEmpty())
        Q_EMIT message(m_inet.lastError());
    m_reportSecurity = sent && m_inet.lastError().isEmpty();
    send(QStringLiteral("DIR /"));
    setSelectedServerFile(QString());
    setButtonsEnabled(true);
    tmrGetFTPDir.start();
}

void FtpDriver::currentDirectoryAction()
{
    m_replyMode = ReplyMode::CurrentDirectory;
    send(QStringLiteral("PWD"));
    waitIdle();
    Q_EMIT currentDirectoryChanged();
    if (m_reportSecurity && !m_inet.encrypted())
        Q_EMIT message(QStringLiteral("このサーバーは暗号化に対応していないため、パスワードとファイルは暗号化されずに送られます"));
    m_reportSecurity = false;
}

void FtpDriver::openDirectory(const QString &entry)
{
    if (!isDirectoryEntry(entry))
        return;
    setSelectedServerFile(QString());
    setButtonsEnabled(false);
    send(QStringLiteral("CD ") + entry);
    waitIdle();
    m_serverList.clear();
    Q_EMIT serverListChanged();
    send(QStringLiteral("DIR"));
    setButtonsEnabled(true);
    tmrGetFTPDir.start();
}

void FtpDriver::selectServerFile(const QString &entry)
{
    setSelectedServerFile(isDirectoryEntry(entry) ? QString() : entry);
}

void FtpDriver::upload(const QString &localPath)
{
    m_pendingUpload = localPath;
    tmrFileUpLoad.start();
}

void FtpDriver::uploadAction()
{
    setButtonsEnabled(false);
    const QString name = QFileInfo(m_pendingUpload).fileName();
    if (send(QStringLiteral("PUT ") + FtpReplies::quoteArgument(m_pendingUpload) + u' ' + FtpReplies::quoteArgument(name),
             serverUrl())) {
        waitIdle();
        send(QStringLiteral("DIR"));
    }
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
    m_pendingDownloadFolder = folder;
    tmrFileDownLoad.start();
}

void FtpDriver::downloadAction()
{
    const QString name = m_selectedServerFile;
    const QString local = QDir(m_pendingDownloadFolder).filePath(name);
    setButtonsEnabled(false);
    if (send(QStringLiteral("GET ") + FtpReplies::quoteArgument(name) + u' ' + FtpReplies::quoteArgument(local), serverUrl()))
        waitIdle();
    setButtonsEnabled(true);
    Q_EMIT downloadEnded();
}

void FtpDriver::close()
{
    for (QTimer *timer : {&tmrGetFTPDir, &tmrFileUpLoad, &tmrFileDownLoad})
        timer->stop();
    waitIdle();
    QString ignored;
    if (m_inet.Execute(QStringLiteral("CLOSE"), &ignored))
        waitIdle();
    m_serverList.clear();
    m_currentDirectory.clear();
    m_selectedServerFile.clear();
}

void FtpDriver::onStateChanged(int state)
{
    if (state == Inet::Complete)
        readReply();
    Q_EMIT stateTextShown(stateText(state), state == Inet::ResponseReceived || state == Inet::Disconnected);
}

void FtpDriver::readReply()
{
    QString whole;
    for (QString piece = m_inet.GetChunk(1024); !piece.isEmpty(); piece = m_inet.GetChunk(1024))
        whole += piece;
    bool first = true;
    bool listChanged = false;
    for (const QString &line : whole.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (m_replyMode == ReplyMode::CurrentDirectory) {
            m_currentDirectory = line;
            m_replyMode = ReplyMode::Listing;
            continue;
        }
        if (first)
            m_serverList.clear();
        first = false;
        m_serverList.append(line);
        listChanged = true;
    }
    if (listChanged)
        Q_EMIT serverListChanged();
}

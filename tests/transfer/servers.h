#pragma once

// Real peers for the transfer tests, started on 127.0.0.1 with a free port
// and a temporary folder, and stopped with the test.

#include "transfer/ftpdriver.h"
#include "transfer/inet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestServers {

// Starts a python program that prints its port first; 0 on failure.
inline int startPrintingPort(QProcess &process, const QStringList &arguments, const QRegularExpression &portLine)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(KURUMI_PYTHON), arguments);
    if (!process.waitForStarted(5000))
        return 0;
    QByteArray seen;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!process.waitForReadyRead(200) && process.state() != QProcess::Running) {
            qWarning("server ended: %s", process.readAllStandardError().constData());
            return 0;
        }
        seen += process.readAllStandardOutput();
        const auto match = portLine.match(QString::fromUtf8(seen));
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

// A port on which nothing listens: bound once by the kernel's choice, then
// released.
inline int closedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

inline void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(process.processId()), SIGCONT);
    process.kill();
    process.waitForFinished(5000);
}

// The account of the local server: its password holds "@" and ":", which
// must reach the server unchanged.
inline const QString Account = QStringLiteral("kurumi");
inline const QString Password = QStringLiteral("p@ss:w=rd@1");

struct FtpOptions
{
    QString certificate; // PEM with key: offer explicit TLS
    bool mlsd = true;
    int sendLimit = 0; // bytes per second, 0 for no limit
    int hugeListingMB = 0; // every listing this large (LIST only)
    bool endlessGreeting = false; // no FTP at all: a greeting that never ends
    bool hostilePwd = false; // PWD names "/a" CR "DELE victim"
};

// A self-signed certificate for 127.0.0.1 (with its key, PEM) at `path`,
// for a TLS server the test then trusts; false when openssl failed.
inline bool makeCertificate(const QString &path)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), path, QStringLiteral("-out"), path});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

class FtpServer
{
public:
    // The server named by KURUMI_TEST_FTP_URL when set, else a local one.
    explicit FtpServer(const FtpOptions &options = {}, bool allowExternal = true)
    {
        const QString external = qEnvironmentVariable("KURUMI_TEST_FTP_URL");
        if (allowExternal && !external.isEmpty()) {
            const QUrl url(external);
            m_account = url.userName();
            m_password = url.password();
            m_host = url.host() + (url.port() > 0 ? u':' + QString::number(url.port()) : QString());
            return;
        }
        m_root = std::make_unique<QTemporaryDir>();
        QStringList arguments {QStringLiteral(KURUMI_FTPSERVER_SCRIPT), QStringLiteral("--root"), m_root->path(),
                               QStringLiteral("--user"), Account, QStringLiteral("--password"), Password};
        if (!options.certificate.isEmpty())
            arguments << QStringLiteral("--cert") << options.certificate;
        if (!options.mlsd)
            arguments << QStringLiteral("--no-mlsd");
        if (options.sendLimit > 0)
            arguments << QStringLiteral("--send-limit") << QString::number(options.sendLimit);
        if (options.hugeListingMB > 0)
            arguments << QStringLiteral("--huge-listing") << QString::number(options.hugeListingMB);
        if (options.hostilePwd)
            arguments << QStringLiteral("--hostile-pwd");
        if (options.endlessGreeting)
            arguments << QStringLiteral("--endless-greeting");
        const int port = startPrintingPort(m_process, arguments, QRegularExpression(QStringLiteral("^(\\d+)")));
        m_account = Account;
        m_password = Password;
        m_host = QStringLiteral("127.0.0.1:") + QString::number(port);
        m_started = port > 0;
    }

    ~FtpServer() { stop(m_process); }

    bool ready() const { return !m_root || m_started; }
    // Whether the server's folder can be reached from the test (only for
    // the local server).
    bool local() const { return m_root != nullptr; }
    QString root() const { return m_root ? m_root->path() : QString(); }
    QProcess &process() { return m_process; }

    // "ftp://" + account + ":" + password + "@" + server, unescaped.
    QString url(const QString &password) const { return QStringLiteral("ftp://") + m_account + u':' + password + u'@' + m_host; }
    QString url() const { return url(m_password); }
    QString host() const { return m_host; }

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QProcess m_process;
    QString m_account;
    QString m_password;
    QString m_host;
    bool m_started = false;
};

// A TLS server under a certificate made for the test; the component
// trusts it only when given `certificate` as its CA file.
struct TlsFtpServer
{
    QTemporaryDir keys;
    QString certificate = keys.filePath(QStringLiteral("server.pem"));
    bool made = makeCertificate(certificate);
    FtpServer server {FtpOptions {certificate}, false};

    bool ready() const { return made && server.ready(); }
};

class HttpServer
{
public:
    HttpServer()
    {
        const int port = startPrintingPort(
            m_process,
            {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
             QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), m_root.path()},
            QRegularExpression(QStringLiteral("port (\\d+)")));
        m_base = QStringLiteral("http://127.0.0.1:") + QString::number(port) + u'/';
        m_started = port > 0;
    }
    ~HttpServer() { stop(m_process); }

    bool ready() const { return m_started; }
    QString root() const { return m_root.path(); }
    QString url(const QString &name) const { return m_base + name; }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    QString m_base;
    bool m_started = false;
};

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Waits, processing events, until the component is idle; false when it is
// still busy after the limit (a hung test ends instead of hanging).
inline bool waitIdle(Inet &inet, int limitMs = 20000)
{
    const QDeadlineTimer deadline(limitMs);
    while (inet.StillExecuting()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the driver's deferred actions and the replies run to their end.
inline void settle(Inet &inet, FtpDriver &driver)
{
    const QDeadlineTimer deadline(20000);
    while ((inet.StillExecuting() || driver.tmrGetFTPDir.isActive() || driver.tmrFileUpLoad.isActive()
            || driver.tmrFileDownLoad.isActive())
           && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// The whole reply of the completed request, read as the upload window does.
inline QString allChunks(Inet &inet)
{
    QString text;
    for (QString piece = inet.GetChunk(1024); !piece.isEmpty(); piece = inet.GetChunk(1024))
        text += piece;
    return text;
}

} // namespace TestServers

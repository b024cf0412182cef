/*
 * Starts real SSH and FTPS daemons as child processes for the transfer tests, each inside its own
 * temporary folder with freshly made keys and a written configuration. Each constructor prepares
 * folders and keys, writes a config, launches the daemon and waits through waitForPort until the
 * port accepts connections. ready() reports whether every step succeeded, and the destructor kills
 * the process through stop(). They rely on closedPort, writeFile and stop from servers.h, and
 * SshServer keeps its port across changeHostKey so a client's remembered host key stops matching.
 */
#pragma once

// An OpenSSH server (SFTP) and vsftpd with implicit TLS (FTPS), started by
// the tests on 127.0.0.1 with a free port, their keys, configuration and
// files in a temporary folder, and stopped with the test.

#include "servers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>

namespace TestServers {

// Runs a tool to its end within 20 seconds; a timeout, crash or nonzero exit logs the tool's
// stderr and gives false, and output is filled only on success.
inline bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// Waits until something accepts connections on the port.
inline bool waitForPort(int port, QProcess &server)
{
    // Probes every 50 ms for up to 10 seconds with a fresh socket each time; the loop also ends as
    // soon as the daemon is no longer running, so one that exits on a bad config fails at once
    // instead of waiting out the deadline.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && server.state() == QProcess::Running) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(port));
        const bool up = ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(s);
        if (up)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// sshd logging in the user who runs the tests by a key of the test's own
// home folder (HOME points at home()); its folder site() is what the
// uploads reach.
class SshServer
{
public:
    // Makes home/.ssh and site, the host key, then a client key pair with an empty passphrase (-N
    // with an empty argument) whose public half becomes the only authorized key, then starts sshd;
    // the && chain stops at the first failing step and leaves ready() false.
    SshServer()
    {
        const QString base = m_dir.path();
        QDir(base).mkpath(QStringLiteral("home/.ssh"));
        QDir(base).mkpath(QStringLiteral("site"));
        m_started = newHostKey()
                    && runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                                              QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                                              home() + QStringLiteral("/.ssh/id_ed25519")})
                    && QFile::copy(home() + QStringLiteral("/.ssh/id_ed25519.pub"), base + QStringLiteral("/authorized_keys"))
                    && start();
    }
    ~SshServer() { stop(m_process); }

    bool ready() const { return m_started; }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString site() const { return m_dir.filePath(QStringLiteral("site")); }
    QString knownHosts() const { return home() + QStringLiteral("/.ssh/known_hosts"); }
    int port() const { return m_port; }
    // The account of the process's real uid, which url() logs in as.
    static QString user() { return QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name); }
    // sftp://user@127.0.0.1:port/<site>
    QString url() const
    {
        return QStringLiteral("sftp://%1@127.0.0.1:%2%3").arg(user()).arg(m_port).arg(site());
    }
    // "SHA256:..." of the server's key, as ssh-keygen shows it.
    QString fingerprint() const
    {
        QByteArray out;
        runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-f"), hostKey() + QStringLiteral(".pub")},
                &out);
        // ssh-keygen -l prints bits, fingerprint, comment and type separated by spaces, so field 1
        // is the fingerprint; if the tool failed, out is empty and value(1) gives an empty string.
        return QString::fromLatin1(out.split(' ').value(1));
    }

    // The server comes back on the same port with another key.
    bool changeHostKey()
    {
        stop(m_process);
        QFile::remove(hostKey());
        QFile::remove(hostKey() + QStringLiteral(".pub"));
        return newHostKey() && start();
    }

private:
    QString hostKey() const { return m_dir.filePath(QStringLiteral("hostkey")); }

    bool newHostKey()
    {
        return runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                                      QStringLiteral("-N"), QString(), QStringLiteral("-f"), hostKey()});
    }

    bool start()
    {
        // As root, sshd needs its privilege-separation folder; without it this gives up early with
        // a hint.
        if (::getuid() == 0 && !QFileInfo(QStringLiteral("/run/sshd")).isDir()) {
            qWarning("sshd needs /run/sshd: run scripts/setup");
            return false;
        }
        // Only the first start picks a port; a restart keeps it.
        if (m_port == 0)
            m_port = closedPort();
        const QString config = m_dir.filePath(QStringLiteral("sshd_config"));
        // Loopback only, the test's host key and authorized_keys, no pid file, StrictModes no so
        // the temporary folder's ownership and modes don't block key login, public-key login only,
        // no PAM, SFTP served in-process, and only errors logged.
        writeFile(config, QStringLiteral("ListenAddress 127.0.0.1\nHostKey %1\nPidFile none\nAuthorizedKeysFile %2\n"
                                         "StrictModes no\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                                         "KbdInteractiveAuthentication no\nUsePAM no\nSubsystem sftp internal-sftp\n"
                                         "LogLevel ERROR\n")
                              .arg(hostKey(), m_dir.filePath(QStringLiteral("authorized_keys")))
                              .toUtf8());
        // The readiness probe's short connections would fill the output.
        m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("sshd.log")), QIODevice::Append);
        // -D keeps sshd in the foreground so this QProcess owns it and stop() can kill it; -e
        // sends its log to stderr, which goes to sshd.log.
        m_process.start(QStringLiteral("/usr/sbin/sshd"),
                        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config, QStringLiteral("-p"),
                         QString::number(m_port)});
        return m_process.waitForStarted(5000) && waitForPort(m_port, m_process);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_started = false;
};

// vsftpd with TLS from the first byte: anonymous logins may write into
// site() (the root itself stays read-only, as vsftpd's chroot wants), and
// the certificate caFile() is to be trusted for 127.0.0.1.
class FtpsServer
{
public:
    // Needs the system's ftp account and openssl; on any failure it returns early with m_started
    // still false.
    FtpsServer()
    {
        const QString base = m_dir.path();
        QDir(base).mkpath(QStringLiteral("empty"));
        QDir(base).mkpath(QStringLiteral("root/site"));
        // root is read and enter only for everyone, so it is not writable, while other accounts,
        // including the one vsftpd serves anonymous users as, can pass into it.
        QFile::setPermissions(base + QStringLiteral("/root"), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // Adding execute for group and others on the temporary folder lets those accounts reach
        // root without being able to list the folder itself.
        QFile::setPermissions(base, QFile::permissions(base) | QFileDevice::ExeOther | QFileDevice::ExeGroup);
        const passwd *ftp = ::getpwnam("ftp");
        // site is handed to the ftp account so anonymous uploads can write there; chown usually
        // needs privileges, and its failure leaves the server unstarted.
        if (!ftp || ::chown(QFile::encodeName(site()).constData(), ftp->pw_uid, ftp->pw_gid) != 0) {
            qWarning("vsftpd needs its \"ftp\" user (Debian's vsftpd package)");
            return;
        }
        if (!runTool(QStringLiteral("openssl"),
                     {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                      QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_dir.filePath(QStringLiteral("key.pem")),
                      QStringLiteral("-out"), caFile(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")}))
            return;
        // The port is chosen only once setup has succeeded.
        m_port = closedPort();
        const QString config = m_dir.filePath(QStringLiteral("vsftpd.conf"));
        writeFile(config, QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                                         "anonymous_enable=YES\nno_anon_password=YES\nanon_root=%2\nwrite_enable=YES\n"
                                         "anon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
                                         "anon_umask=022\nlocal_enable=NO\nssl_enable=YES\nimplicit_ssl=YES\n"
                                         "allow_anon_ssl=YES\nforce_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\n"
                                         "require_ssl_reuse=NO\nrsa_cert_file=%3\nrsa_private_key_file=%4\n"
                                         "seccomp_sandbox=NO\nsecure_chroot_dir=%5\npasv_address=127.0.0.1\n"
                                         "xferlog_enable=NO\n")
                              .arg(m_port)
                              .arg(base + QStringLiteral("/root"), caFile(), m_dir.filePath(QStringLiteral("key.pem")),
                                   base + QStringLiteral("/empty"))
                              .toUtf8());
        // background=NO keeps vsftpd attached, and its output goes straight to the test's own.
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("/usr/sbin/vsftpd"), {config});
        m_started = m_process.waitForStarted(5000) && waitForPort(m_port, m_process);
    }
    ~FtpsServer() { stop(m_process); }

    bool ready() const { return m_started; }
    QString site() const { return m_dir.filePath(QStringLiteral("root/site")); }
    QString caFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    static QString user() { return QStringLiteral("anonymous"); }
    QString url() const { return QStringLiteral("ftps://anonymous@127.0.0.1:%1/site").arg(m_port); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    bool m_started = false;
};

} // namespace TestServers

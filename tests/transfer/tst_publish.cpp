#include "secureservers.h"

#include "transfer/ftpreplies.h"
#include "transfer/backgroundpublish.h"
#include "transfer/inet.h"
#include "transfer/sshhostkeys.h"
#include "transfer/remoteurl.h"

#include <QDir>
#include <QDirIterator>
#include <QProcessEnvironment>
#include <QSignalSpy>

using namespace TestServers;

namespace {

// Points HOME at the server's test home for the test's own process: the
// SSH key and ~/.ssh/known_hosts are then the test's.
class HomeFor
{
public:
    explicit HomeFor(const QString &home)
        : m_old(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
    }
    ~HomeFor() { qputenv("HOME", m_old); }

private:
    QByteArray m_old;
};

// Runs a command on the window's component and waits for its end; true
// when it ended complete.
bool run(Inet &inet, const QString &url, const QString &command)
{
    QList<int> states;
    const auto connection = QObject::connect(&inet, &Inet::StateChanged, [&](int state) { states.append(state); });
    QString error;
    const bool started = inet.Execute(url, command, &error);
    EXPECT_TRUE(started) << error.toStdString();
    const bool idle = started && waitIdle(inet);
    QObject::disconnect(connection);
    return idle && !states.isEmpty() && states.last() == Inet::Complete;
}

// The upload window's component on servers named as URLs: browse into the
// site's folder, upload a file whose name holds a blank, list it, and the
// status says encrypted where it is.
TEST(SecureServers, WindowComponentUploadsAndLists)
{
    SshServer ssh;
    FtpsServer ftps;
    FtpServer ftp(FtpOptions {}, false);
    ASSERT_TRUE(ssh.ready());
    ASSERT_TRUE(ftps.ready());
    ASSERT_TRUE(ftp.ready());
    QTemporaryDir local;
    // Larger than one upload buffer, so that the data connection carries
    // many TLS records.
    QByteArray page = "<p>\xE3\x81\x8F\xE3\x82\x8B\xE3\x81\xBF</p>\n";
    while (page.size() < 3 * 1000 * 1000)
        page += page.left(1000) + QByteArray::number(page.size());
    writeFile(local.filePath(QStringLiteral("my page.htm")), page);
    HomeFor home(ssh.home());

    struct Case
    {
        const char *name;
        QString url;          // as the upload window builds it from its fields
        QString folder;       // entered before the upload ("" stays)
        QString site;         // where the file arrives
        bool encrypted;
    };
    const Case cases[] = {
        {"sftp", QStringLiteral("ftp://:@") + ssh.url(), QString(), ssh.site(), true},
        {"ftps", QStringLiteral("ftp://anonymous:guest@") + ftps.url().section(u'/', 0, 2).replace(QStringLiteral("anonymous@"), QString()),
         QStringLiteral("site"), ftps.site(), true},
        // A plain server named as a URL; the password holds "@" and ":".
        {"ftp", QStringLiteral("ftp://%1:%2@ftp://%3").arg(Account, Password, ftp.host()), QString(), ftp.root(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Inet inet;
        inet.setCaFile(ftps.caFile());
        inet.setStallLimit(15);
        inet.acceptHostKey(ssh.fingerprint());
        ASSERT_TRUE(run(inet, c.url, QStringLiteral("CD /"))) << inet.lastError().toStdString();
        if (!c.folder.isEmpty()) {
            ASSERT_TRUE(run(inet, c.url, QStringLiteral("CD ") + c.folder)) << inet.lastError().toStdString();
        }
        ASSERT_TRUE(run(inet, c.url, QStringLiteral("PUT ") + FtpReplies::quoteArgument(local.filePath(QStringLiteral("my page.htm")))
                                         + QStringLiteral(" \"my page.htm\"")))
            << inet.lastError().toStdString();
        EXPECT_EQ(readFile(QDir(c.site).filePath(QStringLiteral("my page.htm"))),
                  readFile(local.filePath(QStringLiteral("my page.htm"))));
        ASSERT_TRUE(run(inet, c.url, QStringLiteral("DIR")));
        EXPECT_TRUE(allChunks(inet).split(QStringLiteral("\r\n")).contains(QStringLiteral("my page.htm")));
        ASSERT_TRUE(run(inet, c.url, QStringLiteral("PWD")));
        EXPECT_EQ(allChunks(inet), (c.folder.isEmpty() ? QStringLiteral("/") : u'/' + c.folder) + QStringLiteral("\r\n"));
        EXPECT_EQ(inet.encrypted(), c.encrypted);
    }
}

// The window's component on an SFTP server: a server not yet known is
// refused with its fingerprint and nothing is written; once the author
// accepts that fingerprint it connects and the key is on file; a later
// connection passes without asking; a server whose key changed is refused
// with the reason, and the file keeps the old key.
TEST(SecureServers, SftpHostKeyKnownUnknownAndChanged)
{
    SshServer ssh;
    ASSERT_TRUE(ssh.ready());
    HomeFor home(ssh.home());
    const QString url = QStringLiteral("ftp://:@") + ssh.url();
    {
        Inet inet;
        EXPECT_FALSE(run(inet, url, QStringLiteral("CD /")));
        EXPECT_EQ(inet.unknownHostKey(), ssh.fingerprint());
        EXPECT_TRUE(inet.lastError().contains(ssh.fingerprint())) << inet.lastError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(ssh.knownHosts()));

        inet.acceptHostKey(inet.unknownHostKey());
        EXPECT_TRUE(run(inet, url, QStringLiteral("CD /"))) << inet.lastError().toStdString();
        EXPECT_TRUE(inet.unknownHostKey().isEmpty());
        EXPECT_TRUE(readFile(ssh.knownHosts()).startsWith(QStringLiteral("[127.0.0.1]:%1 ssh-ed25519 ").arg(ssh.port()).toUtf8()));
    }
    const QByteArray onFile = readFile(ssh.knownHosts());
    {
        Inet inet;
        EXPECT_TRUE(run(inet, url, QStringLiteral("DIR /"))) << inet.lastError().toStdString();
    }
    ASSERT_TRUE(ssh.changeHostKey());
    Inet inet;
    inet.acceptHostKey(ssh.fingerprint()); // accepting a new server never covers a changed one
    EXPECT_FALSE(run(inet, url, QStringLiteral("DIR /")));
    EXPECT_TRUE(inet.unknownHostKey().isEmpty());
    EXPECT_TRUE(inet.lastError().contains(QStringLiteral("違います"))) << inet.lastError().toStdString();
    EXPECT_EQ(readFile(ssh.knownHosts()), onFile);
}

// The upload window's "すべて送信": the page and the files it names, from
// the program's folder into the server folder the window shows (below the
// SFTP URL's folder; from the root over FTP), in the background; only
// those, and the second time nothing.
TEST(SecureServers, WindowSendsThePageAndItsFiles)
{
    SshServer ssh;
    FtpServer ftp(FtpOptions {}, false);
    ASSERT_TRUE(ssh.ready());
    ASSERT_TRUE(ftp.ready());
    HomeFor home(ssh.home());
    QTemporaryDir local;
    writeFile(local.filePath(QStringLiteral("mimi.htm")), "<img src=\"a.jpg\">");
    writeFile(local.filePath(QStringLiteral("a.jpg")), QByteArray(300000, 'a'));
    writeFile(local.filePath(QStringLiteral("FTP.mct")), "not for the server");
    const QStringList names {QStringLiteral("mimi.htm"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg")};

    struct Case
    {
        const char *name;
        QString url;
        QString site;
    };
    const Case cases[] = {
        {"sftp", QStringLiteral("ftp://:@") + ssh.url(), ssh.site()},
        {"ftp", ftp.url(), ftp.root()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(c.site).mkdir(QStringLiteral("www")));
        RemoteUrl site;
        RemoteLogin login;
        SshHostKeys keys;
        keys.acceptFingerprint(ssh.fingerprint());
        login.hostKeys = &keys;
        ASSERT_TRUE(Inet::siteOf(c.url, QStringLiteral("/www"), site, login.user, login.password));
        for (const int expected : {2, 0}) {
            BackgroundPublish::Outcome outcome;
            QString error;
            qint64 lastDone = 0;
            ASSERT_TRUE(BackgroundPublish::run(site, login, local.path(), QStringLiteral("mimi.htm"), names,
                                               [&](qint64 done, qint64) { lastDone = done; }, outcome, &error))
                << error.toStdString();
            EXPECT_EQ(outcome.sent, expected);
            EXPECT_LE(lastDone, outcome.bytes);
        }
        const QDir www(c.site + QStringLiteral("/www"));
        EXPECT_EQ(readFile(www.filePath(QStringLiteral("a.jpg"))), readFile(local.filePath(QStringLiteral("a.jpg"))));
        EXPECT_EQ(readFile(www.filePath(QStringLiteral("mimi.htm"))), readFile(local.filePath(QStringLiteral("mimi.htm"))));
        EXPECT_FALSE(www.exists(QStringLiteral("FTP.mct")));
    }
}

// The URLs the server box and kurumi-cli take, and those they refuse.
TEST(RemoteUrls, ReadsTheThreeSchemesAndRefusesTheRest)
{
    struct Case
    {
        const char *text;
        bool ok;
        RemoteUrl::Scheme scheme;
        const char *user;
        const char *host;
        int port;
        const char *path;
        const char *commandPath; // of "a.htm"
    };
    const Case cases[] = {
        {"sftp://mimi@example.jp/~/www", true, RemoteUrl::Sftp, "mimi", "example.jp", 22, "/~/www", "/~/www/a.htm"},
        {"ftps://example.jp", true, RemoteUrl::Ftps, "", "example.jp", 990, "/", "a.htm"},
        {"FTP://u%40x@[::1]:2121/public_html/", true, RemoteUrl::Ftp, "u@x", "::1", 2121, "/public_html/",
         "public_html/a.htm"},
        {"sftp://mimi:secret@example.jp/", false, {}, "", "", 0, "", ""},
        {"http://example.jp/", false, {}, "", "", 0, "", ""},
        {"sftp:///www", false, {}, "", "", 0, "", ""},
        {"ftp://example.jp/a?b", false, {}, "", "", 0, "", ""},
        {"ftp://example.jp/a%0D%0ADELE%20x", false, {}, "", "", 0, "", ""},
        {"ftp://example.jp/a\nb", false, {}, "", "", 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RemoteUrl url;
        QString error;
        ASSERT_EQ(RemoteUrl::parse(QString::fromUtf8(c.text), url, &error), c.ok)
            << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(url.scheme, c.scheme);
        EXPECT_EQ(url.user, QString::fromUtf8(c.user));
        EXPECT_EQ(url.host, QString::fromUtf8(c.host));
        EXPECT_EQ(url.effectivePort(), c.port);
        EXPECT_EQ(url.path, QString::fromUtf8(c.path));
        EXPECT_EQ(url.commandPath(QStringLiteral("a.htm")), QString::fromUtf8(c.commandPath));
    }
}

// kurumi-cli publish of the sample, as an author runs it.
class Publish : public ::testing::TestWithParam<const char *>
{
protected:
    SshServer ssh; // its home is the author's in every case
    std::unique_ptr<FtpsServer> ftps;
    std::unique_ptr<FtpServer> ftp;
    QTemporaryDir project;

    void SetUp() override
    {
        if (kind() == "ftps")
            ftps = std::make_unique<FtpsServer>();
        if (kind() == "ftp")
            ftp = std::make_unique<FtpServer>(FtpOptions {}, false);
        ASSERT_TRUE(ftps ? ftps->ready() : ftp ? ftp->ready() : ssh.ready());
        ASSERT_EQ(cli({QStringLiteral("sample"), QStringLiteral("-o"), mascot()}).exitCode, 0);
        for (const QFileInfo &file : QDir(QStringLiteral(KURUMI_SAMPLE_ASSETS)).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(file.filePath(), project.filePath(file.fileName())));
    }

    QByteArray kind() const { return GetParam(); }
    QString mascot() const { return project.filePath(QStringLiteral("sample.mct")); }
    QString url() const
    {
        return ftps ? ftps->url() : ftp ? QStringLiteral("ftp://%1@%2/").arg(Account, ftp->host()) : ssh.url();
    }
    QString site() const { return ftps ? ftps->site() : ftp ? ftp->root() : ssh.site(); }

    struct Result
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Result cli(const QStringList &arguments, const QStringList &extra = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), ssh.home());
        env.insert(QStringLiteral("KURUMI_PASSWORD"), ftp ? Password : ftps ? QStringLiteral("guest") : QString());
        if (ftps)
            env.insert(QStringLiteral("KURUMI_CA_FILE"), ftps->caFile());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(project.path());
        process.start(QStringLiteral(KURUMI_CLI_PATH), arguments + extra);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Result publish(const QStringList &extra = {}) const
    {
        return cli({QStringLiteral("publish"), mascot(), url(), QStringLiteral("--accept-new-host-key")}, extra);
    }

    // The site's files (name → bytes), the hidden ones included.
    QMap<QString, QByteArray> siteFiles() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(site(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(site()).relativeFilePath(path), readFile(path));
        }
        return files;
    }
};

// --dry-run lists and sends nothing; the publish sends the page and every
// file byte for byte with the list beside them; the second sends nothing;
// after one picture changes only that picture goes.
TEST_P(Publish, SendsWhatChangedOnly)
{
    const Result dry = publish({QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains(QStringLiteral("would send mascot.htm"))) << dry.out.toStdString();
    EXPECT_TRUE(dry.out.contains(QStringLiteral("would send Pipora.jpg")));
    EXPECT_TRUE(siteFiles().isEmpty());

    const Result first = publish();
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QMap<QString, QByteArray> sent = siteFiles();
    EXPECT_TRUE(sent.contains(QStringLiteral(".mascot.publish")));
    QStringList pictures;
    for (const QFileInfo &file : QDir(QStringLiteral(KURUMI_SAMPLE_ASSETS)).entryInfoList(QDir::Files)) {
        EXPECT_EQ(sent.value(file.fileName()), readFile(file.filePath())) << file.fileName().toStdString();
        pictures << file.fileName();
    }
    EXPECT_TRUE(sent.value(QStringLiteral("mascot.htm")).contains("Pipora.jpg"));
    EXPECT_EQ(sent.size(), pictures.size() + 2) << QStringList(sent.keys()).join(u' ').toStdString();

    const Result second = publish();
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains(QStringLiteral("send "))) << second.out.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("up to date")));
    EXPECT_EQ(siteFiles(), sent);

    // A picture grows past what vsftpd's TLS 1.3 uploads survive.
    QFile picture(project.filePath(QStringLiteral("Pipora.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::Append));
    for (int i = 0; i < 1000; ++i)
        picture.write(QByteArray(2000, char('a' + i % 26)));
    picture.close();
    const Result third = publish();
    EXPECT_EQ(third.exitCode, 0) << third.err.toStdString();
    // The page tells the download size, so it goes again too; no other picture does.
    for (const QString &name : std::as_const(pictures))
        EXPECT_EQ(third.out.contains(QStringLiteral("send ") + name + u' '), name == u"Pipora.jpg") << third.out.toStdString();
    EXPECT_EQ(siteFiles().value(QStringLiteral("Pipora.jpg")), readFile(picture.fileName()));
}

// A file that cannot be stored half-way (a folder holds its temporary
// name) fails the publish with the reason: the old page stays, no file
// took its real name, and the next publish after the obstacle is gone
// completes.
TEST_P(Publish, FailureHalfWayLeavesTheOldPage)
{
    writeFile(QDir(site()).filePath(QStringLiteral("mascot.htm")), "old page");
    ASSERT_TRUE(QDir(site()).mkdir(QStringLiteral(".orange.mid.kurumi-part")));
    if (ftps) {
        ASSERT_EQ(::chown(QFile::encodeName(QDir(site()).filePath(QStringLiteral(".orange.mid.kurumi-part"))).constData(),
                          ::getpwnam("ftp")->pw_uid, ::getpwnam("ftp")->pw_gid), 0);
    }

    const Result failed = publish();
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("orange.mid"))) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QStringLiteral("unchanged")));
    EXPECT_EQ(readFile(QDir(site()).filePath(QStringLiteral("mascot.htm"))), QByteArray("old page"));
    EXPECT_FALSE(QFileInfo::exists(QDir(site()).filePath(QStringLiteral("Pipora.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(site()).filePath(QStringLiteral(".mascot.publish"))));

    ASSERT_TRUE(QDir(site()).rmdir(QStringLiteral(".orange.mid.kurumi-part")));
    const Result again = publish();
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_NE(readFile(QDir(site()).filePath(QStringLiteral("mascot.htm"))), QByteArray("old page"));
    EXPECT_TRUE(QFileInfo::exists(QDir(site()).filePath(QStringLiteral("orange.mid"))));
}

INSTANTIATE_TEST_SUITE_P(Servers, Publish, ::testing::Values("sftp", "ftps", "ftp"));

class PublishSftp : public Publish
{
};

// Without --accept-new-host-key an unknown server is refused with its
// fingerprint and nothing is sent; a changed key is refused even with it.
// A password on the command line is never taken.
TEST_P(PublishSftp, RefusesUnknownAndChangedHostKeys)
{
    const QStringList plain {QStringLiteral("publish"), mascot(), url()};
    const Result unknown = cli(plain);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(ssh.fingerprint())) << unknown.err.toStdString();
    EXPECT_TRUE(siteFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ssh.knownHosts()));

    ASSERT_EQ(publish().exitCode, 0);
    ASSERT_TRUE(ssh.changeHostKey());
    writeFile(QDir(site()).filePath(QStringLiteral("mascot.htm")), "old page");
    const Result changed = publish();
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(changed.err.contains(QStringLiteral("違います"))) << changed.err.toStdString();
    EXPECT_EQ(readFile(QDir(site()).filePath(QStringLiteral("mascot.htm"))), QByteArray("old page"));

    const Result withPassword = cli({QStringLiteral("publish"), mascot(),
                                     QStringLiteral("sftp://%1:secret@127.0.0.1:%2/x").arg(SshServer::user()).arg(ssh.port())});
    EXPECT_EQ(withPassword.exitCode, 2);
    EXPECT_TRUE(withPassword.err.contains(QStringLiteral("KURUMI_PASSWORD"))) << withPassword.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, PublishSftp, ::testing::Values("sftp"));

} // namespace

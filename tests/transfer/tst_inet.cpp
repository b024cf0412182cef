#include "servers.h"
#include "testsupport.h"

#include "transfer/ftpreplies.h"
#include "transfer/inet.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace TestServers;

namespace {

// One component, the states it reported, and the application folder the
// downloads go to.
class Session : public ::testing::Test
{
protected:
    Inet inet;
    QList<int> states;
    QTemporaryDir local;

    void SetUp() override
    {
        QObject::connect(&inet, &Inet::StateChanged, [this](int state) { states.append(state); });
    }

    // Sends a command and waits for its end; true when it ended complete.
    bool run(const QString &command, const QString &url = QString())
    {
        states.clear();
        QString error;
        if (!inet.Execute(url, command, &error)) {
            ADD_FAILURE() << "refused: " << command.toStdString() << " " << error.toStdString();
            return false;
        }
        EXPECT_TRUE(inet.StillExecuting());
        if (!waitIdle(inet)) {
            ADD_FAILURE() << "still running: " << command.toStdString();
            return false;
        }
        return !states.isEmpty() && states.last() == Inet::Complete;
    }

    QStringList listing(const QString &command = QStringLiteral("DIR"))
    {
        if (!run(command))
            return {};
        // The server's order is kept; the checks compare in name order.
        QStringList entries = allChunks(inet).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    QString pwd() { return run(QStringLiteral("PWD")) ? allChunks(inet) : QString(); }

    QString localPath(const QString &name) const { return local.filePath(name); }

    static QString quoted(const QString &name) { return FtpReplies::quoteArgument(name); }

    bool put(const QString &name)
    {
        return run(QStringLiteral("PUT ") + quoted(localPath(name)) + u' ' + quoted(name));
    }
    bool get(const QString &name)
    {
        return run(QStringLiteral("GET ") + quoted(name) + u' ' + quoted(localPath(name)));
    }
};

// Browsing as the upload window does it: "CD /", "DIR /", "PWD", into a
// directory whose name holds a blank and back up by "..".
class Browsing : public Session, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Browsing, ListsChangesDirectoryAndGoesBackUp)
{
    FtpOptions options;
    options.mlsd = GetParam();
    FtpServer server(options, GetParam());
    ASSERT_TRUE(server.ready());
    inet.setURL(server.url());
    if (server.local()) {
        ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("my site/pictures")));
        writeFile(server.root() + QStringLiteral("/index page.htm"), "<html>");
        writeFile(server.root() + QStringLiteral("/my site/a.jpg"), "jpg");
    }

    ASSERT_TRUE(run(QStringLiteral("CD /")));
    const QList<int> full {1, 2, 3, 4, 5, 6, 7, 8, 12};
    EXPECT_EQ(states, full) << "the first request goes through every state in order";
    EXPECT_FALSE(inet.encrypted()) << "the plain server offers no TLS";
    const QStringList root = listing(QStringLiteral("DIR /"));
    EXPECT_EQ(pwd(), QStringLiteral("/\r\n"));
    if (!server.local())
        return;
    EXPECT_EQ(root, (QStringList {QStringLiteral("index page.htm"), QStringLiteral("my site/")}));

    ASSERT_TRUE(run(QStringLiteral("CD my site/")));
    EXPECT_EQ(pwd(), QStringLiteral("/my site\r\n"));
    EXPECT_EQ(listing(), (QStringList {QStringLiteral(".."), QStringLiteral("a.jpg"), QStringLiteral("pictures/")}));

    ASSERT_TRUE(run(QStringLiteral("CD ..")));
    EXPECT_EQ(pwd(), QStringLiteral("/\r\n"));
    EXPECT_EQ(listing(), root);

    // A directory that is not there fails and leaves the directory as it was.
    EXPECT_FALSE(run(QStringLiteral("CD nowhere")));
    EXPECT_EQ(states.last(), Inet::Error);
    EXPECT_EQ(pwd(), QStringLiteral("/\r\n"));
}

INSTANTIATE_TEST_SUITE_P(MlsdAndList, Browsing, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Mlsd" : "UnixList"; });

TEST_F(Session, AListingLongerThanOneChunkYieldsEveryEntryWhole)
{
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    QStringList names;
    for (int i = 0; i < 60; ++i) {
        names.append(QStringLiteral("picture number %1 of the mascot.jpg").arg(i, 2, 10, QChar(u'0')));
        writeFile(server.root() + u'/' + names.last(), "x");
    }
    inet.setURL(server.url());
    ASSERT_TRUE(run(QStringLiteral("CD /")));
    const QStringList entries = listing();
    EXPECT_GT(names.join(QStringLiteral("\r\n")).size(), 2048);
    EXPECT_EQ(entries, names);
}

TEST_F(Session, UploadsAndDownloadsNamesWithBlanksAndReplacesTheLocalFile)
{
    FtpServer server;
    ASSERT_TRUE(server.ready());
    inet.setURL(server.url());
    const QByteArray page = "<HTML><HEAD><TITLE>くるみ</TITLE>\r\n";
    QByteArray picture(300 * 1000, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    writeFile(localPath(QStringLiteral("my mascot.htm")), page);
    writeFile(localPath(QStringLiteral("mascot_warau.jpg")), picture);

    ASSERT_TRUE(run(QStringLiteral("CD /")));
    QSignalSpy progress(&inet, &Inet::progress);
    ASSERT_TRUE(put(QStringLiteral("my mascot.htm")));
    ASSERT_TRUE(put(QStringLiteral("mascot_warau.jpg")));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toLongLong(), picture.size());
    EXPECT_EQ(progress.last().at(1).toLongLong(), picture.size());
    if (server.local()) {
        EXPECT_EQ(readFile(server.root() + QStringLiteral("/my mascot.htm")), page);
        EXPECT_EQ(readFile(server.root() + QStringLiteral("/mascot_warau.jpg")), picture);
    }
    const QStringList entries = listing();
    EXPECT_TRUE(entries.contains(QStringLiteral("my mascot.htm")));
    EXPECT_EQ(entries.count(QStringLiteral("mascot_warau.jpg")), 1);

    // Both come back over older local copies, which they replace whole.
    writeFile(localPath(QStringLiteral("my mascot.htm")), "old page, longer than the new one ......................");
    writeFile(localPath(QStringLiteral("mascot_warau.jpg")), "old");
    ASSERT_TRUE(get(QStringLiteral("my mascot.htm")));
    ASSERT_TRUE(get(QStringLiteral("mascot_warau.jpg")));
    EXPECT_EQ(readFile(localPath(QStringLiteral("my mascot.htm"))), page);
    EXPECT_EQ(readFile(localPath(QStringLiteral("mascot_warau.jpg"))), picture);
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no partial file is left";
}

TEST_F(Session, TheClosingSaysGoodbyeAndTheNextRequestConnectsAgain)
{
    FtpServer server;
    ASSERT_TRUE(server.ready());
    inet.setURL(server.url());
    ASSERT_TRUE(run(QStringLiteral("CD /")));
    states.clear();
    ASSERT_TRUE(inet.Execute(QStringLiteral("CLOSE")));
    ASSERT_TRUE(waitIdle(inet));
    QCoreApplication::processEvents();
    EXPECT_EQ(states, (QList<int> {Inet::Disconnecting, Inet::Disconnected}));
    EXPECT_TRUE(run(QStringLiteral("DIR /")));

    // Closing what was never opened still reports the two states.
    Inet fresh;
    QSignalSpy spy(&fresh, &Inet::StateChanged);
    ASSERT_TRUE(fresh.Execute(server.url(), QStringLiteral("CLOSE")));
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.size(), 2);
}

TEST_F(Session, FailuresEndInStateElevenAndTheComponentIsFreeAgain)
{
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    struct Case
    {
        const char *what;
        QString url;
        const char *reason;
    };
    const QList<Case> cases {
        {"wrong password", server.url(QStringLiteral("wrong")), "ログイン"},
        {"password cut at its first @", server.url(QStringLiteral("p")), "ログイン"},
        {"refused port", QStringLiteral("ftp://kurumi:x@127.0.0.1:") + QString::number(closedPort()), "接続"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(run(QStringLiteral("CD /"), c.url));
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.last(), Inet::Error);
        EXPECT_FALSE(inet.StillExecuting());
        EXPECT_TRUE(inet.lastError().contains(QString::fromUtf8(c.reason))) << inet.lastError().toStdString();
        EXPECT_FALSE(inet.lastError().contains(QStringLiteral("p@ss")));
    }
    // And the right one works on the same component afterwards.
    EXPECT_TRUE(run(QStringLiteral("CD /"), server.url()));
}

TEST_F(Session, RefusesWhatCannotBeSentOrWouldWriteOutsideTheGivenName)
{
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    inet.setURL(server.url());
    const QStringList refused {
        QStringLiteral("GET ../evil ") + localPath(QStringLiteral("evil")),
        QStringLiteral("GET dir/evil ") + localPath(QStringLiteral("evil")),
        QStringLiteral("GET .. ..") ,
        QStringLiteral("GET ok ") + localPath(QStringLiteral("..")),
        QStringLiteral("CD a\r\nDELE b"),
        QStringLiteral("GET \"open"),
        QStringLiteral("MKD x"),
        QStringLiteral("PUT missing-file missing-file"),
    };
    for (const QString &command : refused) {
        QString error;
        EXPECT_FALSE(inet.Execute(command, &error)) << command.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(inet.StillExecuting());
    }
    EXPECT_FALSE(inet.Execute(QStringLiteral("ftp://nobody@"), QStringLiteral("CD /")));
    EXPECT_TRUE(QDir(local.path()).isEmpty());

    // A link in the target folder that leads out of it is never written
    // through (the file it points to would be replaced).
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("private.txt")), "mine");
    writeFile(server.root() + QStringLiteral("/page.htm"), "from the server");
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("private.txt")), localPath(QStringLiteral("page.htm"))));
    QString linkError;
    EXPECT_FALSE(inet.Execute(QStringLiteral("GET page.htm ") + localPath(QStringLiteral("page.htm")), &linkError));
    EXPECT_TRUE(linkError.contains(QStringLiteral("リンク"))) << linkError.toStdString();
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("private.txt"))), "mine");
    ASSERT_TRUE(QFile::remove(localPath(QStringLiteral("page.htm"))));

    // One request at a time.
    ASSERT_TRUE(inet.Execute(QStringLiteral("CD /")));
    QString error;
    EXPECT_FALSE(inet.Execute(QStringLiteral("DIR"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(waitIdle(inet));
}

// What a server can do to hold the window: a listing of many megabytes, a
// greeting that never ends (lines keep coming, so nothing stalls), and the
// author who gives up and presses "中止". Each ends the request in state 11
// with its own reason, and the component is free again.
TEST_F(Session, LimitsAndTheAbortEndARequestWithTheirReason)
{
    FtpOptions huge;
    huge.hugeListingMB = 20;
    FtpServer listing(huge, false);
    FtpOptions endless;
    endless.endlessGreeting = true;
    FtpServer greeting(endless, false);
    ASSERT_TRUE(listing.ready());
    ASSERT_TRUE(greeting.ready());
    inet.setRequestLimit(2);

    struct Case
    {
        const char *what;
        QString url;
        QString command;
        bool abortSoon;
        const char *reason;
    };
    const QList<Case> cases {
        {"listing over the cap", listing.url(), QStringLiteral("DIR /"), false, "16MB"},
        {"greeting that never ends", greeting.url(), QStringLiteral("CD /"), false, "時間内"},
        {"中止 while it runs", greeting.url(), QStringLiteral("CD /"), true, "中止"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.abortSoon)
            QTimer::singleShot(300, &inet, [this] { inet.abort(); });
        // The reason tells which of the limits ended the request (the stall
        // limit of a minute would say "応答がありません").
        EXPECT_FALSE(run(c.command, c.url));
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.last(), Inet::Error);
        EXPECT_TRUE(inet.lastError().contains(QString::fromUtf8(c.reason))) << inet.lastError().toStdString();
        EXPECT_TRUE(allChunks(inet).isEmpty());
    }
}

// A server that names its directory with a lone CR in it: the name is not
// taken, so it is never sent back as the start of a second command.
TEST_F(Session, ADirectoryWithAControlCharacterIsNotTaken)
{
    FtpOptions hostile;
    hostile.hostilePwd = true;
    FtpServer server(hostile, false);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("sub")));
    writeFile(server.root() + QStringLiteral("/victim"), "kept");
    inet.setURL(server.url());
    ASSERT_TRUE(run(QStringLiteral("CD /")));
    EXPECT_FALSE(pwd().contains(QStringLiteral("DELE")));
    EXPECT_TRUE(run(QStringLiteral("CD sub"))) << inet.lastError().toStdString();
    EXPECT_EQ(readFile(server.root() + QStringLiteral("/victim")), "kept");
}

// The server goes away in the middle of a download: killed (the connection
// drops) or frozen (nothing more arrives, the stall limit ends it). The old
// local file stays as it was, and no partial file is left.
class BrokenDownload : public Session, public ::testing::WithParamInterface<int>
{
};

TEST_P(BrokenDownload, LeavesTheOldLocalFileIntact)
{
    FtpOptions options;
    options.sendLimit = 100 * 1000;
    FtpServer server(options, false);
    ASSERT_TRUE(server.ready());
    writeFile(server.root() + QStringLiteral("/big.jpg"), QByteArray(2 * 1000 * 1000, 'n'));
    writeFile(localPath(QStringLiteral("big.jpg")), "old picture");
    inet.setURL(server.url());
    inet.setStallLimit(2);

    states.clear();
    ASSERT_TRUE(inet.Execute(QStringLiteral("GET big.jpg ") + localPath(QStringLiteral("big.jpg"))));
    QSignalSpy progress(&inet, &Inet::progress);
    const QDeadlineTimer someBytes(15000);
    while (inet.StillExecuting() && (progress.isEmpty() || progress.last().at(0).toLongLong() == 0)
           && !someBytes.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(inet.StillExecuting()) << "the download must still be running";
    ::kill(pid_t(server.process().processId()), GetParam());

    ASSERT_TRUE(waitIdle(inet, 20000));
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), Inet::Error);
    EXPECT_EQ(readFile(localPath(QStringLiteral("big.jpg"))), "old picture");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("big.jpg")});
}

INSTANTIATE_TEST_SUITE_P(KilledAndFrozen, BrokenDownload, ::testing::Values(SIGKILL, SIGSTOP),
                         [](const auto &info) { return info.param == SIGKILL ? "Killed" : "Frozen"; });

// Explicit TLS where the server offers it, its certificate checked.
class Tls : public Session
{
protected:
    QTemporaryDir keys;
    QString certificate = keys.filePath(QStringLiteral("server.pem"));

    void SetUp() override
    {
        Session::SetUp();
        ASSERT_TRUE(makeCertificate(certificate));
    }
};

TEST_F(Tls, IsUsedWhenOfferedAndTheCertificateIsChecked)
{
    FtpServer server(FtpOptions {certificate}, false);
    ASSERT_TRUE(server.ready());
    writeFile(server.root() + QStringLiteral("/page.htm"), "secret page");
    inet.setURL(server.url());

    // Not trusted: the request fails rather than going on in the clear.
    EXPECT_FALSE(run(QStringLiteral("CD /")));
    EXPECT_TRUE(inet.lastError().contains(QStringLiteral("証明書"))) << inet.lastError().toStdString();

    inet.setCaFile(certificate);
    ASSERT_TRUE(run(QStringLiteral("CD /")));
    EXPECT_TRUE(inet.encrypted());
    EXPECT_EQ(listing(QStringLiteral("DIR /")), QStringList {QStringLiteral("page.htm")}) << inet.lastError().toStdString();
    // A listing's data connection is no new session: still encrypted.
    EXPECT_TRUE(inet.encrypted());
    ASSERT_TRUE(get(QStringLiteral("page.htm")));
    EXPECT_EQ(readFile(localPath(QStringLiteral("page.htm"))), "secret page");
    EXPECT_TRUE(inet.encrypted());
}

} // namespace

// The help menu's reachability check: a listening port answers, a closed
// one does not, and an address without a host is refused without trying.
TEST(HostAnswers, ALoopbackListenerAnswersAndAClosedPortDoesNot)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    EXPECT_TRUE(Inet::hostAnswers(QUrl(QStringLiteral("https://127.0.0.1:%1/help").arg(port)), 2000));
    ::close(listener);
    EXPECT_FALSE(Inet::hostAnswers(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 2000));
    EXPECT_FALSE(Inet::hostAnswers(QUrl(QStringLiteral("file:///tmp/x")), 2000));
}

/*
 * Tests FtpDriver, as the upload window drives it, against the local scripted FTP server from
 * servers.h. The Driver fixture points the settings at that server, records every stateTextShown
 * text and message into lists, and seeds the server with a folder and a file whose names hold
 * spaces. Each test calls a driver action, then settle() so the driver's timers and the Inet
 * replies finish before anything is checked. The tests cover listing and moving between folders,
 * uploads and downloads, refused file names, one reason per failure, TLS trust, listed links and
 * closing.
 */
#include "servers.h"
#include "testsupport.h"

#include "project/ftpsettings.h"
#include "transfer/ftpdriver.h"
#include "transfer/inet.h"

#include <QDir>
#include <QSignalSpy>

using namespace TestServers;

namespace {

// The driver over a local server, as the upload window uses it: settings as
// typed, the application folder, and what reached the status line.
class Driver : public ::testing::Test
{
protected:
    // false keeps the local server even when KURUMI_TEST_FTP_URL is set, so root() can be seeded
    // and read.
    FtpServer server {FtpOptions {}, false};
    Inet inet;
    FtpSettings settings;
    // Declared after inet and settings, which it holds by reference, so both exist before it is
    // built.
    FtpDriver driver {inet, settings};
    QTemporaryDir appFolder;
    QStringList stateTexts;
    QStringList messages;

    void SetUp() override
    {
        ASSERT_TRUE(server.ready());
        settings.strFTPserver = server.host();
        settings.strFTPAccount = Account;
        settings.strFTPPassword = Password;
        QObject::connect(&driver, &FtpDriver::stateTextShown, [this](const QString &text, bool) { stateTexts.append(text); });
        QObject::connect(&driver, &FtpDriver::message, [this](const QString &text) { messages.append(text); });
        // Names with a space check that listing and transfer keep such names whole.
        ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("public html")));
        writeFile(server.root() + QStringLiteral("/on server.jpg"), "server picture");
    }

    // Lets the deferred actions and the replies run to their end.
    void settle() { TestServers::settle(inet, driver); }

    QStringList sortedList() const
    {
        QStringList list = driver.serverList();
        std::sort(list.begin(), list.end());
        return list;
    }
};

TEST_F(Driver, ConnectListsTheRootAndShowsTheCurrentDirectory)
{
    QSignalSpy buttons(&driver, &FtpDriver::buttonsEnabledChanged);
    driver.connectToServer();
    settle();
    EXPECT_EQ(sortedList(), (QStringList {QStringLiteral("on server.jpg"), QStringLiteral("public html/")}));
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/"));
    // At least two changes: the buttons go off while connecting, so the first emission is false,
    // and come back afterwards.
    ASSERT_GE(buttons.size(), 2);
    EXPECT_FALSE(buttons.first().at(0).toBool());
    EXPECT_TRUE(driver.buttonsEnabled());
    EXPECT_EQ(stateTexts.last(), FtpDriver::stateText(Inet::Complete));
    // This server offers no TLS, so the last message carries the unencrypted-session warning word.
    EXPECT_TRUE(messages.last().contains(QStringLiteral("暗号化"))) << "the plain server is named as such";

    // Into a directory, a plain file does nothing, ".." goes back.
    driver.openDirectory(QStringLiteral("public html/"));
    settle();
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/public html"));
    // An empty folder lists only the way back.
    EXPECT_EQ(driver.serverList(), QStringList {QStringLiteral("..")});
    // A plain file name leaves the current folder as it was.
    driver.openDirectory(QStringLiteral("on server.jpg"));
    settle();
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/public html"));
    driver.openDirectory(QStringLiteral(".."));
    settle();
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/"));
    EXPECT_EQ(sortedList().size(), 2);
}

TEST_F(Driver, UploadsTwiceAndDownloadsOverTheLocalFile)
{
    driver.connectToServer();
    settle();
    writeFile(appFolder.filePath(QStringLiteral("mascot.htm")), "<HTML>");
    driver.upload(appFolder.filePath(QStringLiteral("mascot.htm")));
    settle();
    // The second upload replaces the first, so the listing holds the name once.
    driver.upload(appFolder.filePath(QStringLiteral("mascot.htm")));
    settle();
    EXPECT_EQ(readFile(server.root() + QStringLiteral("/mascot.htm")), "<HTML>");
    EXPECT_EQ(driver.serverList().count(QStringLiteral("mascot.htm")), 1);

    QSignalSpy ended(&driver, &FtpDriver::downloadEnded);
    // An older local copy exists, and the download must overwrite it.
    writeFile(appFolder.filePath(QStringLiteral("on server.jpg")), "old local copy");
    driver.selectServerFile(QStringLiteral("on server.jpg"));
    driver.download(appFolder.path());
    settle();
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(readFile(appFolder.filePath(QStringLiteral("on server.jpg"))), "server picture");
    EXPECT_TRUE(driver.buttonsEnabled());
}

TEST_F(Driver, RefusesNothingSelectedAndNamesThatLeaveTheFolder)
{
    driver.connectToServer();
    settle();
    // Only the messages of the refused downloads below are counted.
    messages.clear();
    driver.download(appFolder.path());
    // Selecting a folder entry is ignored, so the next download also finds nothing selected.
    driver.selectServerFile(QStringLiteral("public html/"));
    EXPECT_EQ(driver.selectedServerFile(), QString());
    driver.download(appFolder.path());
    // One name climbs out with "..", the other names a subfolder; both are refused before any
    // transfer.
    for (const char *name : {"../outside.jpg", "a/b.jpg"}) {
        driver.selectServerFile(QString::fromUtf8(name));
        driver.download(appFolder.path());
    }
    settle();
    // Four refusals, four messages: two for no selection and one naming each bad path.
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], QStringLiteral("ファイルが選択されてませんぜ・・"));
    EXPECT_EQ(messages[1], QStringLiteral("ファイルが選択されてませんぜ・・"));
    EXPECT_TRUE(messages[2].contains(QStringLiteral("../outside.jpg")));
    EXPECT_FALSE(driver.tmrFileDownLoad.isActive());
    EXPECT_TRUE(QDir(appFolder.path()).isEmpty());
    // "../outside.jpg" would have landed in appFolder's parent.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(appFolder.path()).dir().filePath(QStringLiteral("outside.jpg"))));
}

TEST_F(Driver, WrongSettingsShowStateElevenAndTheButtonsComeBack)
{
    settings.strFTPPassword = QStringLiteral("wrong");
    driver.connectToServer();
    settle();
    EXPECT_TRUE(stateTexts.last().startsWith(FtpDriver::stateText(Inet::Error)));
    EXPECT_TRUE(driver.serverList().isEmpty());
    EXPECT_TRUE(driver.buttonsEnabled());

    // An empty server name is a second failure path that must also bring the buttons back.
    settings.strFTPserver.clear();
    driver.connectToServer();
    settle();
    EXPECT_TRUE(driver.serverList().isEmpty());
    EXPECT_TRUE(driver.buttonsEnabled());
}

// Each kind of failure shows its own reason after the state-11 text, and
// the reason stays: nothing the action would have sent next overwrites it.
TEST_F(Driver, EachFailureShowsItsReasonAndKeepsIt)
{
    TlsFtpServer tls;
    ASSERT_TRUE(tls.ready());
    struct Case
    {
        const char *what;
        QString host;
        QString password;
        const char *reason;
    };
    // Three failures at different stages: login, TCP connect to a port nothing listens on, and
    // TLS, where inet has no CA file, so the self-signed certificate is refused.
    const QList<Case> cases {
        {"wrong password", server.host(), QStringLiteral("wrong"), "パスワード"},
        {"refused port", QStringLiteral("127.0.0.1:") + QString::number(closedPort()), Password, "接続できません"},
        {"untrusted certificate", tls.server.host(), Password, "証明書"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings.strFTPserver = c.host;
        settings.strFTPPassword = c.password;
        stateTexts.clear();
        driver.connectToServer();
        settle();
        ASSERT_FALSE(stateTexts.isEmpty());
        EXPECT_TRUE(stateTexts.last().startsWith(FtpDriver::stateText(Inet::Error)));
        EXPECT_TRUE(stateTexts.last().contains(QString::fromUtf8(c.reason))) << stateTexts.last().toStdString();
        // Exactly one state-11 text per attempt: nothing later repeats or replaces the failure.
        EXPECT_EQ(stateTexts.filter(FtpDriver::stateText(Inet::Error)).size(), 1) << "one request, one failure";
        EXPECT_TRUE(driver.buttonsEnabled());
    }

    // The server goes away in the middle of a download.
    settings.strFTPserver = server.host();
    settings.strFTPPassword = Password;
    driver.connectToServer();
    settle();
    driver.selectServerFile(QStringLiteral("on server.jpg"));
    // The server dies after the listing and selection, so the download meets a dead connection;
    // the reason follows the error text inside a full-width parenthesis.
    server.process().kill();
    server.process().waitForFinished(5000);
    stateTexts.clear();
    driver.download(appFolder.path());
    settle();
    ASSERT_FALSE(stateTexts.isEmpty());
    EXPECT_TRUE(stateTexts.last().startsWith(FtpDriver::stateText(Inet::Error) + QStringLiteral("（"))) << stateTexts.last().toStdString();
}

// A server whose certificate the test trusts: its session is encrypted, and
// no "not encrypted" warning comes after the listing's data connection.
TEST_F(Driver, ATrustedTlsServerGivesNoWarning)
{
    TlsFtpServer tls;
    ASSERT_TRUE(tls.ready());
    // Trusting the test's certificate lets TLS succeed; the second run checks that reconnecting on
    // the same Inet stays encrypted and quiet.
    inet.setCaFile(tls.certificate);
    settings.strFTPserver = tls.server.host();
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        driver.connectToServer();
        settle();
        EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/"));
        EXPECT_TRUE(inet.encrypted());
        EXPECT_TRUE(messages.filter(QStringLiteral("暗号化")).isEmpty()) << messages.join(u'\n').toStdString();
    }
}

// The shared host's layout as vsftpd lists it: "public_html -> www", a
// link, which opens as the folder it leads to.
TEST(DriverLinks, AListedLinkOpensAsAFolder)
{
    // Without MLSD the server sends LIST lines, where a symbolic link appears as "name -> target",
    // which the driver must list with a trailing slash.
    FtpOptions listOnly;
    listOnly.mlsd = false;
    FtpServer server(listOnly, false);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("www")));
    writeFile(server.root() + QStringLiteral("/www/index.htm"), "home");
    // The relative target "www" keeps the link inside the server's root.
    ASSERT_TRUE(QFile::link(QStringLiteral("www"), server.root() + QStringLiteral("/public_html")));
    Inet inet;
    FtpSettings settings;
    settings.strFTPserver = server.host();
    settings.strFTPAccount = Account;
    settings.strFTPPassword = Password;
    FtpDriver driver(inet, settings);
    driver.connectToServer();
    TestServers::settle(inet, driver);
    ASSERT_TRUE(driver.serverList().contains(QStringLiteral("public_html/"))) << driver.serverList().join(u' ').toStdString();
    driver.openDirectory(QStringLiteral("public_html/"));
    TestServers::settle(inet, driver);
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/public_html"));
    EXPECT_EQ(driver.serverList(), (QStringList {QStringLiteral(".."), QStringLiteral("index.htm")}));
}

// A download may not replace the program's own files, nor write through a
// link that leads out of the folder.
TEST_F(Driver, RefusesProgramFileNamesAndLinksOutOfTheFolder)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("private.txt")), "mine");
    // A link in the app folder points at a file elsewhere, and downloading a file of that name
    // must not write through it.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("private.txt")), appFolder.filePath(QStringLiteral("on server.jpg"))));
    // Program file names and the linked name are each refused, and each message names the file.
    const QStringList names {QStringLiteral("KurumiFTP.ini"), QStringLiteral("FTP.mct"), QStringLiteral("Kurumi"),
                             QStringLiteral("KurumiFTP"), QStringLiteral("on server.jpg")};
    for (const QString &name : names)
        writeFile(server.root() + u'/' + name, "from the server");
    driver.connectToServer();
    settle();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        driver.selectServerFile(name);
        driver.download(appFolder.path());
        settle();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(name)) << messages.last().toStdString();
    }
    // Only the link remains in the app folder, and nothing was downloaded.
    EXPECT_EQ(QDir(appFolder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList {QStringLiteral("on server.jpg")});
    // The link's target keeps its contents.
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("private.txt"))), "mine");
}

TEST_F(Driver, ClosingSaysGoodbye)
{
    driver.connectToServer();
    settle();
    stateTexts.clear();
    driver.close();
    // One event pass suffices: close emits both states right away, and the listing is cleared.
    QCoreApplication::processEvents();
    EXPECT_EQ(stateTexts, (QStringList {FtpDriver::stateText(Inet::Disconnecting), FtpDriver::stateText(Inet::Disconnected)}));
    EXPECT_TRUE(driver.serverList().isEmpty());
}

} // namespace

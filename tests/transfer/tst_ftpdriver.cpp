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
    FtpServer server {FtpOptions {}, false};
    Inet inet;
    FtpSettings settings;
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
    ASSERT_GE(buttons.size(), 2);
    EXPECT_FALSE(buttons.first().at(0).toBool());
    EXPECT_TRUE(driver.buttonsEnabled());
    EXPECT_EQ(stateTexts.last(), FtpDriver::stateText(Inet::Complete));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("暗号化"))) << "the plain server is named as such";

    // Into a directory, a plain file does nothing, ".." goes back.
    driver.openDirectory(QStringLiteral("public html/"));
    settle();
    EXPECT_EQ(driver.currentDirectory(), QStringLiteral("/public html"));
    EXPECT_EQ(driver.serverList(), QStringList {QStringLiteral("..")});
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
    driver.upload(appFolder.filePath(QStringLiteral("mascot.htm")));
    settle();
    EXPECT_EQ(readFile(server.root() + QStringLiteral("/mascot.htm")), "<HTML>");
    EXPECT_EQ(driver.serverList().count(QStringLiteral("mascot.htm")), 1);

    QSignalSpy ended(&driver, &FtpDriver::downloadEnded);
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
    messages.clear();
    driver.download(appFolder.path());
    driver.selectServerFile(QStringLiteral("public html/"));
    EXPECT_EQ(driver.selectedServerFile(), QString());
    driver.download(appFolder.path());
    for (const char *name : {"../outside.jpg", "a/b.jpg"}) {
        driver.selectServerFile(QString::fromUtf8(name));
        driver.download(appFolder.path());
    }
    settle();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], QStringLiteral("ファイルが選択されてませんぜ・・"));
    EXPECT_EQ(messages[1], QStringLiteral("ファイルが選択されてませんぜ・・"));
    EXPECT_TRUE(messages[2].contains(QStringLiteral("../outside.jpg")));
    EXPECT_FALSE(driver.tmrFileDownLoad.isActive());
    EXPECT_TRUE(QDir(appFolder.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(appFolder.path()).dir().filePath(QStringLiteral("outside.jpg"))));
}

TEST_F(Driver, WrongSettingsShowStateElevenAndTheButtonsComeBack)
{
    settings.strFTPPassword = QStringLiteral("wrong");
    driver.connectToServer();
    settle();
    EXPECT_TRUE(stateTexts.contains(FtpDriver::stateText(Inet::Error)));
    EXPECT_TRUE(driver.serverList().isEmpty());
    EXPECT_TRUE(driver.buttonsEnabled());

    settings.strFTPserver.clear();
    driver.connectToServer();
    settle();
    EXPECT_TRUE(driver.serverList().isEmpty());
    EXPECT_TRUE(driver.buttonsEnabled());
}

TEST_F(Driver, ClosingSaysGoodbye)
{
    driver.connectToServer();
    settle();
    stateTexts.clear();
    driver.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(stateTexts, (QStringList {FtpDriver::stateText(Inet::Disconnecting), FtpDriver::stateText(Inet::Disconnected)}));
    EXPECT_TRUE(driver.serverList().isEmpty());
}

} // namespace

// Runs twice: inside a D-Bus session with an unlocked keyring
// (KURUMI_EXPECT_KEYRING=1, see run-with-keyring.sh) and with no session bus
// at all (KURUMI_EXPECT_KEYRING=0).

#include "servers.h"
#include "testsupport.h"

#include "project/cp932.h"
#include "project/ftpsettings.h"
#include "transfer/ftpsettingsstore.h"
#include "transfer/passwordstore.h"

#include <QDirIterator>

using namespace TestServers;

namespace {

const QString Secret = QStringLiteral("p@ss:w=rd@くるみ");

bool keyringExpected()
{
    return qEnvironmentVariable("KURUMI_EXPECT_KEYRING") == u"1";
}

// Every file below the folder that holds the secret, in either encoding.
QStringList filesHolding(const QString &folder, const QString &secret)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(u"/keyrings/"))
            continue; // the keyring's own store
        const QByteArray bytes = readFile(path);
        if (bytes.contains(secret.toUtf8()) || bytes.contains(Cp932::encode(secret)))
            found.append(path);
    }
    return found;
}

FtpSettings filled()
{
    FtpSettings settings;
    settings.strFTPserver = QStringLiteral("ftp.example.com");
    settings.strFTPAccount = QStringLiteral("kurumi");
    settings.strFTPPassword = Secret;
    settings.strFTPMascotName = QStringLiteral("mascot");
    return settings;
}

TEST(FtpSettingsStore, KeepsThePasswordInTheKeyringOrOnlyInMemory)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FTP.mct"));
    const FtpSettingsStore store;

    FtpSettings settings = filled();
    bool saved = true;
    QString reason;
    ASSERT_TRUE(store.save(settings, path, &saved, nullptr, &reason));
    EXPECT_EQ(saved, keyringExpected());
    // Without a keyring the author is told why, not only that.
    EXPECT_EQ(reason.isEmpty(), keyringExpected()) << reason.toStdString();
    EXPECT_TRUE(readFile(path).contains("strFTPPassword=\r\n"));

    // The next start: a new editor reads the file and, with a keyring, the
    // password.
    FtpSettings restarted;
    reason.clear();
    ASSERT_TRUE(store.load(restarted, path, &reason));
    EXPECT_EQ(reason.isEmpty(), keyringExpected()) << reason.toStdString();
    EXPECT_EQ(restarted.strFTPserver, settings.strFTPserver);
    EXPECT_EQ(restarted.strFTPPassword, keyringExpected() ? Secret : QString());

    // Within one run the password typed stays, keyring or not, when the
    // window reads the file again.
    ASSERT_TRUE(store.load(settings, path));
    EXPECT_EQ(settings.strFTPPassword, Secret);

    EXPECT_EQ(filesHolding(folder.path(), Secret), QStringList());
    EXPECT_EQ(filesHolding(QDir::homePath(), Secret), QStringList());
}

TEST(FtpSettingsStore, MovesAnOldClearPasswordOutOfTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FTP.mct"));
    writeFile(path, "[FTPData]\r\nstrFTPserver=ftp.example.com\r\nstrFTPPassword=old=pw\r\n\r\n");
    const FtpSettingsStore store;

    FtpSettings settings;
    ASSERT_TRUE(store.load(settings, path));
    EXPECT_EQ(settings.strFTPPassword, QStringLiteral("old=pw"));
    bool saved = false;
    ASSERT_TRUE(store.save(settings, path, &saved));
    EXPECT_FALSE(readFile(path).contains("old=pw"));

    FtpSettings restarted;
    ASSERT_TRUE(store.load(restarted, path));
    EXPECT_EQ(restarted.strFTPPassword, keyringExpected() ? QStringLiteral("old=pw") : QString());

    // An emptied password leaves no entry behind.
    settings.strFTPPassword.clear();
    ASSERT_TRUE(store.save(settings, path));
    FtpSettings cleared;
    ASSERT_TRUE(store.load(cleared, path));
    EXPECT_EQ(cleared.strFTPPassword, QString());
}

// The store opens its module from the program's own folder once per
// process, so a copy of this test in a folder without the module runs the
// case below again: every call fails with the reason, nothing crashes.
TEST(PasswordStore, FailsWithTheReasonWithoutItsModule)
{
    const QString module = QStringLiteral(KURUMI_KEYRING_MODULE);
    if (QDir(QCoreApplication::applicationDirPath()).exists(module)) {
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("tst_keyring"));
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, {QStringLiteral("--gtest_filter=PasswordStore.FailsWithTheReasonWithoutItsModule")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const PasswordStore store;
    const QString reason = QStringLiteral("キーリングのモジュール(%1/%2)を読み込めません: ")
                               .arg(QCoreApplication::applicationDirPath(), module);
    QString secret = QStringLiteral("typed");
    QString error;
    EXPECT_FALSE(store.read(QStringLiteral("FTP.mct:x"), secret, &error));
    EXPECT_TRUE(error.startsWith(reason)) << error.toStdString();
    for (const QString &written : {Secret, QString()}) { // a store, a removal
        error.clear();
        EXPECT_FALSE(store.write(QStringLiteral("FTP.mct:x"), written, &error));
        EXPECT_TRUE(error.startsWith(reason)) << error.toStdString();
    }
}

} // namespace

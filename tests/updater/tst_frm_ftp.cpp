// The update window against a local FTP server that serves a signed build:
// a small installer script that replaces a stand-in editor program file
// with a newer one. Timers are driven by calling their tick handlers.

#include "updater/frm_ftp.h"
#include "updater/updatesource.h"

#include "common/appfolder.h"
#include "common/singleinstance.h"
#include "fakes.h"
#include "transfer/inet.h"
#include "transfer/servers.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sodium.h>

#include <functional>
#include <memory>

using namespace TestServers;

namespace {

const QString Current = QStringLiteral("現行バージョン：");
const QString Updated = QStringLiteral("更新バージョン：");
const QString NoVersion = QStringLiteral("バージョンを取得できません。");
const QString RemotePath = QStringLiteral("/pub/kurumi/KurumiSetup.run");

QByteArray editorProgram(const char *version)
{
    return QByteArray("stand-in editor\0", 16) + "KURUMI_VERSION=" + version + '\0';
}

// The installer: run in the application folder, it puts a newer editor in
// place of the old one, as the real build's installer does.
const QByteArray Installer = "#!/bin/sh\n"
                             "printf 'new editor\\000KURUMI_VERSION=0.4000.0.4\\000' > Kurumi.part && mv Kurumi.part Kurumi\n";

struct KeyPair
{
    unsigned char pub[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    KeyPair() { crypto_sign_keypair(pub, secret); }
    QString publicBase64() const
    {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pub), sizeof pub).toBase64());
    }
    QByteArray sign(const QByteArray &bytes) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()), secret);
        return signature;
    }
};

// Records what the window opens; the download is really run, so that the
// installer does its work. `beforeRun` plays whoever changes the folder
// between the signature check and the start.
class InstallingShell : public RecordingShell
{
public:
    int open(const QString &target, const QString &folder) override
    {
        RecordingShell::open(target, folder);
        if (!target.endsWith(u"/newfile.EXE"))
            return result;
        if (beforeRun)
            beforeRun();
        return real.open(target, folder);
    }
    XdgShell real;
    std::function<void()> beforeRun;
};

// The build runs as a private copy: a file of its own, in a folder only
// this user can enter, not the download in the application folder.
void expectPrivateCopy(const QString &program, const QString &appFolder, const QByteArray &bytes)
{
    EXPECT_TRUE(program.endsWith(u"/newfile.EXE")) << program.toStdString();
    EXPECT_NE(QFileInfo(program).absolutePath(), QDir(appFolder).absolutePath());
    const QFileInfo folder(QFileInfo(program).absolutePath());
    EXPECT_EQ(folder.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_EQ(readFile(program), bytes);
}

class Updater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GE(sodium_init(), 0);
        setAppFolderPath(app.path());
        writeFile(app.filePath("Kurumi"), editorProgram("0.4000.0.3"));
    }
    void TearDown() override { setAppFolderPath(QString()); }

    // The settings file beside the program, naming the server and the key.
    void writeSettings(const QString &server, const QString &publicKey)
    {
        writeFile(app.filePath("KurumiFTP.ini"),
                  ("[Update]\r\nServer=" + server + "\r\nUser=" + Account + "\r\nPassword=" + Password
                   + "\r\nRemotePath=" + RemotePath + "\r\nPublicKey=" + publicKey + "\r\n")
                      .toUtf8());
    }

    // Puts the build and its signature on the server.
    void publish(FtpServer &server, const QByteArray &build, const QByteArray &signature)
    {
        ASSERT_TRUE(QDir(server.root()).mkpath("pub/kurumi"));
        writeFile(server.root() + RemotePath, build);
        if (!signature.isNull())
            writeFile(server.root() + RemotePath + ".sig", signature);
    }

    frm_FTP &openWindow(Shell &shell)
    {
        window = std::make_unique<frm_FTP>(shell);
        return *window;
    }

    QString caption() const { return window->frmVerup->title(); }
    QByteArray editorNow() const { return readFile(app.filePath("Kurumi")); }

    QTemporaryDir app;
    KeyPair key;
    std::unique_ptr<frm_FTP> window;
};

} // namespace

TEST_F(Updater, LoadShowsTheTextsDeletesALeftoverDownloadAndStartsOnlyTimer1)
{
    writeFile(app.filePath("newfile.EXE"), "an earlier run's download");
    writeFile(app.filePath("newfile.EXE.sig"), "its signature");
    ASSERT_TRUE(QDir(app.path()).mkpath(".newfile-AbCdEf"));
    writeFile(app.filePath(".newfile-AbCdEf/newfile.EXE"), "an earlier run's private copy");
    RecordingShell shell;
    frm_FTP &w = openWindow(shell);

    EXPECT_FALSE(QFile::exists(app.filePath("newfile.EXE")));
    EXPECT_FALSE(QFile::exists(app.filePath("newfile.EXE.sig")));
    EXPECT_FALSE(QFile::exists(app.filePath(".newfile-AbCdEf")));
    EXPECT_EQ(w.windowTitle(), "Pipora のバージョンアップ");
    EXPECT_EQ(caption(), "ファイル転送");
    EXPECT_EQ(w.Label1->text(), "開発ツールの圧縮データをダウンロードします。　　　　　　　　　　　　"
                                "ウインドウが開いたらＯＫを押してファイルを上書きして下さい。　　　"
                                "その後、再起動ボタンを押す事で最新版に更新します。");
    EXPECT_EQ(w.Label2->text(), "FTP Command");
    EXPECT_EQ(w.ftpCommand->text(), "FTP Commandを表示します・・・");
    EXPECT_EQ(w.Label3->text(), Current + "0.4000.3");
    EXPECT_TRUE(w.Label5->text().startsWith("日時："));
    EXPECT_NE(w.Label5->text(), "日時：????");
    EXPECT_EQ(w.Label4->text(), "更新バージョン：????");
    EXPECT_EQ(w.Label6->text(), "日時：????");
    EXPECT_EQ(w.cmdSyuuryou->text(), "再起動する");
    EXPECT_EQ(w.Image1->pixmap().size(), QSize(32, 32));
    // Every control is found by its caption, or by its label.
    w.show();
    for (QWidget *control : w.findChildren<QWidget *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(accessible);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.ftpCommand)->text(QAccessible::Name), "FTP Command");

    const struct { QTimer *timer; int interval; bool active; } timers[] = {
        {w.Timer1, 1000, true}, {w.Timer3, 3000, false}, {w.tmr_Kousin, 2000, false}, {w.tmr_Ver, 300, false},
    };
    for (const auto &t : timers) {
        EXPECT_EQ(t.timer->interval(), t.interval) << t.timer->objectName().toStdString();
        EXPECT_EQ(t.timer->isActive(), t.active) << t.timer->objectName().toStdString();
    }
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(Updater, ASignedBuildIsDownloadedRunAndTheNewVersionShown)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    publish(server, Installer, key.sign(Installer));
    writeSettings(server.host(), key.publicBase64());
    InstallingShell shell;
    frm_FTP &w = openWindow(shell);
    QSignalSpy ends(&w, &frm_FTP::programEnds);
    QStringList shown;
    QObject::connect(w.Inet1, &Inet::StateChanged, &w, [&] { shown << caption() << w.ftpCommand->text(); });

    w.timer1Tick();
    EXPECT_EQ(w.ftpCommand->text(), "GET " + RemotePath + " newfile.EXE");
    // The account's password is never on the screen.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.join(u'\n').contains(Password));
    EXPECT_EQ(caption(), frm_FTP::stateText(Inet::Complete));
    EXPECT_EQ(readFile(app.filePath("newfile.EXE")), Installer);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.Timer3->isActive());

    w.timer3Tick();
    ASSERT_EQ(shell.opened.size(), 1);
    expectPrivateCopy(shell.opened[0], app.path(), Installer);
    EXPECT_FALSE(w.Timer3->isActive());
    EXPECT_TRUE(w.tmr_Kousin->isActive());
    w.kousinTick();
    EXPECT_FALSE(w.tmr_Kousin->isActive());
    EXPECT_TRUE(w.tmr_Ver->isActive());

    // The installer runs on its own; the labels follow the editor's file.
    const QDeadlineTimer deadline(10000);
    while (w.Label4->text() != Updated + "0.4000.4" && !deadline.hasExpired()) {
        QTest::qWait(50);
        w.verTick();
    }
    EXPECT_EQ(w.Label4->text(), Updated + "0.4000.4");
    EXPECT_NE(w.Label6->text(), "日時：????");
    EXPECT_EQ(w.Label3->text(), Current + "0.4000.3");

    // A refresh while the file is away says so and the refreshing goes on.
    ASSERT_TRUE(QFile::remove(app.filePath("Kurumi")));
    w.verTick();
    EXPECT_EQ(w.Label4->text(), Updated + NoVersion);
    EXPECT_EQ(w.Label6->text(), "日時：????");
    EXPECT_TRUE(w.tmr_Ver->isActive());
    EXPECT_EQ(ends.count(), 0);

    w.cmdSyuuryou->click();
    ASSERT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(shell.opened[1], "Kurumi");
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(w.tmr_Ver->isActive());
}

TEST_F(Updater, ABuildWithoutAValidSignatureIsNeverRun)
{
    KeyPair stranger;
    // Whatever a build does stays in the test's own folder: the changed
    // build only leaves a mark there.
    const QByteArray tampered = Installer + "touch tampered-build-ran\n";
    const struct { const char *name; QByteArray build; QByteArray signature; bool withKey; } cases[] = {
        {"signed by another key", Installer, stranger.sign(Installer), true},
        {"changed after signing", tampered, key.sign(Installer), true},
        {"no signature on the server", Installer, QByteArray(), true},
        {"no key in the settings", Installer, key.sign(Installer), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FtpServer server({}, false);
        ASSERT_TRUE(server.ready());
        publish(server, c.build, c.signature);
        writeSettings(server.host(), c.withKey ? key.publicBase64() : QString());
        InstallingShell shell;
        frm_FTP &w = openWindow(shell);

        w.timer1Tick();
        ASSERT_TRUE(w.Timer3->isActive()) << caption().toStdString();
        w.timer3Tick();
        EXPECT_TRUE(shell.opened.isEmpty());
        EXPECT_TRUE(caption().startsWith("署名を確認できないため、ダウンロードしたファイルは開きません")) << caption().toStdString();
        EXPECT_FALSE(QFileInfo(app.filePath("newfile.EXE")).isExecutable());
        // The sequence goes on as after a failed open.
        EXPECT_TRUE(w.tmr_Kousin->isActive());
        EXPECT_FALSE(w.hasEnded());
        // A build started anyway would replace the editor or leave its mark
        // on its own time: watch for either until the deadline, which a
        // loaded machine's slow start stays well within.
        const bool ran = QTest::qWaitFor([&] {
            return editorNow() != editorProgram("0.4000.0.3") || QFile::exists(app.filePath("tampered-build-ran"));
        }, 1000);
        EXPECT_FALSE(ran);
        EXPECT_EQ(editorNow(), editorProgram("0.4000.0.3"));
    }
}

TEST_F(Updater, AFailedOpenIsShownInTheFrameAndTheSequenceGoesOn)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    publish(server, Installer, key.sign(Installer));
    writeSettings(server.host(), key.publicBase64());
    RecordingShell shell;
    shell.result = 5;
    frm_FTP &w = openWindow(shell);

    w.timer1Tick();
    w.timer3Tick();
    ASSERT_EQ(shell.opened.size(), 1);
    expectPrivateCopy(shell.opened[0], app.path(), Installer);
    EXPECT_EQ(caption(), "アクセスは拒否されました。");
    EXPECT_TRUE(w.tmr_Kousin->isActive());
}

// Whatever is put in the folder after the check is not what runs: the
// download swapped for an unsigned payload the moment before the start.
TEST_F(Updater, TheBytesCheckedAreTheBytesRun)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    publish(server, Installer, key.sign(Installer));
    writeSettings(server.host(), key.publicBase64());
    InstallingShell shell;
    shell.beforeRun = [this] {
        const QString download = app.filePath("newfile.EXE");
        QFile::remove(download);
        writeFile(download, "#!/bin/sh\ntouch swapped-payload-ran\n");
        QFile::setPermissions(download, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    frm_FTP &w = openWindow(shell);
    w.timer1Tick();
    w.timer3Tick();
    ASSERT_EQ(shell.opened.size(), 1);
    const QDeadlineTimer deadline(10000);
    while (editorNow() == editorProgram("0.4000.0.3") && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_NE(editorNow(), editorProgram("0.4000.0.3")) << "the signed installer ran";
    EXPECT_FALSE(QFile::exists(app.filePath("swapped-payload-ran")));
}

// A link planted under the download's name (or its signature's) after the
// window opened: the file it points to is neither replaced nor made a
// program, and the update stops with the reason.
TEST_F(Updater, PlantedLinksAreNeverWrittenThrough)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    publish(server, Installer, key.sign(Installer));
    writeSettings(server.host(), key.publicBase64());
    QTemporaryDir elsewhere;
    for (const char *name : {"newfile.EXE", "newfile.EXE.sig"}) {
        SCOPED_TRACE(name);
        const QString victim = elsewhere.filePath("victim");
        writeFile(victim, "someone else's file");
        RecordingShell shell;
        frm_FTP &w = openWindow(shell);
        ASSERT_TRUE(QFile::link(victim, app.filePath(name)));
        w.timer1Tick();
        EXPECT_TRUE(caption().contains("リンク")) << caption().toStdString();
        EXPECT_EQ(readFile(victim), "someone else's file");
        EXPECT_FALSE(QFileInfo(victim).isExecutable());
        EXPECT_EQ(shell.opened, QStringList{"Kurumi"});
        EXPECT_FALSE(w.Timer3->isActive());
        QFile::remove(app.filePath(name));
    }
}

// The settings name the server and the key: a file or folder that another
// user can write is refused before anything is fetched.
TEST_F(Updater, SettingsOthersCanWriteAreRefused)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    publish(server, Installer, key.sign(Installer));
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions privateFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        writeSettings(server.host(), key.publicBase64());
        if (folder)
            ASSERT_TRUE(QFile::setPermissions(app.path(), open));
        else
            ASSERT_TRUE(QFile::setPermissions(app.filePath("KurumiFTP.ini"), open & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)));
        RecordingShell shell;
        frm_FTP &w = openWindow(shell);
        w.timer1Tick();
        QFile::setPermissions(app.path(), privateFolder);
        QFile::setPermissions(app.filePath("KurumiFTP.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_TRUE(caption().contains("ほかのユーザー")) << caption().toStdString();
        EXPECT_FALSE(QFile::exists(app.filePath("newfile.EXE")));
        EXPECT_EQ(shell.opened, QStringList{"Kurumi"});
    }
}

// A failed update says why, and the author gets the editor back at once;
// the window stays until it is closed, which starts no second editor.
TEST_F(Updater, AFailureShowsItsReasonAndStartsTheEditorAgain)
{
    FtpServer server({}, false);
    ASSERT_TRUE(server.ready());
    enum Settings { Missing, RefusedPort, NoBuild, WrongPassword };
    const struct { const char *name; Settings settings; const char *reason; } cases[] = {
        {"no settings file", Missing, "設定ファイル"},
        {"refused port", RefusedPort, "接続できません"},
        {"no build on the server", NoBuild, "サーバーに断られました: 550"},
        {"wrong password", WrongPassword, "パスワード"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.filePath("KurumiFTP.ini"));
        if (c.settings == RefusedPort)
            writeSettings("127.0.0.1:" + QString::number(closedPort()), key.publicBase64());
        else if (c.settings != Missing)
            writeSettings(server.host(), key.publicBase64());
        if (c.settings == WrongPassword) {
            QByteArray ini = readFile(app.filePath("KurumiFTP.ini"));
            writeFile(app.filePath("KurumiFTP.ini"), ini.replace(Password.toUtf8(), "wrong"));
        }
        RecordingShell shell;
        frm_FTP &w = openWindow(shell);
        QSignalSpy ends(&w, &frm_FTP::programEnds);

        w.timer1Tick();
        EXPECT_TRUE(caption().startsWith("コンピュータとの通信中にエラーが発生しました　暫くお待ち下さい・・（")) << caption().toStdString();
        EXPECT_TRUE(caption().contains(QString::fromUtf8(c.reason))) << caption().toStdString();
        EXPECT_EQ(shell.opened, QStringList{"Kurumi"});
        EXPECT_EQ(ends.count(), 0);
        EXPECT_FALSE(w.hasEnded());
        EXPECT_FALSE(w.Timer3->isActive());
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_FALSE(QFile::exists(app.filePath("newfile.EXE")));
        w.close();
        EXPECT_EQ(shell.opened, QStringList{"Kurumi"});
        EXPECT_EQ(ends.count(), 1);
    }
}

TEST_F(Updater, RestartOrCloseDuringTheDownloadStartsTheEditorAndEnds)
{
    const QByteArray large = Installer + "# " + QByteArray(200000, 'p') + "\n";
    const struct { const char *name; bool button; } cases[] = {
        {"再起動する", true},
        {"close box", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FtpOptions slow;
        slow.sendLimit = 40000;
        FtpServer server(slow, false);
        ASSERT_TRUE(server.ready());
        publish(server, large, key.sign(large));
        writeSettings(server.host(), key.publicBase64());
        RecordingShell shell;
        frm_FTP &w = openWindow(shell);
        w.show();
        QSignalSpy ends(&w, &frm_FTP::programEnds);
        bool receiving = false;
        QObject::connect(w.Inet1, &Inet::progress, &w, [&](qint64 done, qint64) {
            if (done > 1000 && !receiving) { // the build, not its signature
                receiving = true;
                if (c.button)
                    w.cmdSyuuryou->click();
                else
                    w.close();
            }
        });

        QElapsedTimer took;
        took.start();
        w.timer1Tick();
        EXPECT_TRUE(receiving);
        EXPECT_LT(took.elapsed(), 4000); // it did not wait for the whole file
        EXPECT_EQ(shell.opened, QStringList{"Kurumi"});
        EXPECT_EQ(ends.count(), 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(QFile::exists(app.filePath("newfile.EXE")));
        EXPECT_FALSE(w.Timer3->isActive());
    }
}

TEST(UpdaterProgram, StartsFromTheShellBesideTheEditorAsASingleCopy)
{
    // The editor's update command opens "KurumiFTP" in its folder.
    const QString bin = QStringLiteral(KURUMI_BIN_DIR);
    EXPECT_TRUE(QFileInfo(QDir(bin).filePath("KurumiFTP")).isExecutable());
    EXPECT_TRUE(QFileInfo(QDir(bin).filePath("Kurumi")).isExecutable());

    // A second copy ends at once, showing nothing and fetching nothing.
    QTemporaryDir runtime;
    SingleInstance first("KurumiFTP", runtime.path());
    ASSERT_TRUE(first.tryLock());
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(QDir(bin).filePath("KurumiFTP"));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST(XdgShellPrograms, AProgramFileIsStartedInTheWorkingFolder)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("setup.run"), "#!/bin/sh\npwd > started.txt\n");
    QFile::setPermissions(dir.filePath("setup.run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    XdgShell shell;
    EXPECT_EQ(shell.open("setup.run", dir.path()), 42);
    // The program runs on its own: wait until its line is written whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(dir.filePath("started.txt")).endsWith('\n'); }, 5000));
    EXPECT_EQ(readFile(dir.filePath("started.txt")).trimmed(), QDir(dir.path()).canonicalPath().toUtf8());
    EXPECT_EQ(shell.open("missing.run", dir.path()), 2);
}

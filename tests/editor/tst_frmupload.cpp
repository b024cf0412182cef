/*
 * Drives the upload window end to end against FTP, SFTP and HTTP servers started by the test, with
 * scripted dialogs in place of message boxes and a temporary folder as the application folder. A
 * typical test fills the server, account and password boxes and clicks connect. It then calls
 * settle() before checking labels, lists, the files in the server's root and the status line. The
 * document's FTP settings, the FTP.mct file written on closing and the shared status line carry
 * results between steps. The last test calls downloadSample directly, without the window.
 */
#include "fakes.h"
#include "testsupport.h"
#include "transfer/secureservers.h"

#include "common/appfolder.h"
#include "editor/editorservices.h"
#include "editor/frmupload.h"
#include "editor/sampledownloadcommand.h"
#include "generator/requiredfiles.h"
#include "project/cp932.h"
#include "project/mascotdocument.h"
#include "project/textlines.h"
#include "transfer/ftpdriver.h"
#include "transfer/inet.h"

#include <QComboBox>
#include <QLayout>
#include <QTest>
#include <QTimer>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace TestServers;

namespace {

// Combo box index of the view the keyboard test uses; that test only needs this view to list at
// least two local files.
constexpr int AllFilesView = 1;

// Collects each row's text in row order so a whole list can be compared in one EXPECT_EQ; an empty
// list gives an empty QStringList.
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The window over a temporary application folder, with scripted dialogs
// and no keyring (the tests must not write into the user's).
class UploadWindow : public ::testing::Test
{
protected:
    // The application folder for one test only: SetUp points the program at it, and it is removed
    // with the fixture.
    QTemporaryDir appFolder;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    // Built from dialogs and shell, which are declared above it; members are initialised in
    // declaration order, so those two must stay before this line.
    EditorServices services {dialogs, shell};
    MascotDocument document;
    Inet inet;
    // The editor callback passed to openUploadWindow captures this and reads the member at each
    // call, so a test that changes it after opening changes what the window uploads.
    QString editorText = QStringLiteral("<HTML>くるみ</HTML>");
    // Set in SetUp; the page test closes it and opens a new one.
    frmUPLoad *window = nullptr;

    void SetUp() override
    {
        // A session bus address with no socket behind it makes each keyring call fail, which is
        // why several tests expect the "保存されませんでした" warning after closing.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kurumi-tests");
        setAppFolderPath(appFolder.path());
        // 2500 bytes, so the size label later reads "FileSize:2KB".
        writeFile(appFolder.filePath(QStringLiteral("a.jpg")), QByteArray(2500, 'j'));
        writeFile(appFolder.filePath(QStringLiteral("b.mid")), "m");
        // Opened only after both files exist, so the window's local list can include them from its
        // first view.
        window = openUploadWindow(document, services, inet, [this] { return editorText; });
    }

    // Closes the window through the services' registry so no window outlives the fixture's
    // members.
    void TearDown() override { services.CloseSettingWindows(); }

    // Hands inet and the window's driver to TestServers::settle; each click that starts a request
    // is followed by this before its result is checked.
    void settle() { TestServers::settle(inet, window->driver()); }
};

TEST_F(UploadWindow, FirstOpeningShowsThePageFirstAndRenamesItAsTyped)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("下記のファイルをアップロードする必要があります。"));
    EXPECT_EQ(window->txtServer->text(), QString());
    EXPECT_EQ(window->txtPassword->echoMode(), QLineEdit::Password);
    // The default name appears in the box and is already stored in the document's FTP settings,
    // before the user types anything.
    EXPECT_EQ(window->txtMascotName->text(), QStringLiteral("mascot"));
    EXPECT_EQ(document.ftpSettings().strFTPMascotName, QStringLiteral("mascot"));
    EXPECT_EQ(window->cmbFileHyouki->count(), 9);
    EXPECT_EQ(window->lstFileList->item(0)->text(), QStringLiteral("mascot.htm"));
    EXPECT_EQ(window->lblNowSelectFile->text(), QStringLiteral("mascot.htm"));
    EXPECT_FALSE(window->cmdUp->isEnabled());
    EXPECT_FALSE(window->cmdDown->isEnabled());

    // Typing alone renames the page row and the stored setting; no button is pressed.
    window->txtMascotName->setText(QStringLiteral("kurumi"));
    EXPECT_EQ(window->lstFileList->item(0)->text(), QStringLiteral("kurumi.htm"));
    EXPECT_EQ(document.ftpSettings().strFTPMascotName, QStringLiteral("kurumi"));

    // setCurrentIndex does not emit activated, since Qt emits that signal only for a user's
    // choice, so the test emits it to run the window's handler.
    window->cmbFileHyouki->setCurrentIndex(5);
    Q_EMIT window->cmbFileHyouki->activated(5);
    // Of the fixture's files, view 5 lists only a.jpg, and switching views clears the selection
    // label.
    EXPECT_EQ(rows(window->lstFileList), QStringList {QStringLiteral("a.jpg")});
    EXPECT_EQ(window->lblNowSelectFile->text(), QString());
    window->lstFileList->setCurrentRow(0);
    Q_EMIT window->lstFileList->itemClicked(window->lstFileList->item(0));
    EXPECT_EQ(window->txtFileList->text(), QStringLiteral("FileSize:2KB"));

    // Every control is named for screen readers.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Widgets with no object name and Qt's internal "qt_" children are skipped; each other
        // named widget must carry an accessible name, and a failure prints that widget's name.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(u"qt_")) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
    }
}

TEST_F(UploadWindow, ConnectsUploadsThePageAndKeepsThePasswordOutOfTheFile)
{
    // The server is checked with ready() before use, so a test fails at once instead of timing out
    // later.
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    window->txtServer->setText(server.host());
    window->txtAccount->setText(Account);
    window->txtPassword->setText(Password);
    window->Command1->click();
    settle();
    // After login the folder label shows the server's root and the send button is enabled.
    EXPECT_EQ(window->lblNowDir->text(), QStringLiteral("/"));
    EXPECT_TRUE(window->cmdUp->isEnabled());

    window->cmdUp->click();
    settle();
    // The uploaded page must equal TextLines::textBytes of the editor text, so it comes from the
    // editor and not from any file in the application folder.
    EXPECT_EQ(readFile(server.root() + QStringLiteral("/mascot.htm")), TextLines::textBytes(editorText));
    EXPECT_EQ(rows(window->List1), QStringList {QStringLiteral("mascot.htm")});

    // A picture of the connected window for a person to look at.
    const QString pictures = qEnvironmentVariable("KURUMI_SCREENSHOTS");
    // Runs only when the environment variable names a folder; the saved picture is not checked.
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        window->grab().save(QDir(pictures).filePath(QStringLiteral("frmUPLoad.png")));
    }

    // An empty editor is not uploaded from the required view.
    editorText.clear();
    // No settle() is needed here: the refusal is shown right away, before any request starts.
    window->cmdUp->click();
    EXPECT_EQ(dialogs.asked.last(), QStringLiteral("エディターの画面上にプログラムを表示した状態でアップロードしてください・・"));

    // Closing writes FTP.mct: the server address is kept, the password key is written with an
    // empty value, and the password text appears nowhere in the file.
    window->cmdSyuuryou->click();
    const QByteArray file = readFile(appFolder.filePath(QStringLiteral("FTP.mct")));
    EXPECT_TRUE(file.contains("strFTPserver=127.0.0.1"));
    EXPECT_TRUE(file.contains("strFTPPassword=\r\n"));
    EXPECT_FALSE(file.contains(Password.toUtf8()));
    // With the keyring unreachable, the warning stays on the status line after the window is
    // closed.
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("保存されませんでした"))) << "no keyring runs here";
}

// Selection by keyboard is selection: in both lists the arrow keys choose
// what "→" sends and "←" fetches, and Enter opens a server folder.
TEST_F(UploadWindow, TheKeyboardSelectsInBothListsAndEnterOpensAFolder)
{
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    // A folder name with a space checks that such names survive listing and changing into them.
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("public html")));
    // A server file for the fetch step below.
    writeFile(server.root() + QStringLiteral("/z.jpg"), "z");
    window->txtServer->setText(server.host());
    window->txtAccount->setText(Account);
    window->txtPassword->setText(Password);
    window->Command1->click();
    settle();

    window->cmbFileHyouki->setCurrentIndex(AllFilesView);
    Q_EMIT window->cmbFileHyouki->activated(AllFilesView);
    const QStringList local = rows(window->lstFileList);
    ASSERT_GE(local.size(), 2);
    // Home then Down move the current row; the selection label must follow key moves, not only
    // clicks.
    QTest::keyClick(window->lstFileList, Qt::Key_Home);
    EXPECT_EQ(window->lblNowSelectFile->text(), local[0]);
    QTest::keyClick(window->lstFileList, Qt::Key_Down);
    EXPECT_EQ(window->lblNowSelectFile->text(), local[1]);
    window->cmdUp->click();
    settle();
    // Only the second row was selected, so only that file is sent, byte for byte, and the first
    // row's file must not reach the server.
    EXPECT_EQ(readFile(server.root() + u'/' + local[1]), readFile(appFolder.filePath(local[1])));
    EXPECT_FALSE(QFileInfo::exists(server.root() + u'/' + local[0]));

    const QStringList remote = rows(window->List1);
    // Server folders are listed with a trailing slash, which is how the test tells the folder from
    // the file.
    const int folder = int(remote.indexOf(QStringLiteral("public html/")));
    const int file = int(remote.indexOf(QStringLiteral("z.jpg")));
    ASSERT_GE(folder, 0);
    ASSERT_GE(file, 0);
    QTest::keyClick(window->List1, Qt::Key_Home);
    // Rows are reached by counting Down presses from the top, since their order depends on the
    // server's listing.
    for (int i = 0; i < file; ++i)
        QTest::keyClick(window->List1, Qt::Key_Down);
    EXPECT_EQ(window->lblNowListFile->text(), QStringLiteral("z.jpg"));
    window->cmdDown->click();
    settle();
    // The fetched file lands in the application folder with the server's content.
    EXPECT_EQ(readFile(appFolder.filePath(QStringLiteral("z.jpg"))), "z");

    QTest::keyClick(window->List1, Qt::Key_Home);
    for (int i = 0; i < folder; ++i)
        QTest::keyClick(window->List1, Qt::Key_Down);
    // Return on a folder row enters it; the new folder is empty, so the list holds only the parent
    // entry.
    QTest::keyClick(window->List1, Qt::Key_Return);
    settle();
    EXPECT_EQ(window->lblNowDir->text(), QStringLiteral("/public html"));
    EXPECT_EQ(rows(window->List1), QStringList {QStringLiteral("..")});
}

// A request that never ends can be stopped with "中止", which is offered
// only while one runs; a long name from the server never widens the window.
TEST_F(UploadWindow, ARunningRequestCanBeAbortedAndLongNamesKeepTheWindowNarrow)
{
    FtpOptions endless;
    // The server never finishes its greeting, so the connect request stays pending until it is
    // aborted.
    endless.endlessGreeting = true;
    FtpServer server(endless, false);
    ASSERT_TRUE(server.ready());
    window->txtServer->setText(server.host());
    EXPECT_FALSE(window->cmdAbort->isEnabled());
    bool offered = false;
    // Scheduled before the click, the timer fires inside settle()'s event loop after 500 ms,
    // records whether abort was enabled while the request ran, and then aborts it.
    QTimer::singleShot(500, window, [&] {
        offered = window->cmdAbort->isEnabled();
        window->cmdAbort->click();
    });
    window->Command1->click();
    settle();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("中止しました"))) << services.status.text().toStdString();
    EXPECT_FALSE(window->cmdAbort->isEnabled());
    // After the abort, connect is enabled again and abort is disabled.
    EXPECT_TRUE(window->Command1->isEnabled());

    const int width = window->width();
    // A 304-character file name and a 301-character folder path go into the labels.
    window->driver().selectServerFile(QString(300, u'w') + QStringLiteral(".jpg"));
    window->lblNowDir->setText(u'/' + QString(300, u'd'));
    // Activating the layout and calling adjustSize make the window take its size hint; the width
    // may not pass the larger of its earlier width and 800.
    window->layout()->activate();
    window->adjustSize();
    EXPECT_LE(window->width(), qMax(width, 800));
}

// The page file is written from the editor only when the editor holds a
// page, and nothing is sent when that write fails; a settings file that
// cannot be written is reported, and the keyring's warning stays on the
// status line after the window has said goodbye.
TEST_F(UploadWindow, APageIsNeverReplacedByNothingAndFailedWritesAreReported)
{
    // Closes the window SetUp opened, so the one opened below sees the hand-written page and the
    // empty editor from the start.
    services.CloseSettingWindows();
    // Padded with spaces to exactly 81 bytes; the same bytes must still be on disk after opening
    // and after the page row is selected.
    const QByteArray handEdited = QByteArray("<HTML><BODY>hand edited page, kept as the author wrote it</BODY></HTML>").leftJustified(81, ' ');
    writeFile(appFolder.filePath(QStringLiteral("mascot.htm")), handEdited);
    editorText.clear();
    window = openUploadWindow(document, services, inet, [this] { return editorText; });
    EXPECT_EQ(readFile(appFolder.filePath(QStringLiteral("mascot.htm"))), handEdited);
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("エディターにページがない"))) << services.status.text().toStdString();
    window->lstFileList->setCurrentRow(0);
    Q_EMIT window->lstFileList->itemClicked(window->lstFileList->item(0));
    EXPECT_EQ(readFile(appFolder.filePath(QStringLiteral("mascot.htm"))), handEdited);

    // The page cannot be written (a folder holds its name): nothing is sent.
    FtpServer server(FtpOptions {}, false);
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(QFile::remove(appFolder.filePath(QStringLiteral("mascot.htm"))));
    // A folder with the page's name makes writing the page fail.
    ASSERT_TRUE(QDir(appFolder.path()).mkdir(QStringLiteral("mascot.htm")));
    editorText = QStringLiteral("<HTML>new</HTML>");
    window->txtServer->setText(server.host());
    window->txtAccount->setText(Account);
    window->txtPassword->setText(Password);
    window->Command1->click();
    settle();
    window->cmdUp->click();
    settle();
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("書き込めません"))) << services.status.text().toStdString();
    // The failed write stopped the upload: the server's root is still empty.
    EXPECT_TRUE(QDir(server.root()).isEmpty());

    // FTP.mct cannot be written either; no keyring runs here.
    QFile::remove(appFolder.filePath(QStringLiteral("FTP.mct")));
    // The same trick makes the settings file unwritable.
    ASSERT_TRUE(QDir(appFolder.path()).mkdir(QStringLiteral("FTP.mct")));
    window->cmdSyuuryou->click();
    // Both the settings failure and the keyring warning must be on the status line together.
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("FTPの設定ファイルを保存できませんでした"))) << services.status.text().toStdString();
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("保存されませんでした")));
}

// Closing a window that never connected: the goodbye's states come late,
// and must not cover the keyring's warning.
TEST_F(UploadWindow, TheKeyringWarningOutlastsTheGoodbye)
{
    window->txtPassword->setText(Password);
    window->cmdSyuuryou->click();
    // Lets the goodbye's late queued states run before checking that they did not replace the
    // warning.
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("保存されませんでした"))) << services.status.text().toStdString();
}

// An SFTP server in the server box: the first connection shows the key's
// fingerprint and asks; declined, nothing connects and nothing is written;
// accepted, the key is added and the window browses the URL's folder.
// "すべて送信" sends the page as the editor holds it and the files it
// needs, the second time nothing.
TEST_F(UploadWindow, SftpAsksForTheHostKeyAndSendsEverything)
{
    SshServer server;
    ASSERT_TRUE(server.ready());
    // HOME is saved and pointed at the server's home so the known-hosts file is written there; it
    // is restored on the last line.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(server.home()));
    // Each required file gets the content "file <name>", so the upload of each can be checked byte
    // for byte at the end.
    for (const QString &name : requiredFileNames(document.project()))
        writeFile(appFolder.filePath(name), "file " + name.toUtf8());
    window->txtServer->setText(server.url());

    // One scripted No answers the host-key question on the first connection.
    dialogs.answers = {Dialogs::No};
    window->Command1->click();
    settle();
    ASSERT_FALSE(dialogs.asked.isEmpty());
    EXPECT_TRUE(dialogs.asked.last().contains(server.fingerprint())) << dialogs.asked.last().toStdString();
    // A declined key writes no known-hosts file and opens no folder.
    EXPECT_FALSE(QFileInfo::exists(server.knownHosts()));
    EXPECT_TRUE(window->lblNowDir->text().isEmpty());

    dialogs.answers = {Dialogs::Yes};
    window->Command1->click();
    settle();
    EXPECT_TRUE(QFileInfo::exists(server.knownHosts()));
    EXPECT_EQ(window->lblNowDir->text(), QStringLiteral("/"));

    // The first click sends everything and reports "送りました"; the second finds nothing newer and
    // reports "最新".
    for (const QString &expected : {QStringLiteral("送りました"), QStringLiteral("最新")}) {
        window->cmdAll->click();
        settle();
        EXPECT_TRUE(dialogs.asked.last().contains(expected)) << dialogs.asked.last().toStdString();
    }
    EXPECT_EQ(readFile(server.site() + QStringLiteral("/mascot.htm")), TextLines::textBytes(editorText));
    for (const QString &name : requiredFileNames(document.project()))
        EXPECT_EQ(readFile(server.site() + u'/' + name), "file " + name.toUtf8());
    EXPECT_TRUE(rows(window->List1).contains(QStringLiteral("mascot.htm")));
    window->cmdSyuuryou->click();
    qputenv("HOME", oldHome);
}

TEST_F(UploadWindow, SampleDownloadReplacesTheTextOnlyWithAFetchedPage)
{
    HttpServer server;
    ASSERT_TRUE(server.ready());
    // The page declares shift_jis and is written with Cp932::encode, so a download that decodes it
    // correctly gives back exactly this string.
    const QString page = QStringLiteral("<META content=\"text/html; charset=shift_jis\" http-equiv=Content-Type>くるみ～");
    writeFile(server.root() + QStringLiteral("/sample.htm"), Cp932::encode(page));

    QString text = QStringLiteral("editor");
    // On success the function returns true, replaces the text and leaves the status line at the
    // Complete state's text.
    EXPECT_TRUE(downloadSample(inet, services, server.url(QStringLiteral("sample.htm")), text));
    EXPECT_EQ(text, page);
    EXPECT_EQ(services.status.text(), FtpDriver::stateText(Inet::Complete));

    text = QStringLiteral("editor");
    // An upper-cased URL, a line of text that is not a URL, and a missing page all return false,
    // and the text stays "editor" after all three.
    EXPECT_FALSE(downloadSample(inet, services, server.url(QStringLiteral("sample.htm")).toUpper(), text));
    EXPECT_FALSE(downloadSample(inet, services, QStringLiteral("各サイトのマスコットプログラムをダウンロードします・・・"), text));
    EXPECT_FALSE(downloadSample(inet, services, server.url(QStringLiteral("gone.htm")), text));
    EXPECT_EQ(text, QStringLiteral("editor"));
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("ダウンロードできませんでした")));
}

} // namespace

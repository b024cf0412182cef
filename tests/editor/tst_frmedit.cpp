/*
 * Tests of the main editor window frmEdit and the pieces it uses. The MainWindow fixture runs each
 * test in a temporary folder that serves as both the current and the application folder. It builds
 * frmEdit over a MascotDocument and EditorServices, and fixes the generation run's clock to `now`,
 * so pages named after the time are predictable. Answers, chosen files and typed inputs are queued
 * on `dialogs` before an action is triggered; questions asked, names, filters and folders offered
 * are recorded there, and `shell` records what was opened and returns `shell.result`. Plain TEST
 * cases cover the resize rule, the AddProgram file, the single-instance lock, the hand-over
 * socket, the icon and style, dialog captions, translation and piece-wise text setting.
 */
#include "testsupport.h"
#include "fakes.h"

#include "editor/addprogramfile.h"
#include "common/appfolder.h"
#include "editor/editorservices.h"
#include "editor/findingspanel.h"
#include "editor/frmedit.h"
#include "editor/frmhide.h"
#include "editor/openrequests.h"
#include "editor/resizerule.h"
#include "editor/searchlist.h"
#include "common/singleinstance.h"
#include "editor/sourceeditor.h"
#include "widgets/appicon.h"
#include "widgets/twips.h"

#include "editor/generationrun.h"
#include "project/cp932.h"
#include "project/mascotfile.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QAction>
#include <QApplication>
#include <QProxyStyle>
#include <QMenu>
#include <QScrollBar>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One pixel of slack for places given in twips.
constexpr int PixelTwips = 15;

// Window and editor rectangles are read back in twips after passing through pixels. Each edge may
// therefore be off by up to PixelTwips without failing.
void expectNear(const QRect &actual, const QRect &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), PixelTwips);
    EXPECT_NEAR(actual.y(), expected.y(), PixelTwips);
    EXPECT_NEAR(actual.width(), expected.width(), PixelTwips);
    EXPECT_NEAR(actual.height(), expected.height(), PixelTwips);
}

// Builds the status line the window shows for a message: StatusLine's prefix, an ideographic space
// (U+3000), then the text. status("before") is what ShowStatusMessage("before") leaves.
QString status(const char *message)
{
    return StatusLine::prefix() + u'　' + QString::fromUtf8(message);
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT failure inside this void helper ends only the helper; the calling test goes on to its
// next line.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The main window in a temporary folder that stands for both the current
// folder and the application folder.
class MainWindow : public testing::Test
{
protected:
    // The folder is made current before CurrentFolder() is captured and the application folder is
    // set before the window is built, so the window and its dialogs start in the temporary folder.
    MainWindow()
        : previousFolder(QDir::currentPath())
        , services(dialogs, shell)
    {
        QDir::setCurrent(dir.path());
        services.currentFolder = CurrentFolder();
        setAppFolderPath(dir.path());
        window = std::make_unique<frmEdit>(document, services);
        // The run's clock returns `now`. At the default time 09:30:05 a generated page is named
        // mascot093005.htm; setTime moves it for tests that need distinct names.
        window->run().clock = [this] { return now; };
    }

    // The window goes first, while the folder and the services it uses still exist; then the
    // process's folder and the application folder are put back.
    ~MainWindow() override
    {
        window.reset();
        QDir::setCurrent(previousFolder);
        setAppFolderPath(QString());
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
    SourceEditor &editor() const { return *window->RichTextBox1; }
    QString statusText() const { return services.status.text(); }
    // Only the time of day changes; page names use hours, minutes and seconds, so 10:00:03 gives
    // mascot100003.htm.
    void setTime(int h, int m, int s) { now = QDateTime(QDate(2004, 12, 20), QTime(h, m, s)); }

    QTemporaryDir dir;
    QString previousFolder;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services;
    MascotDocument document;
    // A reference into `document`, valid because `document` is declared, and so constructed, just
    // before it.
    MascotProject &project = document.project();
    QDateTime now = QDateTime(QDate(2004, 12, 20), QTime(9, 30, 5));
    // Built in the constructor body once the folders are set, and reset explicitly in the
    // destructor before those folders are restored.
    std::unique_ptr<frmEdit> window;
};

} // namespace

TEST_F(MainWindow, StartsEmptyWithItsCaptionListsAndFirstMessage)
{
    EXPECT_EQ(window->windowTitle(), "Lumipal 0.4000.1 for Developer ");
    EXPECT_EQ(window->Combo1->currentText(), "各サイトのマスコットプログラムをダウンロードします・・・");
    // Each of the five download entries must point at an example domain, so no real site is named.
    EXPECT_EQ(window->Combo1->count(), 5);
    for (int i = 0; i < window->Combo1->count(); ++i)
        EXPECT_TRUE(window->Combo1->itemText(i).contains(".example.")) << i;
    // The search list holds 43 entries; the last, at index 42, is checked whole.
    EXPECT_EQ(window->cmbSeach->count(), 43);
    EXPECT_EQ(window->cmbSeach->currentText(), "■マスコット情報");
    EXPECT_EQ(window->cmbSeach->itemText(42), "<div id=\"MascotSerifu\"");
    EXPECT_EQ(statusText(), status("完成したら教えてね！！"));
    EXPECT_EQ(window->statusPanel->text(), statusText());
    EXPECT_FALSE(window->clockPanel->text().isEmpty());
    EXPECT_TRUE(editor().toPlainText().isEmpty());
    EXPECT_FALSE(window->cmdCopyWindow->isEnabled());
    EXPECT_FALSE(window->modified());
    EXPECT_EQ(window->splitMode(), 0);
    EXPECT_EQ(window->subWindow(), nullptr);
    EXPECT_EQ(editor().font().family(), "Noto Sans Mono CJK JP");
    EXPECT_DOUBLE_EQ(editor().font().pointSizeF(), 9.75);

    // The window starts as wide as its top row needs to show Combo1's first
    // text whole, and never narrower than 11000; taller by the findings
    // docked below, so that the source box keeps its size.
    const QRect rect = Twips::windowRect(window.get());
    // A window at 500,500 twips whose height is 7500 plus 1800 for the docked findings. The width
    // is taken from the window itself and only bounded below.
    expectNear(rect, QRect(500, 500, rect.width(), 7500 + 1800));
    EXPECT_GE(rect.width(), 11000 - PixelTwips);
    // The source box sits at 120,480 and is 300 twips narrower than the window.
    expectNear(window->editorTwips(), QRect(120, 480, rect.width() - 300, 5600));
    window->show();
    QCoreApplication::processEvents();
    const QLineEdit *combo = window->Combo1->lineEdit();
    // Checked after show and event processing, when the line edit has its real width and font.
    EXPECT_GE(combo->width(), combo->fontMetrics().horizontalAdvance(combo->text()));
    EXPECT_LE(window->Command3->geometry().right(), window->centralWidget()->width() - 8);
}

TEST_F(MainWindow, MenusCarryTheirCaptionsAndKeepUnusedEntriesHidden)
{
    // Each entry gives an action's object name, its caption as shown, and whether it is visible.
    struct Entry { const char *name; const char *caption; bool visible; };
    const Entry entries[] = {
        {"mnuFile", "ﾌｧｲﾙ(&F)", true},
        {"mnuCreate", "Lumipalの新規作成(&N)", true},
        {"mnuCreateBlank", "白紙から作成(&B)", true},
        {"mnuOpenFile", "開く(&O)", true},
        {"mnuMascotFile", "マスコットファイル(&M)", true},
        {"mnuOpenItem", "ＨＴＭＬファイル(&H)...", true},
        {"mnuOpenKoemi", "Koemiファイル(&W)", true},
        {"mnuCloseItem", "閉じる(&C)", false},
        {"mnuSave", "保存(&S)", true},
        {"mnuSaveProject", "マスコットファイルを上書き保存(&S)", true},
        {"mnuSaveMascot", "マスコットファイルとして保存(&M)", true},
        {"mnuSaveAsItem", "ＨＴＭＬファイルとして保存(&H)...", true},
        {"mnuCloseKoemi", "Koemiファイルとして保存(&W)", true},
        {"mnuPrintItem", "ソースの印刷(&P)", false},
        {"mnuExitItem", "終了(&X)", true},
        {"mnuTool", "設定(&T)", true},
        {"mnuDezain", "起動画面設定(&D)", true},
        {"mnuMascot", "プロフィール(&P)", true},
        {"mnuUser", "ユーザー(&U)", false},
        {"mnuImage", "画像の設定(&I)", true},
        {"mnuTalk_S", "冒頭の挨拶(&S)", true},
        {"mnuKaiwa", "お話メニュー(&T)", true},
        {"mnuReply", "マスコットの返事(&R)", false},
        {"mnuHensuu", "変数の宣言(&H)", false},
        {"mnuOption", "オプション設定・作成完了(&O)", true},
        {"mnuKansuu", "関数の宣言(&K)", false},
        {"mnuEdit", "編集(&E)", true},
        {"mnuAllSelect", "すべて選択(&A)", true},
        {"mnuAllClear", "すべて消去(&I)", true},
        {"mnuAllTransport", "すべてサブウインドウへ転送(&S)", true},
        {"mnuSelectWordTransport", "選択した内容をサブウインドウへ転送(&X)", true},
        {"mnuFindItem", "検索(&F)...", true},
        {"mnuFormat", "書式(&O)", false},
        {"mnuProguramuhistory", "履歴(&H)", true},
        {"mnuHistory0", "", false},
        {"mnuHistory5", "", false},
        {"mnuUPLoad", "アップロード(&T)", true},
        {"mnuFileUPLoad", "ファイル転送(&U)", true},
        {"mnuKousin", "更新(&U)", true},
        {"mnuUpdate", "Pipora for Developer", true},
        {"mnuHelp", "ヘルプ(&H)", true},
        {"mnuOnlineHelp", "オンラインヘルプ(&O)", true},
        {"mnuAbout", "Kurumiについて(&A)...", true},
    };
    // The ASSERT stops at the first missing action, naming it, instead of dereferencing null.
    for (const Entry &e : entries) {
        const QAction *a = action(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(e.caption)) << e.name;
        EXPECT_EQ(a->isVisible(), e.visible) << e.name;
    }
}

TEST_F(MainWindow, SettingsMenuShowsItsWindowsAfterTheirMessagesAndClosing)
{
    // Each case gives the action, the setting window expected to open (null for none), the status
    // message (null means "before" stays), and whether the open frmAisatu window must be closed.
    struct Case { const char *entry; const char *window; const char *message; bool closes; };
    const Case cases[] = {
        {"mnuDezain", "frmKidouGamen", "起動画面の設定を行います・・・", true},
        {"mnuMascot", "frmMascot", "Lumipalのプロフィール設定を行います・・・", false},
        {"mnuImage", "frmGazou", nullptr, true},
        {"mnuTalk_S", "frmAisatu", nullptr, false},
        {"mnuKaiwa", "frmOhanasi", nullptr, true},
        {"mnuOption", "frmOption", "オプションの設定を行います・・・", true},
        {"mnuFileUPLoad", "frmUPLoad", nullptr, false},
        {"mnuUser", nullptr, nullptr, false},
        {"mnuHensuu", nullptr, nullptr, false},
    };
    QStringList shown;
    services.openSettingWindow = [&shown](const QString &name) { shown.append(name); };
    for (const Case &c : cases) {
        shown.clear();
        // A widget registered as frmAisatu for each case. The QPointer turns null once the window
        // deletes it, which is how `closes` is read.
        QPointer<QWidget> open = new QWidget;
        services.settingWindows.add("frmAisatu", open);
        services.status.ShowStatusMessage("before");
        action(c.entry)->trigger();
        // Runs pending deleteLater calls, so a close that schedules deletion is visible through
        // the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown, c.window ? QStringList{QString::fromUtf8(c.window)} : QStringList()) << c.entry;
        EXPECT_EQ(statusText(), c.message ? status(c.message) : status("before")) << c.entry;
        EXPECT_EQ(open.isNull(), c.closes) << c.entry;
        delete open;
    }
}

TEST_F(MainWindow, NewMascotClearsTheDefaultsAndStartsTheChain)
{
    project.defaultsLoaded = true;
    QPointer<QWidget> open = new QWidget;
    services.settingWindows.add("frmOption", open);
    QStringList shown;
    // The check runs at the moment the first window of the chain opens. By then the defaults must
    // be cleared and the option window closed or hidden.
    services.openSettingWindow = [&](const QString &name) {
        EXPECT_FALSE(project.defaultsLoaded);
        EXPECT_TRUE(open.isNull() || !open->isVisible());
        shown.append(name);
    };
    editor().setText("unchanged");
    action("mnuCreate")->trigger();
    EXPECT_EQ(shown, QStringList{"frmKidouGamen"});
    EXPECT_EQ(statusText(), status("Lumipalを新規作成します・・・"));
    EXPECT_EQ(editor().text(), "unchanged");
    // The option window is deleted through deleteLater, so it is gone only after the posted
    // deletes run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

TEST_F(MainWindow, FileDialogsOfferTheirFiltersAndCancellingChangesNothing)
{
    // Each case gives a file command, the one filter its dialog must offer, and the name it
    // suggests. No file is queued, so every dialog returns without a choice.
    struct Case { const char *entry; const char *filter; const char *name; };
    const Case cases[] = {
        {"mnuMascotFile", "マスコット形式 (*.mct)|*.mct|", "mascot.mct"},
        {"mnuOpenItem", "ＨＴＭＬ形式 (*.htm)|*.htm|", "mascot.htm"},
        {"mnuOpenKoemi", "Koemi（ｊｓ）形式 (*.js)|*.js|", ""},
        {"mnuSaveMascot", "マスコット形式 (*.mct)|*.mct|", ""},
        {"mnuSaveAsItem", "ＨＴＭＬ形式 (*.htm)|*.htm|", ""},
        {"mnuCloseKoemi", "Koemi（ｊｓ）形式 (*.js)|*.js|", ""},
    };
    project.mascotTitle[0] = "タイトル";
    project.defaultsLoaded = false;
    editor().setText("page");
    const QString combo = window->Combo1->currentText();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    for (const Case &c : cases) {
        dialogs.filters.clear();
        dialogs.names.clear();
        // Opening a mascot file asks about the changed text first.
        dialogs.answers = {Dialogs::No};
        services.status.ShowStatusMessage("before");
        action(c.entry)->trigger();
        EXPECT_EQ(dialogs.filters, QStringList{QString::fromUtf8(c.filter)}) << c.entry;
        EXPECT_EQ(dialogs.names, QStringList{QString::fromUtf8(c.name)}) << c.entry;
        EXPECT_EQ(statusText(), status("before")) << c.entry;
    }
    EXPECT_EQ(editor().text(), "page");
    EXPECT_TRUE(window->modified());
    EXPECT_EQ(window->Combo1->currentText(), combo);
    EXPECT_EQ(project.mascotTitle[0], "タイトル");
    EXPECT_FALSE(project.defaultsLoaded);
    // No generation run was started by any of the cancelled opens.
    EXPECT_FALSE(window->run().tmrHyouki.isActive());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
}

TEST_F(MainWindow, ScriptAndPageFilesRoundTripAndOnlySavingClearsTheModifiedFlag)
{
    struct Case { const char *save; const char *open; const char *name; const char *loaded; };
    const Case cases[] = {
        {"mnuCloseKoemi", "mnuOpenKoemi", "script.js", "Koemi（ｊｓ）ファイルをロードしました・・・"},
        {"mnuSaveAsItem", "mnuOpenItem", "page.htm", "ＨＴＭＬファイルをロードしました・・・"},
    };
    // A page with CRLF line ends, a tab and non-ASCII text. The saved bytes must equal its CP932
    // encoding exactly.
    const QString text = "<HTML>\r\n\tvar a = 'くるみ～';\r\n\r\n</HTML>\r\n";
    for (const Case &c : cases) {
        editor().setText(text);
        EXPECT_TRUE(window->modified());
        const QString file = path(c.name);
        dialogs.files = {file};
        action(c.save)->trigger();
        EXPECT_FALSE(window->modified()) << c.save;
        EXPECT_EQ(fileBytes(file), Cp932::encode(text)) << c.save;

        // The editor is emptied first, so the text seen after opening can only come from the file.
        editor().setText(QString());
        dialogs.files = {file};
        action(c.open)->trigger();
        EXPECT_EQ(editor().text(), text) << c.open;
        // Loading a page still counts as modified; only a save clears the flag, as the test name
        // says.
        EXPECT_TRUE(window->modified()) << c.open;
        EXPECT_EQ(window->Combo1->currentText(), file) << c.open;
        EXPECT_EQ(statusText(), status(c.loaded)) << c.open;
    }
}

TEST_F(MainWindow, AFailedSaveSaysSoAndKeepsTheModifiedFlag)
{
    editor().setText("page");
    // The folder "missing" does not exist under the temporary folder, so the write must fail.
    dialogs.files = {path("missing/page.htm")};
    action("mnuSaveAsItem")->trigger();
    EXPECT_TRUE(window->modified());
    // The file and the system's reason reach the author.
    EXPECT_TRUE(statusText().contains("page.htm を保存できませんでした（"));
    EXPECT_TRUE(statusText().endsWith("）・・・"));

    // Combo1 names a mascot file only once it was written.
    const QString combo = window->Combo1->currentText();
    // A failed mascot save must not put the unwritten path into Combo1.
    dialogs.files = {path("missing/kurumi.mct")};
    action("mnuSaveMascot")->trigger();
    EXPECT_EQ(window->Combo1->currentText(), combo);
    EXPECT_TRUE(statusText().contains("kurumi.mct"));
}

// The desktop's keys reach their commands, and no key of the window stands
// for two commands, which would make Qt run neither.
TEST_F(MainWindow, DesktopKeysReachTheirCommandsAndNoKeyIsTakenTwice)
{
    // The four desktop shortcuts and the actions they must belong to.
    const std::pair<const char *, QKeySequence> keys[] = {
        {"mnuCreate", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnuMascotFile", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuSaveProject", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuExitItem", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto &[name, key] : keys)
        EXPECT_EQ(action(name)->shortcut(), key) << name;
    // Maps each shortcut's text to the first action that has it. Meeting the same text again fails
    // with both action names.
    QMap<QString, QString> owners;
    for (const QAction *a : window->findChildren<QAction *>()) {
        for (const QKeySequence &key : a->shortcuts()) {
            const QString text = key.toString();
            EXPECT_FALSE(owners.contains(text)) << text.toStdString() << " on " << a->objectName().toStdString()
                                                << " and " << owners.value(text).toStdString();
            owners.insert(text, a->objectName());
        }
    }

    // Ctrl+S: the project into its own file without a dialog; a project
    // without one is named first, as Save As does.
    project.mascotName = "くるみ";
    // The project has no file yet, so the first Ctrl+S opens a dialog that offers an empty name
    // and takes first.mct.
    dialogs.files = {path("first.mct")};
    action("mnuSaveProject")->trigger();
    EXPECT_EQ(dialogs.names, QStringList{QString()});
    ASSERT_TRUE(QFile::exists(path("first.mct")));
    // The file is removed so the second Ctrl+S must write it again. The dialog count staying at 1
    // shows that save used the known file without asking.
    QFile::remove(path("first.mct"));
    action("mnuSaveProject")->trigger();
    EXPECT_EQ(dialogs.names.size(), 1);
    EXPECT_TRUE(QFile::exists(path("first.mct")));
    // Saved, and what the check finds in it ("（エラー1件・警告0件）").
    EXPECT_TRUE(statusText().startsWith(status("マスコットファイルをセーブしました（エラー"))) << statusText().toStdString();

    // The About box names the version, the licence and the libraries.
    action("mnuAbout")->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    // Each part must appear in the single About text.
    for (const char *part : {"0.4000.0.3", "ライセンス", "Qt ", "libcurl", "Graphviz"})
        EXPECT_TRUE(dialogs.asked[0].contains(QString::fromUtf8(part))) << part;
}

// An installed copy is updated by apt: its update command is there but
// disabled, says why, and starts nothing.
TEST_F(MainWindow, InstalledCopyOffersNoUpdateAndSaysWhy)
{
    // The window is rebuilt after installedCopy is set, so it is constructed with the flag already
    // on.
    window.reset();
    services.installedCopy = true;
    window = std::make_unique<frmEdit>(document, services);
    QAction *update = action("mnuUpdate");
    EXPECT_FALSE(update->isEnabled());
    EXPECT_EQ(update->statusTip(), InstalledUpdateMessage);
    // Opening the update menu puts the same reason into the status line as the action's status
    // tip.
    Q_EMIT window->findChild<QMenu *>("mnuKousin")->aboutToShow();
    EXPECT_EQ(statusText(), StatusLine::prefix() + u'　' + InstalledUpdateMessage);
    editor().setText("changed");
    // Even with changed text nothing is asked and nothing is started.
    window->startUpdater();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// The same from where the program lies: the package check runs this test
// from a copy in the installed layout (lib/kurumi), where nothing is set
// by hand; elsewhere it has nothing to check.
TEST_F(MainWindow, InTheInstalledLayoutTheMenuOffersNoUpdate)
{
    // Skips unless the test program itself lies in an installed program folder; there
    // installedCopy must be set without the test setting it.
    if (!isInstalledProgramFolder(QCoreApplication::applicationDirPath()))
        GTEST_SKIP() << "not run from the installed layout (the package check runs it there)";
    EXPECT_TRUE(services.installedCopy);
    EXPECT_FALSE(action("mnuUpdate")->isEnabled());
}

TEST_F(MainWindow, SavingTheMascotFileTellsWhichValuesWillNotComeBackWhole)
{
    project.mascotName = "くるみ";
    dialogs.files = {path("plain.mct")};
    action("mnuSaveMascot")->trigger();
    // The first save holds nothing that cannot be read back, so no question is asked.
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // Asked before the file is written, in the words of the window.
    project.mascotHitokoto = "一行目\r\n二行目";
    dialogs.files = {path("kurumi.mct")};
    dialogs.answers = {Dialogs::Yes};
    action("mnuSaveMascot")->trigger();
    EXPECT_EQ(window->Combo1->currentText(), path("kurumi.mct"));
    // Saved, and what the check finds in it ("（エラー1件・警告0件）").
    EXPECT_TRUE(statusText().startsWith(status("マスコットファイルをセーブしました（エラー"))) << statusText().toStdString();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].contains("Lumipalプロフィール「一言」：改行は保存できない")) << dialogs.asked[0].toStdString();
}

TEST_F(MainWindow, OpeningAMascotFileReadsItAndGeneratesThePage)
{
    project.mascotTitle[0] = "古いタイトル";
    project.mascotName = "くるみ";
    // The file sets only mascotName. Loading it clears the old title, so a load replaces the whole
    // project instead of merging into it.
    writeFile(path("kurumi.mct"), Cp932::encode(u"mascotName=くるみ\r\n"));
    QSignalSpy read(&document, &MascotDocument::loaded);
    dialogs.files = {path("kurumi.mct")};
    action("mnuMascotFile")->trigger();

    EXPECT_TRUE(project.mascotTitle[0].isEmpty());
    EXPECT_TRUE(project.defaultsLoaded);
    EXPECT_EQ(window->Combo1->currentText(), path("kurumi.mct"));
    EXPECT_EQ(statusText(), status("マスコットファイルをロードしました・・・"));
    EXPECT_EQ(read.count(), 1);
    // Loading starts the generation timer; the ticks below are driven by hand.
    ASSERT_TRUE(window->run().tmrHyouki.isActive());

    // Eleven progress frames, then the run and its question.
    dialogs.answers = {Dialogs::Yes};
    // Ten ticks only advance the progress text. The eleventh stops the timer, builds the page and
    // asks whether to preview it.
    for (int i = 0; i < 10; ++i)
        window->run().hyoukiTick();
    EXPECT_EQ(statusText(), status("プログラム自動生成中・・・・"));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    window->run().hyoukiTick();
    EXPECT_FALSE(window->run().tmrHyouki.isActive());
    ASSERT_EQ(dialogs.asked.size(), 1);
    // The page name comes from the fixture clock: base name "mascot" plus 093005 for 09:30:05.
    EXPECT_EQ(dialogs.asked[0], "くるみが完成しました！\nファイル名：mascot093005.htm\n今すぐプレビューしますか？");

    // The editor holds the page, the user function file of the current
    // folder merged into it.
    const QString text = editor().text();
    EXPECT_TRUE(text.startsWith("<HTML><HEAD><TITLE>くるみ</TITLE>\r\n"));
    EXPECT_TRUE(text.endsWith("</BODY></HTML>\r\n\r\n"));
    EXPECT_TRUE(text.contains("\r\n//記述ここから・・\r\n"));
    EXPECT_TRUE(window->modified());
    // The author starts reading at the top of the page.
    EXPECT_EQ(editor().selStart(), 0);
    EXPECT_EQ(editor().verticalScrollBar()->value(), 0);

    // The page file holds what the editor shows; it enters the history and opens.
    const QString page = path("mascot093005.htm");
    // The page file holds the editor's text plus one more CRLF, encoded as CP932.
    EXPECT_EQ(fileBytes(page), Cp932::encode(editor().text() + "\r\n"));
    EXPECT_EQ(services.history.at(0), page);
    EXPECT_EQ(action("mnuHistory0")->text(), QDir::toNativeSeparators(page));
    // Yes to the preview question opens the page through the shell.
    EXPECT_EQ(shell.opened, QStringList{page});
}

TEST_F(MainWindow, AFileThatIsNoMascotFileLeavesProjectTextAndComboAsTheyWere)
{
    // Two thousand lines that contain key-like text, so a reader that looks for keys anywhere
    // would be fooled.
    QByteArray html = "<HTML><HEAD><TITLE>page</TITLE></HEAD>\r\n<BODY>\r\n";
    for (int i = 0; i < 2000; ++i)
        html += "<P>mascotName=" + QByteArray::number(i) + " [mascotDic] text</P>\r\n";
    html += "</BODY></HTML>\r\n";
    QByteArray binary;
    // Since 37 and 256 share no factor, i*37 % 256 takes every byte value once in each run of 256.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 37 % 256);
    const struct Case { const char *name; QByteArray bytes; } cases[] = {
        {"binary.mct", binary},
        {"page.htm", html},
    };
    writeFile(path("kurumi.mct"), Cp932::encode(u"mascotName=くるみ\r\n"));
    dialogs.files = {path("kurumi.mct")};
    action("mnuMascotFile")->trigger();
    ASSERT_EQ(project.mascotName, "くるみ");
    // The timer is stopped so that the isActive checks below can only see runs started by the
    // rejected opens.
    window->run().tmrHyouki.stop();
    editor().setText("the author's page");

    // Each rejected file must leave the project, its path, the editor text and Combo1 as the first
    // load set them.
    for (const Case &c : cases) {
        writeFile(path(c.name), c.bytes);
        dialogs.files = {path(c.name)};
        // The page in the editor changed: No lets the open go on.
        dialogs.answers = {Dialogs::No};
        action("mnuMascotFile")->trigger();
        EXPECT_EQ(statusText(), status("") + QDir::toNativeSeparators(path(c.name)) + " はマスコットファイルではありません・・・")
            << c.name;
        EXPECT_EQ(project.mascotName, "くるみ") << c.name;
        EXPECT_EQ(document.path(), path("kurumi.mct")) << c.name;
        EXPECT_EQ(editor().text(), "the author's page") << c.name;
        EXPECT_EQ(window->Combo1->currentText(), path("kurumi.mct")) << c.name;
        EXPECT_FALSE(window->run().tmrHyouki.isActive()) << c.name;
    }
}

TEST_F(MainWindow, APageTheBrowserCannotShowIsWrittenAndItsPlaceTold)
{
    editor().setText("page");
    // Each result here makes the browser launch count as failed. The seconds equal the code, so
    // each page has its own name: code 31 gives mascot100031.htm.
    for (const int code : {0, 2, 3, 5, 31, 32}) {
        shell.result = code;
        setTime(10, 0, code);
        const QString page = path(QStringLiteral("mascot1000%1.htm").arg(code, 2, 10, QLatin1Char('0')));
        window->Command1->click();
        EXPECT_TRUE(QFile::exists(page)) << code;
        EXPECT_EQ(statusText(), status("ブラウザを起動できませんでした。ページは ") + QDir::toNativeSeparators(page)
                                    + " にあります・・・") << code;
    }

    // The same at the end of a generation run answered with Yes.
    dialogs.answers = {Dialogs::Yes};
    setTime(11, 0, 0);
    // A finished generation answered Yes takes the same path as Command1 when the browser does not
    // start.
    window->run().finishGeneration();
    EXPECT_TRUE(QFile::exists(path("mascot110000.htm")));
    EXPECT_TRUE(statusText().contains(QDir::toNativeSeparators(path("mascot110000.htm")) + " にあります・・・"));
}

TEST_F(MainWindow, FileDialogsFollowTheLastFileChosen)
{
    QDir(dir.path()).mkdir("other");
    const QString other = path("other");
    writeFile(path("other/page.htm"), "<HTML>");
    dialogs.files = {path("other/page.htm")};
    action("mnuOpenItem")->trigger();
    // The service's current folder follows the chosen file's folder.
    EXPECT_EQ(services.currentFolder.path(), other);
    // The process's own folder does not move.
    EXPECT_EQ(QDir::currentPath(), dir.path());
    // No for the question about changed text, which the open page raises before the mascot file
    // dialog opens.
    dialogs.answers = {Dialogs::No};
    action("mnuMascotFile")->trigger();
    // The first dialog opened in the application folder, the next ones
    // where the last file was chosen.
    EXPECT_EQ(dialogs.folders, QStringList({dir.path(), other}));
}

TEST_F(MainWindow, ThePageIsNamedAfterTheUploadSettings)
{
    // Writes FTP.mct into the application folder with the upload settings the page name is taken
    // from.
    writeFile(path("FTP.mct"), "[FTPData]\r\nstrFTPserver=ftp.example.com\r\nstrFTPMascotName=kurumi\r\n\r\n");
    EXPECT_EQ(window->pageBaseName(), "kurumi");
    editor().setText("page");
    // At the fixture time 09:30:05 the preview page is named kurumi093005.htm.
    window->Command1->click();
    EXPECT_TRUE(QFile::exists(path("kurumi093005.htm")));
}

TEST_F(MainWindow, SevenPreviewsDeleteTheFirstPageSevenCompletionsKeepIt)
{
    editor().setText("page");
    // Seven previews at 10:00:00 to 10:00:06, each its own page.
    for (int i = 0; i < 7; ++i) {
        setTime(10, 0, i);
        window->Command1->click();
    }
    // The first preview page has dropped off the history entries 0 to 5, and a preview deletes it
    // as it drops; the second page stays.
    EXPECT_FALSE(QFile::exists(path("mascot100000.htm")));
    EXPECT_TRUE(QFile::exists(path("mascot100001.htm")));
    // The history runs newest first: entry 0 is mascot100006.htm, entry 5 is mascot100001.htm.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(services.history.at(i), path(QStringLiteral("mascot10000%1.htm").arg(6 - i))) << i;

    // Completions answered Yes also enter the history, but every page file they wrote must remain.
    for (int i = 0; i < 7; ++i) {
        setTime(11, 0, i);
        dialogs.answers = {Dialogs::Yes};
        window->run().finishGeneration();
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("mascot11000%1.htm").arg(i)))) << i;
    EXPECT_EQ(services.history.at(0), path("mascot110006.htm"));
    EXPECT_EQ(services.history.at(5), path("mascot110001.htm"));
    EXPECT_EQ(action("mnuHistory5")->text(), QDir::toNativeSeparators(path("mascot110001.htm")));
}

TEST_F(MainWindow, AHistoryEntryShowsAtMostItsFirst5001Lines)
{
    QStringList lines;
    for (int i = 1; i <= 6000; ++i)
        lines.append(QStringLiteral("行%1").arg(i));
    // Writes 6000 lines numbered from 1.
    ASSERT_TRUE(TextLines::write(path("long.htm"), lines));
    window->pushHistory(path("long.htm"), false);
    action("mnuHistory0")->trigger();
    EXPECT_EQ(editor().text(), lines.first(5001).join("\r\n") + "\r\n");

    // An empty entry does nothing; a vanished file is reported and the text stays.
    editor().setText("kept");
    // Only one file was pushed, so entry 1 is empty and must do nothing.
    action("mnuHistory1")->trigger();
    EXPECT_EQ(editor().text(), "kept");
    QFile::remove(path("long.htm"));
    action("mnuHistory0")->trigger();
    EXPECT_EQ(editor().text(), "kept");
    // The reason in parentheses comes from the system's error for the missing file.
    EXPECT_EQ(statusText(), status("") + QDir::toNativeSeparators(path("long.htm"))
                                + " を読み込めませんでした（No such file or directory）・・・");
}

TEST_F(MainWindow, ClosingUnchangedEndsWithoutAQuestion)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    // Unchanged: no question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(MainWindow, ClosingAfterAChangeAsksAndCancelKeepsTheWindow)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    editor().setText("<HTML>");

    // Cancel on the save question keeps the window open; no file dialog follows.
    dialogs.answers = {Dialogs::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.asked, QStringList{"変更を保存しますか？"});
    EXPECT_EQ(ends.count(), 0);
    EXPECT_TRUE(dialogs.names.isEmpty());
}

TEST_F(MainWindow, ClosingWithNoEndsWithoutSaving)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    editor().setText("<HTML>");
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    dialogs.answers = {Dialogs::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ends.count(), 1);
    EXPECT_TRUE(dialogs.names.isEmpty());
    // The folder's file list is unchanged: No writes neither a page nor a mascot file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
}

TEST_F(MainWindow, ClosingWithYesWritesTheMascotFileAndOffersTheTimeAsPageName)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    // A name that would lead up one folder; the assertions below show how it is made into a file
    // name.
    project.mascotName = "../くるみ";
    editor().setText("<HTML>");
    // At 09:05:00 the dialog offers "95.htm": hours and minutes without leading zeros. The next
    // test shows 21:30 giving "2130.htm".
    setTime(9, 5, 0);
    dialogs.answers = {Dialogs::Yes};
    dialogs.files = {path("95.htm")};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.names, QStringList{"95.htm"});
    EXPECT_EQ(dialogs.filters, QStringList{"ＨＴＭＬ形式 (*.htm)|*.htm|"});
    // The page file holds exactly the editor's bytes, with no extra CRLF, unlike the generated
    // page file.
    EXPECT_EQ(fileBytes(path("95.htm")), QByteArray("<HTML>"));
    EXPECT_EQ(ends.count(), 1);
    // The mascot's name never leads the file out of the work folder, nor
    // hides it behind a leading dot.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("../くるみ.mct")));
    // Each of the three characters "../" becomes an underscore, so the mascot file lands in the
    // work folder as ___くるみ.mct.
    EXPECT_TRUE(QFile::exists(path("___くるみ.mct")));
}

TEST_F(MainWindow, ClosingWithYesAndACancelledPageDialogEndsAllTheSame)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    editor().setText("<HTML>");
    setTime(21, 30, 0);
    dialogs.answers = {Dialogs::Yes};
    // No file is queued, so the page dialog returns without a choice; the window still closes and
    // programEnds fires.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.names, QStringList{"2130.htm"});
    EXPECT_EQ(ends.count(), 1);
}

TEST_F(MainWindow, UpdateAsksAboutUnsavedTextFirstAndEndsOnlyWhenTheUpdaterStarts)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    editor().setText("changed");

    // Cancel: nothing starts, the text stays.
    dialogs.answers = {Dialogs::Cancel};
    action("mnuUpdate")->trigger();
    EXPECT_EQ(dialogs.asked, QStringList{"変更を保存しますか？"});
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_EQ(ends.count(), 0);

    // No update program: the reason in a box, and the editor keeps running.
    shell.result = 2;
    dialogs.answers = {Dialogs::No};
    action("mnuUpdate")->trigger();
    EXPECT_EQ(shell.opened, QStringList{"KurumiFTP"});
    EXPECT_EQ(statusText(), status("ファイルが見つかりません。"));
    ASSERT_EQ(dialogs.asked.size(), 3);
    EXPECT_TRUE(dialogs.asked[2].contains("ファイルが見つかりません。"));
    EXPECT_EQ(ends.count(), 0);
    EXPECT_EQ(editor().text(), "changed");

    // The updater starts: the editor ends.
    shell.result = 42;
    dialogs.answers = {Dialogs::No};
    action("mnuUpdate")->trigger();
    EXPECT_EQ(ends.count(), 1);

    shell.opened.clear();
    // Online help here has no siteReachable hook set by the test; the address opened must lie on
    // the help site.
    action("mnuOnlineHelp")->trigger();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].startsWith("http://www.example.com/"));
}

// Help: the site when it answers, else the README that comes with the
// program (beside a build's programs), and the status line says so.
TEST_F(MainWindow, HelpOpensTheLocalReadmeWhenItsSiteIsNotReachable)
{
    QStringList probed;
    bool reachable = false;
    // Records every address probed and answers with `reachable`, so the test switches the outcome
    // between triggers.
    services.siteReachable = [&](const QUrl &address) {
        probed.append(address.toString());
        return reachable;
    };
    action("mnuOnlineHelp")->trigger();
    // The README is looked for beside the test program, and it must really be there.
    const QString readme = QDir(QCoreApplication::applicationDirPath()).filePath("README.md");
    EXPECT_EQ(shell.opened, QStringList{readme});
    EXPECT_TRUE(QFileInfo(readme).isFile()) << readme.toStdString();
    EXPECT_EQ(statusText(), status("ヘルプのサイトにつながらないため、手元の説明書を開きます・・・"));

    reachable = true;
    shell.opened.clear();
    action("mnuOnlineHelp")->trigger();
    // One probe per trigger; when reachable, the probed address itself is opened.
    ASSERT_EQ(probed.size(), 2);
    EXPECT_EQ(shell.opened, QStringList{probed[1]});
}

TEST(ResizeRule, EditorFollowsTheWindowAboveItsLimits)
{
    // Each case gives the window size, the margin below the editor, and the editor size expected
    // from a 5000x4000 editor.
    struct Case { QSize window; int margin; QSize expected; };
    const QSize before(5000, 4000);
    // Widths follow as window minus 300: 10000 gives 9700. Heights follow as window minus margin:
    // 8000-1900 gives 6100. Below 2300 wide nothing changes. A height below margin plus 100 (1999)
    // keeps the old 4000 while 2000 gives 100. The last case is the sub window's own size.
    const Case cases[] = {
        {{2299, 9000}, 1900, before},
        {{2300, 9000}, 1900, {2000, 7100}},
        {{10000, 8000}, 1900, {9700, 6100}},
        {{10000, 1999}, 1900, {9700, 4000}},
        {{10000, 2000}, 1900, {9700, 100}},
        {{6150, 3165}, 1100, {5850, 2065}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resizedEditor(before, c.window, c.margin), c.expected) << c.window.width() << "x" << c.window.height();
}

TEST_F(MainWindow, ResizingMovesTheSearchRowUnderTheEditor)
{
    window->show();
    // The findings are hidden first, so the editor has the full ResizeRule height.
    window->findingsPanel()->hide();
    Twips::setWindowRect(window.get(), QRect(500, 500, 10000, 8000));
    QCoreApplication::processEvents();
    expectNear(window->editorTwips(), QRect(120, 480, 9700, 6100));
    // The search row starts 100 twips below the editor's bottom edge.
    EXPECT_EQ(window->searchRowTopTwips(), window->editorTwips().y() + window->editorTwips().height() + 100);
    EXPECT_NEAR(Twips::fromPixelsY(window->cmbSeach->y()), window->searchRowTopTwips(), PixelTwips);
    EXPECT_EQ(window->cmdCopyWindow->y(), window->cmbSeach->y());

    // The docked findings take their height from the source box, and the
    // search row stays above them.
    window->findingsPanel()->show();
    QCoreApplication::processEvents();
    // The shown findings panel's height in twips is taken from the editor's height, and the width
    // stays.
    const int docked = Twips::fromPixelsY(window->findingsPanel()->height());
    ASSERT_GT(docked, 0);
    expectNear(window->editorTwips(), QRect(120, 480, 9700, 6100 - docked));
    EXPECT_LE(window->cmdCopyWindow->geometry().bottom(),
              window->findingsPanel()->geometry().top() - window->centralWidget()->y());

    // Narrower than 2300: the editor keeps its size.
    const QRect editor = window->editorTwips();
    Twips::setWindowRect(window.get(), QRect(500, 500, 2000, 8000));
    QCoreApplication::processEvents();
    ASSERT_LT(Twips::windowRect(window.get()).width(), 2300);
    EXPECT_EQ(window->editorTwips(), editor);
}

TEST_F(MainWindow, ListSearchFindsWholeWordsAndSelectsToTheNextBlank)
{
    struct Case { const char *text; const char *word; const char *selected; const char *message; };
    // Each case gives the text, the search word, the expected selection and the status. A match
    // must stand as a whole word: followed by more text, as in the third case, it is not found.
    // The selection then runs to the next blank and may cross a line end, as in the first case.
    const Case cases[] = {
        {"x\r\n//変数の宣言\r\nvar a = 1;", "//変数の宣言", "//変数の宣言\r\nvar", "検索文字を見つけました～！"},
        {"", "//変数の宣言", "", "検索文字は見つかりませんでした～ぐっすん（泣）"},
        {"//変数の宣言です a", "//変数の宣言", "", "検索文字は見つかりませんでした～ぐっすん（泣）"},
        {"<BODY onload=\"start()\" bgcolor=x>", "<BODY onload=", "<BODY onload=\"start()\"", "検索文字を見つけました～！"},
        {"<BODY onload=chkBrowser()\r\n<div id=x>", "<BODY onload=", "<BODY onload=chkBrowser()\r\n<div",
         "検索文字を見つけました～！"},
        {"\t//■マスコット情報", "■マスコット情報", "■マスコット情報", "検索文字を見つけました～！"},
    };
    for (const Case &c : cases) {
        editor().setText(QString::fromUtf8(c.text));
        editor().setSelStart(0);
        window->cmbSeach->setEditText(QString::fromUtf8(c.word));
        window->cmdUpSearch->click();
        EXPECT_EQ(editor().selectedText(), QString::fromUtf8(c.selected)) << c.text;
        EXPECT_EQ(statusText(), status(c.message)) << c.text;
    }

    // Choosing an entry of the list searches at once.
    editor().setText("a\r\n//話題を変更する関数\r\n");
    // Choosing list entry 5 searches right away. The selection shows the text that entry holds.
    Q_EMIT window->cmbSeach->activated(5);
    EXPECT_EQ(editor().selectedText(), "//話題を変更する関数\r\n");

    // With no text the search only puts the caret at the end.
    editor().setText("abc def");
    editor().setSelStart(1);
    services.status.ShowStatusMessage("before");
    window->cmbSeach->setEditText(QString());
    window->cmdUpSearch->click();
    EXPECT_EQ(editor().selStart(), 7);
    EXPECT_EQ(editor().selLength(), 0);
    EXPECT_EQ(statusText(), status("before"));
}

TEST_F(MainWindow, WordSearchLooksInsideTheSelection)
{
    editor().setText("alpha beta gamma beta");
    // Three typed words in turn. The first search finds "beta" at 6, the second looks for "gamma"
    // only inside that selection and fails, and the third finds "beta" again.
    dialogs.inputs = {"beta", "gamma", "beta"};
    action("mnuFindItem")->trigger();
    EXPECT_EQ(dialogs.asked, QStringList{"検索する単語を入力してください"});
    EXPECT_EQ(editor().selStart(), 6);
    EXPECT_EQ(editor().selectedText(), "beta");

    // A second search looks only inside the highlighted word.
    action("mnuFindItem")->trigger();
    EXPECT_EQ(dialogs.asked.last(), "検索文字列は見つかりませんでした");
    EXPECT_EQ(editor().selectedText(), "beta");
    action("mnuFindItem")->trigger();
    EXPECT_EQ(editor().selStart(), 6);

    // A cancelled or empty prompt leaves everything.
    editor().setSelStart(0);
    // One empty input; the second trigger finds no input queued, as a cancelled prompt would.
    // Neither may move the caret.
    dialogs.inputs = {""};
    action("mnuFindItem")->trigger();
    action("mnuFindItem")->trigger();
    EXPECT_EQ(editor().selStart(), 0);
    EXPECT_EQ(editor().selLength(), 0);
}

TEST_F(MainWindow, SelectAllAndClearAllInBothEditors)
{
    editor().setText("abc\r\ndef");
    action("mnuAllSelect")->trigger();
    EXPECT_EQ(editor().selectedText(), "abc\r\ndef");
    action("mnuAllClear")->trigger();
    EXPECT_TRUE(editor().text().isEmpty());

    // loadSubWindow creates the sub window, which has its own select-all and clear-all actions.
    frmHide *sub = window->loadSubWindow();
    sub->setText("xyz");
    sub->findChild<QAction *>("mnuEditAllSelect")->trigger();
    EXPECT_EQ(sub->RichTextBox1->selectedText(), "xyz");
    sub->findChild<QAction *>("mnuEditAllClear")->trigger();
    EXPECT_TRUE(sub->text().isEmpty());
}

TEST_F(MainWindow, AltSAndAltWMoveTheCaretBack)
{
    struct Case { Qt::KeyboardModifiers modifiers; Qt::Key key; int caret; };
    // With the caret at the end (19), Alt+S moves it just past the "." (4). Alt+W moves it just
    // past the blank before "four" (15). Alt+Shift+S and Ctrl+W leave it.
    const QString text = "One. Two,three four";
    const Case cases[] = {
        {Qt::AltModifier, Qt::Key_S, 4},
        {Qt::AltModifier, Qt::Key_W, 15},
        {Qt::AltModifier | Qt::ShiftModifier, Qt::Key_S, int(text.size())},
        {Qt::ControlModifier, Qt::Key_W, int(text.size())},
    };
    for (const Case &c : cases) {
        editor().setText(text);
        editor().setSelStart(int(text.size()));
        // Only a key release is sent, so the caret moves on release.
        QTest::keyRelease(&editor(), c.key, c.modifiers);
        EXPECT_EQ(editor().selStart(), c.caret) << int(c.key) << " " << int(c.modifiers);
    }

    // Without a stop character the caret goes to the start; the key types nothing.
    editor().setText("no stops here");
    editor().setSelStart(13);
    // keyClick sends press and release; the unchanged text shows the press typed no "s".
    QTest::keyClick(&editor(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(editor().selStart(), 0);
    EXPECT_EQ(editor().text(), "no stops here");
}

TEST_F(MainWindow, AltChordsTypeNothingInEitherEditorAndMenuKeysStillWork)
{
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; };
    const Case cases[] = {
        {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_Q, Qt::AltModifier},
        {Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_1, Qt::AltModifier},
        {Qt::Key_Z, Qt::AltModifier},
    };
    // The same checks run in the main editor and in the sub window's editor.
    SourceEditor &sub = *window->loadSubWindow()->RichTextBox1;
    for (SourceEditor *box : {&editor(), &sub}) {
        box->setText("text");
        box->setSelStart(2);
        for (const Case &c : cases)
            QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_EQ(box->text(), "text");
        // A plain key still types.
        QTest::keyClick(box, Qt::Key_Q);
        // Q typed at caret 2 gives "teqxt", so the Alt chords neither typed nor moved the caret.
        EXPECT_EQ(box->text(), "teqxt");
    }

    // Alt+E opens the edit menu while the source has the focus.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor().setFocus();
    QMenu *edit = window->findChild<QMenu *>("mnuEdit");
    ASSERT_NE(edit, nullptr);
    // Alt+E goes from the focused editor to the menu bar; QTRY retries for up to two seconds while
    // the menu opens.
    QTest::keyClick(&editor(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), 2000);
    edit->close();
    EXPECT_EQ(editor().text(), "teqxt");
}

TEST_F(MainWindow, TransferInModeZeroPlacesTheSubWindowBesideTheMainOne)
{
    editor().setText("page\r\ntext");
    // In split mode 0 the sub window opens 500 twips right and down from the main window, at the
    // same size.
    Twips::setWindowRect(window.get(), QRect(1000, 800, 11000, 7500));
    EXPECT_TRUE(window->cmdCopyWindow->isEnabled());
    action("mnuAllTransport")->trigger();
    frmHide *sub = window->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->windowTitle(), "Lumipal サブウインドウ");
    EXPECT_EQ(sub->text(), "page\r\ntext");
    expectNear(Twips::windowRect(sub), QRect(1500, 1300, 11000, 7500));
    expectNear(Twips::windowRect(window.get()), QRect(1000, 800, 11000, 7500));
    EXPECT_EQ(window->splitMode(), 0);
}

TEST_F(MainWindow, SplitLayoutsPlaceBothWindowsAndATransferMakesTheLowerOneTaller)
{
    const QSize screen = Twips::screenSize();
    window->Command2->click();
    EXPECT_EQ(window->splitMode(), 1);
    frmHide *sub = window->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    // Mode 1 splits the screen into halves: the main window on top, the sub window below and 500
    // twips shorter.
    expectNear(Twips::windowRect(window.get()), QRect(0, 0, screen.width(), screen.height() / 2));
    expectNear(Twips::windowRect(sub), QRect(0, screen.height() / 2, screen.width(), screen.height() / 2 - 500));
    const int splitHeight = Twips::windowRect(sub).height();

    window->cmdCopyWindow->click();
    // A transfer in mode 1 makes the lower window 200 twips taller.
    EXPECT_NEAR(Twips::windowRect(sub).height(), splitHeight + 200, PixelTwips);
    EXPECT_EQ(window->splitMode(), 1);

    window->Command3->click();
    EXPECT_EQ(window->splitMode(), 2);
    // Mode 2 puts the windows side by side, each half the screen wide and 500 twips short of its
    // height.
    expectNear(Twips::windowRect(window.get()), QRect(0, 0, screen.width() / 2, screen.height() - 500));
    expectNear(Twips::windowRect(sub), QRect(screen.width() / 2, 0, screen.width() / 2, screen.height() - 500));
}

TEST_F(MainWindow, ClosingTheSubWindowResetsTheSplitAndTheTransferButton)
{
    editor().setText("text");
    window->Command3->click();
    window->subWindow()->setText("lost");
    window->subWindow()->close();
    // Closing deletes the sub window through deleteLater, so the pointer is null only after posted
    // deletes run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindow(), nullptr);
    EXPECT_EQ(window->splitMode(), 0);
    EXPECT_FALSE(window->cmdCopyWindow->isEnabled());

    // The next transfer uses the offset placement again.
    const QRect main = Twips::windowRect(window.get());
    action("mnuAllTransport")->trigger();
    // With no sub window left, the next transfer places it at the mode 0 offset of 500,500 again.
    expectNear(Twips::windowRect(window->subWindow()), main.translated(500, 500));
}

TEST_F(MainWindow, ASelectionTransferredToAClosedSubWindowShowsWhenItIsShown)
{
    editor().setText("alpha beta");
    editor().setSelStart(6);
    editor().setSelLength(4);
    // A selection sent to a sub window that does not exist yet creates it hidden and enables the
    // transfer button.
    action("mnuSelectWordTransport")->trigger();
    frmHide *sub = window->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_TRUE(window->cmdCopyWindow->isEnabled());
    window->Command3->click();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->text(), "beta");
}

TEST_F(MainWindow, AGenerationRunEmptiesTheSubWindowAndLoadsItHidden)
{
    // One No for the question of each of the two runs below.
    dialogs.answers = {Dialogs::No, Dialogs::No};
    window->run().finishGeneration();
    ASSERT_NE(window->subWindow(), nullptr);
    EXPECT_FALSE(window->subWindow()->isVisible());
    EXPECT_TRUE(window->cmdCopyWindow->isEnabled());

    window->subWindow()->setText("old");
    window->run().finishGeneration();
    // A second run empties the sub window while the editor gets the new page.
    EXPECT_TRUE(window->subWindow()->text().isEmpty());
    EXPECT_FALSE(editor().text().isEmpty());
}

TEST_F(MainWindow, SubWindowFileCommandsUseTheSharedDialog)
{
    frmHide *sub = window->loadSubWindow();
    // The sub window's own size is the last ResizeRule case: 6150-300 = 5850 wide, 3165-1100 =
    // 2065 high.
    expectNear(Twips::windowRect(sub), QRect(5715, 4125, 6150, 3165));
    expectNear(sub->editorTwips(), QRect(120, 120, 5850, 2065));

    const QString text = "テキスト\r\n二行目";
    sub->setText(text);
    dialogs.files = {path("note.txt")};
    sub->findChild<QAction *>("mnuFileSaveText")->trigger();
    EXPECT_EQ(fileBytes(path("note.txt")), Cp932::encode(text));

    // The open dialog offers the name the shared dialog last held.
    sub->setText(QString());
    dialogs.names.clear();
    dialogs.files = {path("note.txt")};
    sub->findChild<QAction *>("mnuFileOpenText")->trigger();
    // The dialog shared with the save suggests the name it last held, note.txt.
    EXPECT_EQ(dialogs.names, QStringList{"note.txt"});
    EXPECT_EQ(sub->text(), text);
    EXPECT_EQ(statusText(), status("テキストファイルをロードしました・・・"));

    dialogs.filters.clear();
    sub->findChild<QAction *>("mnuFileOpenHtml")->trigger();
    sub->findChild<QAction *>("mnuFileSaveHtml")->trigger();
    // No files are queued, so both HTML commands only show their filter and leave the text.
    EXPECT_EQ(dialogs.filters, QStringList({"ＨＴＭＬ形式 (*.htm)|*.htm|", "ＨＴＭＬ形式 (*.htm)|*.htm|"}));
    EXPECT_EQ(sub->text(), text);
}

TEST(AddProgramFile, IsCreatedWithItsGuideWhenMissingAndNeverTouchedOtherwise)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("AddProgram.txt");
    // A missing file is created with the guide text, encoded as CP932.
    ASSERT_TRUE(ensureAddProgramFile(file));
    const QString expected = "\r\n//ファイル(AddProgram.txt)に書いたオリジナルの関数は\r\n"
                             "//ここに追加記述されます。また、同名の関数は後ろに書いたものが\r\n"
                             "//有効になります。\r\n\r\n//記述ここから・・\r\n\r\n\r\n\r\n\r\n\r\n"
                             "//記述ここまで。\r\n\r\n";
    EXPECT_EQ(fileBytes(file), Cp932::encode(expected));

    writeFile(file, "function mine(){}\r\n");
    // An existing file is left as its author wrote it and still counts as success.
    ASSERT_TRUE(ensureAddProgramFile(file));
    EXPECT_EQ(fileBytes(file), QByteArray("function mine(){}\r\n"));

    // A file whose folder does not exist cannot be created; the call returns false.
    EXPECT_FALSE(ensureAddProgramFile(dir.filePath("missing/AddProgram.txt")));
}

TEST(SingleInstance, ASecondCopyCannotTakeTheLock)
{
    QTemporaryDir dir;
    // A lock is per name within the folder: a second holder of the same name fails, and another
    // name locks freely.
    auto first = std::make_unique<SingleInstance>("Kurumi", dir.path());
    ASSERT_TRUE(first->tryLock());
    SingleInstance second("Kurumi", dir.path());
    EXPECT_FALSE(second.tryLock());
    SingleInstance other("KurumiFTP", dir.path());
    EXPECT_TRUE(other.tryLock());
    first.reset();
    EXPECT_TRUE(second.tryLock());
    // The file names its holder as QLockFile does, for older copies.
    QFile named(dir.filePath("Kurumi.lock"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    // The lock file's first line is the holder's process id and a newline.
    EXPECT_EQ(named.readLine(), QByteArray::number(QCoreApplication::applicationPid()) + '\n');

    // A copy that was killed holds nothing, and a lock file it left behind
    // (with whatever it wrote) stops no one.
    SingleInstance afterCrash("KurumiCrashed", dir.path());
    const QByteArray lockPath = QFile::encodeName(dir.filePath("KurumiCrashed.lock"));
    // The pipe lets the child report that it holds the lock before the parent tries to take it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
        // The child takes an exclusive flock and writes a made-up process id, standing for a copy
        // that was killed.
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "4242\n", 5) == 5;
        // The byte only tells the parent the outcome; the write's result is not needed.
        [[maybe_unused]] const ssize_t told = ::write(ready[1], held ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    EXPECT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    // While the child lives, its flock keeps the lock from being taken.
    EXPECT_FALSE(afterCrash.tryLock());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Killing the child closes its descriptor, which releases the flock. The lock is taken despite
    // the stale file and its contents.
    EXPECT_TRUE(afterCrash.tryLock());
}

// A second start hands its file to the running editor, which opens it as
// its own open command does.
TEST_F(MainWindow, AFileHandedOverByASecondStartIsOpened)
{
    writeFile(path("kurumi.mct"), Cp932::encode(u"mascotName=くるみ\r\n"));
    OpenRequests requests;
    ASSERT_TRUE(requests.listen(dir.path()));
    // A request is opened as the window's own open command would open the path.
    QObject::connect(&requests, &OpenRequests::openRequested, window.get(), &frmEdit::openMascotPath);
    QSignalSpy read(&document, &MascotDocument::loaded);

    EXPECT_TRUE(OpenRequests::send(path("kurumi.mct"), dir.path()));
    // Waits up to five seconds for the document's loaded signal, since the request arrives through
    // the event loop.
    EXPECT_TRUE(read.wait(5000));
    EXPECT_EQ(project.mascotName, "くるみ");
    EXPECT_EQ(window->Combo1->currentText(), path("kurumi.mct"));
    EXPECT_TRUE(window->run().tmrHyouki.isActive());

    // Nobody listening: the second start learns that nothing was handed over.
    EXPECT_FALSE(OpenRequests::send(path("kurumi.mct"), path("nobody")));

    // A start without a file asks only for the window: an empty path, which
    // opens nothing.
    QSignalSpy asked(&requests, &OpenRequests::openRequested);
    // An empty path still arrives as a request, but opening it loads nothing: the loaded count
    // stays at 1.
    EXPECT_TRUE(OpenRequests::send(QString(), dir.path()));
    ASSERT_TRUE(asked.wait(5000));
    EXPECT_EQ(asked.first().first().toString(), QString());
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(window->Combo1->currentText(), path("kurumi.mct"));
}

// The hand-over socket: only its user may connect, a socket left by a crash
// is replaced, a peer may send several paths at once, one that sends no line
// end is dropped without stopping the others, and the socket goes with the
// editor.
TEST_F(MainWindow, TheHandOverSocketIsTheUsersAloneAndSurvivesBadPeers)
{
    const QString socket = OpenRequests::socketPath(dir.path());
    // A regular file at the socket's path stands for one a crash left behind; listen must replace
    // it.
    writeFile(socket, "left by a crash");
    auto requests = std::make_unique<OpenRequests>();
    ASSERT_TRUE(requests->listen(dir.path()));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // Only the owner may read or write the socket: permission bits 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden).filter("Kurumi."),
              QStringList{"Kurumi.socket"});

    QStringList asked;
    QObject::connect(requests.get(), &OpenRequests::openRequested, [&](const QString &p) { asked.append(p); });
    // Connects a plain AF_UNIX stream to the socket and sends raw bytes. MSG_NOSIGNAL keeps a
    // closed peer from raising SIGPIPE. It returns the descriptor so the caller decides when to
    // close it.
    const auto rawPeer = [&](const QByteArray &bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socket);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
        return fd;
    };
    // 80 KiB with no line end, left open, must not stop requests from other peers.
    const int flood = rawPeer(QByteArray(80 * 1024, 'x'));
    ::close(rawPeer("/a.mct\n/b.mct\nno line end"));
    // Two complete lines give two requests; the tail without a line end is dropped when that peer
    // closes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2; }, 5000));
    EXPECT_EQ(asked, (QStringList{"/a.mct", "/b.mct"}));
    EXPECT_TRUE(OpenRequests::send(QString(), dir.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.size() == 3; }, 5000));
    // The flooding peer was let go: its end of the socket sees the close.
    char byte;
    // recv returning 0 means end of stream, so the listener closed the flooding peer's connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::recv(flood, &byte, 1, MSG_DONTWAIT) == 0; }, 5000));
    ::close(flood);

    requests.reset();
    // Destroying the listener removes the socket file, and a later send reports that no one took
    // it.
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(OpenRequests::send(QString(), dir.path()));
}

// The icon is built into the program (a copy run from its build folder has
// no installed theme icon), in the sizes the desktop asks for.
TEST(ApplicationIcon, ComesInEverySizeFromTheProgramItself)
{
    const QIcon icon = applicationIcon();
    // Each size the desktop asks for comes back at exactly that size.
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    // Each picture is read when first drawn: a size between two comes from
    // the larger one, a greyed one from the same picture.
    EXPECT_EQ(icon.availableSizes().size(), 6);
    EXPECT_EQ(icon.pixmap(24).size(), QSize(24, 24));
    // A size between two is scaled down from the larger picture. A size above the largest is not
    // scaled up: 512 gives 256.
    EXPECT_EQ(icon.pixmap(512).size(), QSize(256, 256));
    EXPECT_EQ(icon.pixmap(32, QIcon::Disabled).size(), QSize(32, 32));
}

// The style the editor starts with reads the menu bar's "more" arrow when
// it is drawn, and it still draws, in both directions.
TEST(ApplicationIcon, TheStylesMenuBarArrowIsReadWhenDrawn)
{
    // The current style's name is kept, so the check below can compare and the style can be put
    // back at the end.
    const QString before = QApplication::style()->name();
    useLazyIconStyle();
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), before);
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    // A null widget gives the left-to-right case; the widget given there gives the right-to-left
    // one.
    for (const QWidget *widget : {static_cast<const QWidget *>(nullptr), static_cast<const QWidget *>(&rightToLeft)}) {
        const QIcon arrow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, widget);
        EXPECT_EQ(arrow.availableSizes(), QList<QSize>({QSize(8, 5), QSize(16, 10), QSize(32, 20)}));
        const QImage drawn = arrow.pixmap(QSize(16, 10)).toImage();
        ASSERT_EQ(drawn.size(), QSize(16, 10));
        // Some pixel must have non-zero alpha, or the arrow drew as an empty picture.
        bool inked = false;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                inked = inked || qAlpha(drawn.pixel(x, y)) > 0;
        EXPECT_TRUE(inked) << "an empty picture";
    }
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).isNull());
    // Puts back the style the application had, so later tests see it.
    QApplication::setStyle(before);
}

// A box asked without a title carries the program's caption, not the
// program file's name that the platform would put there.
TEST(QtDialogsCaption, BoxesWithoutATitleCarryTheProgramsCaption)
{
    QtDialogs dialogs(frmEdit::title());
    QStringList seen;
    // Queues a zero-delay timer that records the active modal box's title and closes it. It is
    // queued before each box, so it runs inside that box's own event loop.
    const auto closeNextBox = [&seen] {
        QTimer::singleShot(0, [&seen] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                seen.append(box->windowTitle());
                box->close();
            }
        });
    };
    closeNextBox();
    dialogs.notice(nullptr, QStringLiteral("お知らせ"), QString());
    closeNextBox();
    (void)dialogs.yesNo(nullptr, QStringLiteral("よろしいですか？"), QString());
    closeNextBox();
    dialogs.notice(nullptr, QStringLiteral("お知らせ"), QStringLiteral("別の題"));
    // An empty title gives the window's caption; a title given stays as it is.
    EXPECT_EQ(seen, QStringList({frmEdit::title(), frmEdit::title(), QStringLiteral("別の題")}));
}

TEST(QtTranslation, MessageBoxButtonsReadJapanese)
{
    QObject owner;
    // The translation must install before the box is made, so its buttons are created in Japanese.
    ASSERT_TRUE(installQtTranslation(&owner));
    const auto box = makeMessageBox(nullptr, QMessageBox::Question, "Lumipal 0.4000.1", "変更を保存しますか？",
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Japanese buttons carry their key after the word: "はい(Y)".
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "はい(&Y)");
    EXPECT_EQ(box->button(QMessageBox::No)->text(), "いいえ(&N)");
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), "キャンセル");
}

TEST(SourceEditor, BigTextsSetPieceByPieceComeBackWhole)
{
    const qsizetype piece = SourceEditor::PieceSize;
    QString lines;
    // Numbered lines, appended until the text is two and a half pieces long.
    for (int i = 0; lines.size() < 2 * piece + piece / 2; ++i)
        lines += QStringLiteral("行%1 くるみ～\r\n").arg(i);
    // No line end in a whole piece, and a "\r\n" or a surrogate pair
    // across the place a piece would end.
    QString torn(piece + 10, u'x');
    // The CRLF takes the last slot of the first piece and the first of the next.
    torn.replace(piece - 1, 2, QStringLiteral("\r\n"));
    QString pair(piece + 10, u'y');
    // The emoji is a surrogate pair, placed to straddle the piece end the same way.
    pair.replace(piece - 1, 2, QStringLiteral("😀"));
    SourceEditor editor;
    editor.setText("old");
    for (const QString &text : {lines, torn, pair}) {
        editor.setText(text);
        EXPECT_EQ(editor.text().size(), text.size());
        EXPECT_TRUE(editor.text() == text);
        EXPECT_EQ(editor.selStart(), 0);
        // Setting the text leaves the caret at 0 and no undo step, so the author cannot undo a
        // load.
        EXPECT_FALSE(editor.document()->isUndoAvailable());
    }
}

// The check's findings below the source box: refreshed after edits, in the
// words of the windows, and a row opens its place.
TEST_F(MainWindow, FindingsFollowEditsAndARowOpensItsPlace)
{
    QList<FieldPlaces::Target> opened;
    // Records the place each finding row asks to open.
    services.showTarget = [&](const FieldPlaces::Target &t) { opened.append(t); };
    FindingsPanel &panel = *window->findingsPanel();
    QSignalSpy firstLook(&panel, &FindingsPanel::refreshed);
    window->show();
    // The first look waits until the editor is up.
    ASSERT_TRUE(firstLook.wait(5000));
    QTreeWidget &list = *panel.list();
    EXPECT_EQ(list.accessibleName(), "チェック結果");

    // The empty project: no scenario, so no menu.
    ASSERT_GE(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "エラー");
    EXPECT_EQ(list.topLevelItem(0)->text(1), "会話の編集 シナリオ0");

    // Edits are checked again once typing pauses, not at every key.
    QSignalSpy refreshed(&panel, &FindingsPanel::refreshed);
    // Two edits in a row. No refresh may follow at once, and exactly one must follow after the
    // pause, for the last value "abcd".
    document.edit({ProjectChange::field(QStringLiteral("varTxtMascotTop"))}, [](MascotProject &p) { p.varTxtMascotTop = "abc"; });
    document.edit({ProjectChange::field(QStringLiteral("varTxtMascotTop"))}, [](MascotProject &p) { p.varTxtMascotTop = "abcd"; });
    EXPECT_EQ(refreshed.count(), 0);
    ASSERT_TRUE(refreshed.wait(5000));
    EXPECT_EQ(refreshed.count(), 1);
    QTreeWidgetItem *top = nullptr;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(1) == "オプション設定・作成完了「ＴＯＰ (0～200)」")
            top = list.topLevelItem(i);
    }
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(0), "エラー");
    // The finding quotes the value as typed and the page value used instead.
    EXPECT_EQ(top->text(2), "「abcd」は整数として読めない（文字や範囲外の数）ため、ページは0とします");
    EXPECT_TRUE(panel.windowTitle().startsWith("チェック結果（エラー")) << panel.windowTitle().toStdString();

    // Enter (or a double-click) on the row opens the option window at the box.
    list.setFocus();
    list.setCurrentItem(top);
    // Enter on the current row opens its place: the option window at the txtMascotTop box, for the
    // field varTxtMascotTop.
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].window, "frmOption");
    EXPECT_EQ(opened[0].control, "txtMascotTop");

    // F8 brings the list back once it was closed.
    panel.close();
    QCoreApplication::processEvents();
    // The findings action shows the closed panel again.
    action("mnuFindings")->trigger();
    EXPECT_TRUE(panel.isVisible());
}

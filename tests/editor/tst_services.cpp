/*
 * Unit tests for editor services: the status line's timed message, the application folder path,
 * shell result messages, copying a picked file into the application folder, closing setting
 * windows in order, and file-dialog filters. Each test builds its own objects; those that set the
 * application folder set it back to an empty path at the end.
 */
#include "testsupport.h"
#include "fakes.h"

#include "common/appfolder.h"
#include "editor/editorservices.h"
#include "common/shell.h"
#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

TEST(StatusLine, MessageStandsFifteenTicksCountedFromTheTimerStart)
{
    StatusLine status;
    // The message gets a face prefix and a full-width space, and a one-second timer starts.
    status.ShowStatusMessage("一");
    EXPECT_EQ(status.text(), "（￣▽￣ 　一");
    EXPECT_TRUE(status.Timer1.isActive());
    EXPECT_EQ(status.Timer1.interval(), 1000);
    // Fourteen ticks, then a new message that keeps the running count, so one more tick, the
    // fifteenth, restores the idle face and stops the timer.
    for (int i = 0; i < 14; ++i)
        status.timer1Tick();
    // A message during the count does not restart it.
    status.ShowStatusMessage("二");
    EXPECT_EQ(status.text(), "（￣▽￣ 　二");
    status.timer1Tick();
    EXPECT_EQ(status.text(), "（＾＾");
    EXPECT_FALSE(status.Timer1.isActive());

    // The next message starts a fresh count of fifteen.
    status.ShowStatusMessage("三");
    for (int i = 0; i < 14; ++i)
        status.timer1Tick();
    EXPECT_EQ(status.text(), "（￣▽￣ 　三");
    status.timer1Tick();
    EXPECT_EQ(status.text(), "（＾＾");
}

TEST(AppFolder, EndsInExactlyOneSeparator)
{
    // Trailing slashes collapse to one, the root stays "/", and an empty path falls back to a
    // folder that still ends in '/'.
    setAppFolderPath("/tmp/app");
    EXPECT_EQ(AppFolderPath(), "/tmp/app/");
    setAppFolderPath("/tmp/app//");
    EXPECT_EQ(AppFolderPath(), "/tmp/app/");
    setAppFolderPath("/");
    EXPECT_EQ(AppFolderPath(), "/");
    setAppFolderPath(QString());
    EXPECT_TRUE(AppFolderPath().endsWith(u'/'));
}

TEST(Shell, ResultCodesBecomeTheirMessages)
{
    // Each code must map to its message; 8 and 32 give the same text.
    const std::pair<int, const char *> table[] = {
        {0, "メモリまたはリソースが足りません。"}, {2, "ファイルが見つかりません。"},
        {3, "パスが見つかりません。"}, {5, "アクセスは拒否されました。"},
        {11, "不正な形式の実行ファイルです。"}, {27, "関連付けが不完全です。"},
        {31, "関連付けが指定されていません。"}, {32, "ファイルを開けません。"},
        {8, "ファイルを開けません。"},
    };
    for (const auto &[code, message] : table)
        EXPECT_EQ(shellErrorMessage(code), QString::fromUtf8(message)) << code;
}

TEST(Shell, MissingTargetsAreFoundBeforeLaunching)
{
    QTemporaryDir dir;
    XdgShell shell;
    // A missing file gives 2, and a missing folder in the path gives 3, both found before anything
    // is launched.
    EXPECT_EQ(shell.open("KurumiFTP", dir.path()), 2);
    EXPECT_EQ(shell.open("nofolder/page.htm", dir.path()), 3);

    ScriptedDialogs dialogs;
    EditorServices services(dialogs, shell);
    setAppFolderPath(dir.path());
    // The service resolves the name against the application folder and shows the code's message on
    // the status line.
    EXPECT_EQ(services.ShellOpenWithReport("KurumiFTP"), 2);
    EXPECT_EQ(services.status.text(), "（￣▽￣ 　ファイルが見つかりません。");
    setAppFolderPath(QString());
}

TEST(FileImport, CopiesAfterTheTickAndAsksBeforeReplacing)
{
    QTemporaryDir source;
    QTemporaryDir app;
    setAppFolderPath(app.path());
    const QString picked = source.filePath("face.jpg");
    QFile f(picked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("new");
    f.close();

    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services(dialogs, shell);
    const QString target = app.path() + "/face.jpg";

    // The copy waits for a 50 ms timer; the test calls the tick directly, and the timer stops
    // after one copy.
    services.CopyIntoAppFolder(picked);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(services.fileImport.tmrCopy.interval(), 50);
    services.fileImport.tmrCopyTick();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(services.status.text(), "（￣▽￣ 　" + target + "・・・を設定しました・・・");
    EXPECT_FALSE(services.fileImport.tmrCopy.isActive());

    // An existing file is replaced only after a Yes.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // No keeps the old content, and exactly one question was asked.
    dialogs.answers = {Dialogs::No};
    services.CopyIntoAppFolder(picked);
    services.fileImport.tmrCopyTick();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();
    EXPECT_EQ(dialogs.asked.size(), 1);

    dialogs.answers = {Dialogs::Yes};
    services.CopyIntoAppFolder(picked);
    services.fileImport.tmrCopyTick();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "new");
    old.close();

    // A copy that fails says why and costs the file there nothing.
    ASSERT_TRUE(QFile::remove(picked));
    dialogs.answers = {Dialogs::Yes};
    services.CopyIntoAppFolder(picked);
    services.fileImport.tmrCopyTick();
    EXPECT_TRUE(services.status.text().contains(QStringLiteral("・・・をコピーできませんでした（No such file")))
        << services.status.text().toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "new");
    old.close();

    // A file that already lies in the application folder is left alone, silently.
    services.status.ShowStatusMessage("before");
    dialogs.asked.clear();
    // Copying a file onto itself asks nothing and leaves the status line as it was.
    services.CopyIntoAppFolder(target);
    services.fileImport.tmrCopyTick();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(services.status.text(), "（￣▽￣ 　before");
    setAppFolderPath(QString());
}

TEST(SettingWindows, CloseInTheFixedOrder)
{
    SettingWindows windows;
    QStringList closed;
    // Added in one order but closed in a fixed other one: frmMascot, frmOhanasi, frmOption,
    // frmUPLoad.
    const QStringList names = {"frmUPLoad", "frmOption", "frmMascot", "frmOhanasi"};
    for (const QString &name : names) {
        auto *w = new QWidget;
        QObject::connect(w, &QObject::destroyed, [&closed, name] { closed.append(name); });
        windows.add(name, w);
    }
    windows.CloseSettingWindows();
    // The windows are deleted through deferred delete events, so those are flushed before the
    // destroyed signals are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, QStringList({"frmMascot", "frmOhanasi", "frmOption", "frmUPLoad"}));
    // Closed windows are removed from the registry.
    EXPECT_EQ(windows.find("frmMascot"), nullptr);
}

TEST(Dialogs, FiltersBecomeQtFiltersAndSavesGetTheirExtension)
{
    // The input is "|"-separated name and pattern pairs: the name is kept, pairs are joined by
    // ";;", and the trailing "|" adds nothing.
    EXPECT_EQ(qtFilter("マスコット形式 (*.mct)|*.mct|"), "マスコット形式 (*.mct)");
    EXPECT_EQ(qtFilter("HTML|*.htm|Text|*.txt|"), "HTML (*.htm);;Text (*.txt)");
    // The filter's extension is added to a path with none; a path that already ends in .html is
    // left as it is.
    EXPECT_EQ(withFilterExtension("/a/b", "HTML (*.htm)"), "/a/b.htm");
    EXPECT_EQ(withFilterExtension("/a/b.html", "HTML (*.htm)"), "/a/b.html");
}

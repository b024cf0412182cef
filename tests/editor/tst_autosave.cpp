#include "testsupport.h"
#include "fakes.h"

#include "editor/autosave.h"
#include "editor/editorservices.h"
#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/worksafety.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Every test keeps its recovery file and backups in a folder of its own.
struct WorkSafetyTest : ::testing::Test
{
    WorkSafetyTest()
        : previous(qgetenv("XDG_DATA_HOME"))
        , services(dialogs, shell)
    {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    ~WorkSafetyTest() override { qputenv("XDG_DATA_HOME", previous); }

    QTemporaryDir data;
    QByteArray previous;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services;
};

QString nameIn(const QString &path)
{
    MascotProject p;
    MascotFileReader().readMascotFile(p, path);
    return p.mascotName;
}

} // namespace

TEST_F(WorkSafetyTest, AnEditSurvivesAKilledEditorAndComesBackOnYes)
{
    QProcess crasher;
    crasher.start(QStringLiteral(KURUMI_CRASHER_PATH), {QStringLiteral("クラッシュ前の名前")});
    ASSERT_TRUE(crasher.waitForFinished(30000));
    ASSERT_EQ(crasher.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(WorkSafety::hasRecovery());

    MascotDocument document;
    AutoSave autoSave(document, services);
    dialogs.answers = {Dialogs::Yes};
    EXPECT_TRUE(autoSave.offerRecovery(nullptr));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].startsWith("前回の作業を復元しますか？"));
    EXPECT_EQ(document.project().mascotName, "クラッシュ前の名前");
    // Restored as unsaved work: it names no file and counts as changed.
    EXPECT_TRUE(document.path().isEmpty());
    EXPECT_TRUE(document.isModified());

    autoSave.cleanExit();
    EXPECT_FALSE(WorkSafety::hasRecovery());
}

TEST_F(WorkSafetyTest, NoKeepsTheRecoveryAsABackupAndOnlyChangesAreWritten)
{
    MascotDocument document;
    document.loadSample();
    AutoSave autoSave(document, services);
    autoSave.saveNow();
    EXPECT_FALSE(WorkSafety::hasRecovery()) << "nothing unsaved, nothing written";
    document.project().mascotName = "控え";
    document.markChanged();
    autoSave.saveNow();
    ASSERT_TRUE(WorkSafety::hasRecovery());

    MascotDocument next;
    AutoSave again(next, services);
    dialogs.answers = {Dialogs::No};
    EXPECT_FALSE(again.offerRecovery(nullptr));
    EXPECT_FALSE(WorkSafety::hasRecovery());
    const QStringList aside = QDir(WorkSafety::backupFolder()).entryList({"recovery.*.mct"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(nameIn(QDir(WorkSafety::backupFolder()).filePath(aside[0])), "控え");
}

TEST_F(WorkSafetyTest, SavesOverAFileKeepTheFivePreviousVersions)
{
    QTemporaryDir work;
    const QString path = work.filePath("mimi.mct");
    MascotDocument document;
    document.setKeepBackups(true);
    for (int version = 1; version <= 7; ++version) {
        document.project().mascotName = QString::number(version);
        ASSERT_TRUE(document.save(path));
    }
    const QDir backups(WorkSafety::backupFolder());
    const QStringList kept = backups.entryList({"mimi.*.mct"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), WorkSafety::KeptVersions);
    // Versions 2 to 6: the first went as the oldest, the seventh is the file.
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(nameIn(backups.filePath(kept[i])), QString::number(i + 2));
    EXPECT_EQ(nameIn(path), "7");
}

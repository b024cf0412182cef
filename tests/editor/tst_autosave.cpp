/*
 * Tests for crash recovery and for backups made on save. Each test points XDG_DATA_HOME at a
 * temporary folder of its own, so the recovery file and backup folder start empty and vanish
 * afterwards. The crash test runs a separate program that edits, writes a recovery and is killed.
 * A fresh MascotDocument with an AutoSave then offers the work back, and the queued answers on
 * `dialogs` decide Yes or No. The other tests cover keeping a declined recovery as a backup,
 * naming the recovery's own file, refusing to write through a link, and per-file backup rotation
 * capped at WorkSafety::KeptVersions.
 */
#include "testsupport.h"
#include "fakes.h"

#include "editor/autosave.h"
#include "editor/editorservices.h"
#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/worksafety.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Every test keeps its recovery file and backups in a folder of its own.
struct WorkSafetyTest : ::testing::Test
{
    // Fields are built in declaration order: `data` creates the temporary folder, then `previous`
    // captures the old variable, and `dialogs` and `shell` exist before `services` is built from
    // them.
    WorkSafetyTest()
        : previous(qgetenv("XDG_DATA_HOME"))
        , services(dialogs, shell)
    {
        // Set only after the temporary folder exists, so every WorkSafety path the test touches
        // lies under it.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    // Puts back the value read in the constructor, so later tests in the same process do not
    // inherit this test's folder.
    ~WorkSafetyTest() override { qputenv("XDG_DATA_HOME", previous); }

    QTemporaryDir data;
    QByteArray previous;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    // Must stay declared after `dialogs` and `shell`, which it is given by reference; moving it up
    // would bind it to unconstructed members.
    EditorServices services;
};

// Reads a mascot file into a fresh project and returns its name. On a read failure it returns a
// marker string, so a failing EXPECT_EQ shows that marker instead of an empty name.
QString nameIn(const QString &path)
{
    MascotProject p;
    if (!MascotFileReader().readMascotFile(p, path))
        return QStringLiteral("<unreadable>");
    return p.mascotName;
}

} // namespace

// The crasher program is started with the name as its argument. Waiting up to 30 seconds and
// requiring CrashExit proves it was killed, so only what its single autosave tick wrote is on
// disk.
TEST_F(WorkSafetyTest, AnEditSurvivesAKilledEditorAndComesBackOnYes)
{
    QProcess crasher;
    crasher.start(QStringLiteral(KURUMI_CRASHER_PATH), {QStringLiteral("クラッシュ前の名前")});
    ASSERT_TRUE(crasher.waitForFinished(30000));
    ASSERT_EQ(crasher.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(WorkSafety::hasRecovery());

    MascotDocument document;
    AutoSave autoSave(document, services);
    // One Yes is queued for the one question offerRecovery is expected to ask.
    dialogs.answers = {Dialogs::Yes};
    EXPECT_TRUE(autoSave.offerRecovery(nullptr));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].startsWith("前回の作業を復元しますか？"));
    // The crashed document was loaded from the sample and never saved. The question therefore
    // carries this wording where the later test finds a file path.
    EXPECT_TRUE(dialogs.asked[0].contains("名前のないマスコット")) << dialogs.asked[0].toStdString();
    EXPECT_EQ(document.project().mascotName, "クラッシュ前の名前");
    // Restored as unsaved work: it names no file and counts as changed.
    EXPECT_TRUE(document.path().isEmpty());
    EXPECT_TRUE(document.isModified());

    // A clean exit removes the recovery, so the next start has nothing to offer.
    autoSave.cleanExit();
    EXPECT_FALSE(WorkSafety::hasRecovery());
}

TEST_F(WorkSafetyTest, NoKeepsTheRecoveryAsABackupAndOnlyChangesAreWritten)
{
    MascotDocument document;
    document.loadSample();
    AutoSave autoSave(document, services);
    // The freshly loaded sample counts as unchanged, so the tick must write nothing; only after
    // markChanged does a recovery appear.
    autoSave.saveNow();
    EXPECT_FALSE(WorkSafety::hasRecovery()) << "nothing unsaved, nothing written";
    document.project().mascotName = "控え";
    document.markChanged();
    autoSave.saveNow();
    ASSERT_TRUE(WorkSafety::hasRecovery());

    MascotDocument next;
    AutoSave again(next, services);
    dialogs.answers = {Dialogs::No};
    // Declining returns false and moves the recovery into the backup folder as a recovery.*.mct
    // file, which still holds the edited name.
    EXPECT_FALSE(again.offerRecovery(nullptr));
    EXPECT_FALSE(WorkSafety::hasRecovery());
    const QStringList aside = QDir(WorkSafety::backupFolder()).entryList({"recovery.*.mct"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(nameIn(QDir(WorkSafety::backupFolder()).filePath(aside[0])), "控え");
}

// The question names the file the work belongs to; work older than that
// file is not offered as newer; a restored project keeps its file.
TEST_F(WorkSafetyTest, TheRecoveryNamesItsFileAndKnowsWhenTheFileIsNewer)
{
    // A sequence: save, edit, tick; save again, which removes the recovery; edit and tick again.
    // The inner scope ends without cleanExit, so the last recovery stays on disk as a crash would
    // leave it.
    QTemporaryDir work;
    const QString own = work.filePath("own.mct");
    {
        MascotDocument document;
        AutoSave autoSave(document, services);
        document.project().mascotName = "保存済み";
        // This first save gives the document its path, so the recovery written next belongs to
        // `own`.
        ASSERT_TRUE(document.save(own));
        document.project().mascotName = "編集中";
        document.markChanged();
        autoSave.saveNow();
        ASSERT_TRUE(WorkSafety::hasRecovery());
        // A save makes the recovery file stale: it goes.
        ASSERT_TRUE(document.save(own));
        EXPECT_FALSE(WorkSafety::hasRecovery());
        document.project().mascotName = "もう一度編集中";
        document.markChanged();
        autoSave.saveNow();
    }
    // The file changed after the recovery was written (another program).
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The file's modification time is set 60 seconds after the time recorded in the recovery. The
    // file now looks newer than the unsaved work, and the question must say so.
    ASSERT_TRUE(file.setFileTime(WorkSafety::recovery().time.addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    MascotDocument document;
    AutoSave autoSave(document, services);
    dialogs.answers = {Dialogs::Yes};
    ASSERT_TRUE(autoSave.offerRecovery(nullptr));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].contains(QDir::toNativeSeparators(own))) << dialogs.asked[0].toStdString();
    EXPECT_TRUE(dialogs.asked[0].contains("その後に保存されています")) << dialogs.asked[0].toStdString();
    EXPECT_EQ(document.project().mascotName, "もう一度編集中");
    // The restored document keeps its file but stays modified, so a later save goes to `own` while
    // closing still asks.
    EXPECT_EQ(document.path(), own);
    EXPECT_TRUE(document.isModified());
}

// A recovery file that is a link leading out of the data folder is never
// written through.
TEST_F(WorkSafetyTest, TheRecoveryIsNotWrittenThroughALinkOutOfItsFolder)
{
    // A file outside the data folder stands as the link's target; its contents must survive
    // unchanged.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim.txt");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ASSERT_TRUE(QDir().mkpath(WorkSafety::dataFolder()));
    // QFile::link makes a symbolic link at the recovery path that points to `target`.
    ASSERT_TRUE(QFile::link(target, WorkSafety::recoveryPath()));
    MascotDocument document;
    // Marks the document changed so writeRecovery has work to write and reaches the link check.
    document.markChanged();
    QString error;
    // The write must fail and its error must give the reason; the target's untouched bytes are
    // checked next.
    EXPECT_FALSE(WorkSafety::writeRecovery(document, &error));
    EXPECT_TRUE(error.contains("leads out of the folder")) << error.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

// Two projects' "mascot.mct" keep five versions each, named so that the
// author can tell them apart; a backup that cannot be written costs the
// backup, never the save.
TEST_F(WorkSafetyTest, BackupsArePerFileAndNeverBlockTheSave)
{
    QTemporaryDir work;
    ASSERT_TRUE(QDir(work.path()).mkpath("proj1") && QDir(work.path()).mkpath("proj2"));
    MascotDocument document;
    document.setKeepBackups(true);
    // Saves `path` the given number of times, naming the mascot 0, 1, … in turn. Each save must
    // succeed and report no backup problem.
    const auto saveTimes = [&](const QString &path, int times) {
        for (int i = 0; i < times; ++i) {
            document.project().mascotName = QString::number(i);
            ASSERT_TRUE(document.save(path));
            EXPECT_TRUE(document.backupProblem().isEmpty());
        }
    };
    // proj1 is saved three times: the first save has no earlier file to keep, so two backups
    // result. proj2 is saved eight times, giving seven earlier versions, of which only
    // KeptVersions remain.
    saveTimes(work.filePath("proj1/mascot.mct"), 3);
    saveTimes(work.filePath("proj2/mascot.mct"), 8);
    const QStringList all = QDir(WorkSafety::backupFolder()).entryList(QDir::Files, QDir::Name);
    // Counts names that start with this file's backup prefix and contain the folder name. Two
    // files both called mascot.mct must still be told apart.
    const auto countOf = [&](const QString &folder) {
        return std::count_if(all.begin(), all.end(), [&](const QString &name) {
            return name.startsWith(WorkSafety::backupPrefix(work.filePath(folder + "/mascot.mct")))
                && name.contains(folder);
        });
    };
    EXPECT_EQ(countOf("proj1"), 2) << all.join(' ').toStdString();
    EXPECT_EQ(countOf("proj2"), WorkSafety::KeptVersions) << all.join(' ').toStdString();
    // The total equals the two counts, so no stray files were left in the backup folder.
    EXPECT_EQ(all.size(), 2 + WorkSafety::KeptVersions);

    // The backup folder is a file: the save goes through all the same.
    ASSERT_TRUE(QDir(WorkSafety::backupFolder()).removeRecursively());
    {
        // A plain file takes the backup folder's path, so the folder cannot be made and the backup
        // must fail.
        QFile blocker(WorkSafety::backupFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    document.project().mascotName = "それでも保存";
    QString error;
    ASSERT_TRUE(document.save(work.filePath("proj1/mascot.mct"), &error)) << error.toStdString();
    // The save still succeeded; the failed backup shows only as a non-empty backupProblem.
    EXPECT_FALSE(document.backupProblem().isEmpty());
    EXPECT_EQ(nameIn(work.filePath("proj1/mascot.mct")), "それでも保存");
}

TEST_F(WorkSafetyTest, SavesOverAFileKeepTheFivePreviousVersions)
{
    QTemporaryDir work;
    const QString path = work.filePath("mimi.mct");
    MascotDocument document;
    document.setKeepBackups(true);
    // Seven saves: each of the last six keeps the previous version, and the rotation drops the
    // oldest.
    for (int version = 1; version <= 7; ++version) {
        document.project().mascotName = QString::number(version);
        ASSERT_TRUE(document.save(path));
    }
    const QDir backups(WorkSafety::backupFolder());
    // Sorted by name. The expected order 2…6 below requires the backup names to sort from oldest
    // to newest.
    const QStringList kept = backups.entryList({"mimi.*.mct"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), WorkSafety::KeptVersions);
    // Versions 2 to 6: the first went as the oldest, the seventh is the file.
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(nameIn(backups.filePath(kept[i])), QString::number(i + 2));
    EXPECT_EQ(nameIn(path), "7");
}

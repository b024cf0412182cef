/*
 * Tests GenerationRun, which builds a page from a mascot project, through HistoryHost: a
 * PlainGenerationHost that records statuses, questions, opened files and the written source, while
 * history pushes go to a real PageHistory. RunFixture writes into a temporary folder and replaces
 * the clock, so the time stamp, and file names such as mascot090500.htm, are known in advance. The
 * tests cover the section builder, the progress ticks, finishing with Yes or No, trimming of
 * preview history, base-name cleaning, stamps and testing from one scenario.
 */
#include "testsupport.h"

#include "editor/pagehistory.h"
#include "editor/generationhost.h"
#include "editor/generationrun.h"
#include "project/cp932.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"
#include "project/textlines.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A plain host whose history is the editor's real one.
class HistoryHost : public PlainGenerationHost
{
public:
    // A real PageHistory, so tests can check that the oldest page is dropped and its file deleted.
    PageHistory history;
    void pushHistory(const QString &path, bool deleteDropped) override
    {
        history.PushHistory(path, deleteDropped);
    }
};

struct RunFixture : ::testing::Test
{
    QTemporaryDir dir;
    MascotDocument document;
    MascotProject &project = document.project();
    HistoryHost host;
    std::unique_ptr<GenerationRun> run;
    // The time part of the fake clock; tests change it between calls because the clock lambda
    // reads it at each call.
    QTime time {9, 5, 0};

    void SetUp() override
    {
        // The output folder with its trailing slash, a callback returning the temporary folder,
        // and the AddProgram.txt path.
        GenerationFolders folders {dir.path() + u'/', [this] { return dir.path(); }, dir.filePath("AddProgram.txt")};
        run = std::make_unique<GenerationRun>(document, host, folders);
        run->clock = [this] { return QDateTime(QDate(2004, 12, 20), time); };
        // The two names are joined, as "LumipalMimi", in the completion question and status.
        project.mascotBunrui = "Lumipal";
        project.mascotName = "Mimi";
    }
};

} // namespace

TEST_F(RunFixture, AppendSectionAddsItsLinesWithCrLfAndShowsItsStatusFromTwoLines)
{
    LineBuffer &b = run->builder().buffer();
    b.begin();
    b.add({"first", "", "\tthird"});
    run->builder().appendSection("writing");
    // Each line ends in CRLF, the empty one included, so three lines give three CRLFs, and the
    // section's status is shown.
    EXPECT_EQ(host.source, "first\r\n\r\n\tthird\r\n");
    EXPECT_EQ(host.statuses, QStringList({"writing"}));

    // A one-line section shows no status; a section comment is its own section.
    b.begin();
    // One line only: the section is written but its status is not shown.
    b.add("x");
    run->builder().appendSection("not shown");
    run->builder().writeSectionComment("タイトル");
    EXPECT_TRUE(host.source.endsWith("x\r\n//タイトル\r\n\r\n"));
    EXPECT_EQ(host.statuses.last(), "コメントアウト追加中・・・");
}

TEST_F(RunFixture, LineBufferGrowsPastTwoThousandLines)
{
    LineBuffer &b = run->builder().buffer();
    b.begin();
    // 5000 lines, more than 2000, must all come out: one newline each, ending with the last
    // number.
    for (int i = 0; i < 5000; ++i)
        b.add(QString::number(i));
    run->builder().appendSection("s");
    EXPECT_EQ(host.source.count(u'\n'), 5000);
    EXPECT_TRUE(host.source.endsWith("4999\r\n"));
}

TEST_F(RunFixture, ProgressShowsElevenFramesThenFinishes)
{
    int finished = 0;
    QObject::connect(run.get(), &GenerationRun::finished, [&] { ++finished; });
    // Starts a 100 ms timer; the test calls the tick directly instead of waiting.
    run->startProgress();
    EXPECT_TRUE(run->tmrHyouki.isActive());
    EXPECT_EQ(run->tmrHyouki.interval(), 100);
    // Ten ticks show frames without finishing; the eleventh emits finished once and stops the
    // timer.
    for (int i = 0; i < 10; ++i)
        run->hyoukiTick();
    EXPECT_EQ(finished, 0);
    run->hyoukiTick();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(run->tmrHyouki.isActive());
    const QStringList expected = {
        "JAVA SCRIPTに変換します・", "JAVA SCRIPTに変換します・・", "JAVA SCRIPTに変換します・・・",
        "JAVA SCRIPTに変換します・・・・", "JAVA SCRIPTに変換します・・・・・", "プログラム自動生成中",
        "プログラム自動生成中・", "プログラム自動生成中・・", "プログラム自動生成中・・・",
        "プログラム自動生成中・・・・", "プログラム自動生成中・・・・・",
    };
    // Five frames of the first message with one to five dots, then six of the second with none to
    // five.
    EXPECT_EQ(host.statuses.mid(0, 11), expected);
    // The counter starts again for the next run.
    host.statuses.clear();
    // After finishing, the frame counter is back at the start, so the next tick shows the first
    // frame.
    run->hyoukiTick();
    EXPECT_EQ(host.statuses.first(), expected.first());
}

TEST_F(RunFixture, FinishAskedNoWritesNothingAndKeepsTheHistory)
{
    host.answer = false;
    // Answering No writes no time-stamped page, pushes nothing to history and opens nothing, yet
    // the working files are still written.
    run->finishGeneration();
    ASSERT_EQ(host.questions.size(), 1);
    // The name is "mascot" plus the clock's hours, minutes and seconds: 09:05:00 gives
    // mascot090500.htm.
    EXPECT_EQ(host.questions[0],
              "LumipalMimiが完成しました！\nファイル名：mascot090500.htm\n今すぐプレビューしますか？");
    EXPECT_TRUE(std::any_of(host.statuses.begin(), host.statuses.end(), [](const QString &s) {
        return s.startsWith(QStringLiteral("コンプリート・・・LumipalMimi（エラー"));
    })) << host.statuses.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("mascot090500.htm")));
    EXPECT_TRUE(host.history.at(0).isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
    // The working files the upload window sends hold the whole page.
    for (const char *name : {"temp.htm", "mascot.htm"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), TextLines::textBytes(host.source)) << name;
    }
}

TEST_F(RunFixture, FinishAskedYesWritesPageAndMascotFileRecordsAndOpens)
{
    host.answer = true;
    run->finishGeneration();
    // Yes writes the page, pushes it to history slot 0 and opens it.
    const QString page = dir.path() + "/mascot090500.htm";
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_EQ(host.history.at(0), page);
    EXPECT_EQ(host.opened, QStringList({page}));
}

TEST_F(RunFixture, AnUnwritablePageIsReportedAndNotOpened)
{
    // The output folder does not exist, so the page cannot be written; the AddProgram path is left
    // empty.
    GenerationFolders folders {dir.path() + "/missing/", [this] { return dir.path(); }, QString()};
    GenerationRun broken(document, host, folders);
    broken.clock = run->clock;
    host.answer = true;
    broken.finishGeneration();
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_TRUE(host.history.at(0).isEmpty());
    EXPECT_TRUE(host.statuses.last().contains("mascot090500.htm"));
    // The failure status names the page file.
    EXPECT_TRUE(host.statuses.last().endsWith("・・・"));
}

TEST_F(RunFixture, SeventhPreviewDeletesTheFirstPageSeventhCompletionDeletesNothing)
{
    // Previews save the host's source text, so each preview page holds it followed by CRLF.
    host.setSourceText("<HTML>edited</HTML>");
    for (int i = 0; i < 7; ++i) {
        // Seconds 0 to 6 give seven distinct names, mascot100000.htm to mascot100006.htm.
        time = QTime(10, 0, i);
        run->previewPage();
    }
    // The seventh preview deletes the first page; the second stays, and the newest is in slot 0.
    EXPECT_FALSE(QFile::exists(dir.filePath("mascot100000.htm")));
    EXPECT_TRUE(QFile::exists(dir.filePath("mascot100001.htm")));
    EXPECT_EQ(host.history.at(0), dir.path() + "/mascot100006.htm");
    QFile edited(dir.filePath("mascot100006.htm"));
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("<HTML>edited</HTML>\r\n"));

    host.answer = true;
    // Seven completed pages are all kept: finishing never deletes a dropped page.
    for (int i = 0; i < 7; ++i) {
        time = QTime(11, 0, i);
        run->finishGeneration();
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("mascot11000%1.htm").arg(i))));
}

TEST_F(RunFixture, BaseNamesStayInsideTheirFolderAndMayBeEmpty)
{
    // Slashes become underscores, so "../up/evil" becomes ".._up_evil" and the file stays in the
    // output folder.
    host.baseName = "../up/evil";
    EXPECT_EQ(run->builder().baseName(), ".._up_evil");
    // With an empty base name the file name is only the time stamp, 090500.htm.
    host.baseName.clear();
    host.answer = true;
    run->finishGeneration();
    EXPECT_TRUE(host.questions.last().contains("ファイル名：090500.htm\n"));
    EXPECT_TRUE(QFile::exists(dir.filePath("090500.htm")));
}

TEST_F(RunFixture, StampsFollowTheClock)
{
    // Month and day have no leading zero, while timeStamp pads each part to two digits: 00:00:09
    // gives "000009".
    EXPECT_EQ(run->builder().makeUpdateStamp(), "更新日：2004年12月20日");
    run->clock = [] { return QDateTime(QDate(2005, 1, 2), QTime(0, 0, 9)); };
    EXPECT_EQ(run->builder().makeUpdateStamp(), "更新日：2005年1月2日");
    EXPECT_EQ(run->builder().timeStamp(), "000009");
}

// "ここからテスト" writes its own page with the pictures beside it in a
// folder of its own and opens it; the editor's text and the author's page
// stay as they were.
TEST_F(RunFixture, TestFromAScenarioWritesItsOwnPageBesideItsPicturesAndOpensIt)
{
    // The sample project has scenarios up to 5; the two pictures are placed in the folder so the
    // test can check they are copied.
    loadSampleProject(project, QDate(2004, 12, 20));
    for (const char *name : {"mascot_fudan.jpg", "mascot_warau.jpg"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    host.source = QStringLiteral("the author's page");
    // Returns the page it wrote, an empty string when refused; the page is mascot.htm in another
    // folder, with the pictures copied beside it.
    const QString page = run->testFrom(5);
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(host.opened, QStringList({page}));
    EXPECT_EQ(host.source, "the author's page");
    const QFileInfo info(page);
    EXPECT_EQ(info.fileName(), "mascot.htm");
    EXPECT_NE(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(info.dir().filePath("mascot_warau.jpg")));
    QStringList lines;
    ASSERT_TRUE(TextLines::read(page, lines));
    // The written page stops talk at the chosen scenario.
    EXPECT_TRUE(lines.contains("\tStopKaiwa(5);"));
    EXPECT_FALSE(QFile::exists(dir.filePath("mascot.htm")));
    EXPECT_FALSE(QFile::exists(dir.filePath("temp.htm")));
    // The status names what the check finds, in numbers.
    EXPECT_TRUE(host.statuses.last().startsWith(QStringLiteral("シナリオ5からテストします（エラー")))
        << host.statuses.last().toStdString();

    // A scenario behind an empty one is not on the page: refused, nothing
    // opens.
    project.entry(3, 0).toi.clear();
    host.opened.clear();
    EXPECT_TRUE(run->testFrom(5).isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_TRUE(host.statuses.last().startsWith(QStringLiteral("シナリオ5はページに入らないためテストできません（シナリオ3の")))
        << host.statuses.last().toStdString();
}

#include "testsupport.h"

#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
#include "generator/pagefolder.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

// The built-in sample's whole page against the committed expected page.
// Set KURUMI_UPDATE_EXPECTED=1 to rewrite the expected page after a
// deliberate change, then read the difference before committing it.

namespace {

const QString expectedPath = QStringLiteral(KURUMI_TEST_DATA "/sample-page.htm");

// Builds the project's page into the sink, its pictures measured in `dir`.
void build(const MascotProject &project, PageSink &host, const QTemporaryDir &dir, QDateTime now,
           std::optional<int> start = std::nullopt)
{
    PageBuilder run(project, host, {dir.path(), dir.filePath("AddProgram.txt")});
    run.clock = [now] { return now; };
    run.startScenario = start;
    run.build();
}

// The sample's pictures measured where the page is written, as in a real run.
// `start`: a test page from that scenario.
QString generateSample(const QTemporaryDir &dir, QDateTime now, std::optional<int> start = std::nullopt)
{
    for (const QString &name : QDir(QStringLiteral(KURUMI_SAMPLE_ASSETS)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KURUMI_SAMPLE_ASSETS) + u'/' + name, dir.filePath(name));
    MascotProject project;
    loadSampleProject(project, QDate(2026, 12, 1));
    PlainPageSink host;
    build(project, host, dir, now, start);
    return host.source;
}

// The update stamps are the only lines that follow the calendar.
QString masked(QString page)
{
    static const QRegularExpression stamp(QStringLiteral("更新日：\\d+年\\d+月\\d+日"));
    return page.replace(stamp, QStringLiteral("更新日：(date)"));
}

} // namespace

TEST(WholePage, TheSampleGivesTheExpectedPage)
{
    QTemporaryDir dir;
    const QString page = masked(generateSample(dir, QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5))));
    if (qEnvironmentVariableIsSet("KURUMI_UPDATE_EXPECTED")) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(page.toUtf8());
    }
    QFile expected(expectedPath);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expectedPath.toStdString();
    const QStringList want = QString::fromUtf8(expected.readAll()).split(QStringLiteral("\r\n"));
    const QStringList got = page.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(page.startsWith("<HTML><HEAD><TITLE>Mimiruちゃん</TITLE>\r\n"));
    EXPECT_TRUE(page.endsWith("</BODY></HTML>\r\n\r\n"));
}

TEST(WholePage, TwoRunsDifferOnlyInTheDate)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString a = generateSample(first, QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5)));
    const QString b = generateSample(second, QDateTime(QDate(2027, 1, 3), QTime(23, 59, 59)));
    EXPECT_EQ(masked(a), masked(b));
}

// A test page from a scenario is the published page with one section more,
// just before the end of the script; the published page stays the one
// expected above.
TEST(WholePage, ATestPageAddsOnlyItsStartBeforeTheEndOfTheScript)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 30, 5));
    const QString published = generateSample(dir, now);
    const QString test = generateSample(dir, now, 5);
    const QString start = QStringLiteral(
        "//ここからテスト：挨拶を飛ばしてシナリオ5から始めます\r\n"
        "function KyounoAisatu(){\r\n\tSinarioNo = 5;\r\n\tNowStoryNo = 5;\r\n\tStopKaiwa(5);\r\n"
        "\tMascotShow();\r\n\tClipMascotImage(2);\r\n}\r\n\r\n");
    const qsizetype at = published.indexOf(QStringLiteral("\r\n//-->\r\n</SCRIPT>"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(test, published.left(at) + start + published.mid(at));
}

// The page file sink (kurumi-cli, the test page) encodes as it goes: its
// bytes are the plain text's file bytes exactly, also where the page states
// its own size (the download figure) and where a text holds what CP932 has
// not (a "?" each) or the other way round, at every length around the
// eight-character steps of the ASCII runs, and where a section is longer
// than the pieces the sink takes it in.
TEST(WholePage, ThePageFileSinkHoldsTheFileBytesOfThePlainText)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 30, 5));
    MascotProject project;
    loadSampleProject(project, QDate(2026, 12, 1));
    const QStringList tricky = {QStringLiteral("😀 and ✓ and ～ and \\ and \u00e9"), QStringLiteral("abc\u0000def"),
                                QStringLiteral("ａｂｃ①ⅰ髙"), QString(2000, u'x') + QStringLiteral("あ"),
                                QStringLiteral("\xd800 lone ") + QChar(0xDC00),
                                QString(40000, u'y') + QStringLiteral("😀")};
    for (int k = 0; k < 30; ++k) {
        SinarioEntry &e = project.entry(7, k);
        e.toi = QStringLiteral("問い%1").arg(k);
        e.henzi = QString(k, u'a') + tricky[k % tricky.size()] + QString(k % 17, u'b');
    }
    for (const std::optional<int> start : {std::optional<int>(), std::optional<int>(7)}) {
        PlainPageSink plain;
        build(project, plain, dir, now, start);
        PageFileSink file;
        build(project, file, dir, now, start);
        EXPECT_EQ(file.pageFile(), TextLines::textBytes(plain.source));
        EXPECT_EQ(file.pageFileSize(), plain.pageFileSize());
        EXPECT_EQ(file.sourceText(), Cp932::decode(Cp932::encode(plain.source)));
    }
}

// A page over a megabyte goes to its file in parts while it is built: the
// file holds exactly the page's bytes, and a page started again after a
// part went out is written again whole, never as the parts that went.
TEST(WholePage, APageWrittenWhileBuiltIsItsBytes)
{
    QTemporaryDir dir;
    MascotProject project;
    loadSampleProject(project, QDate(2026, 12, 1));
    for (int k = 0; k < 30; ++k) {
        project.entry(3, k).toi = QStringLiteral("問い%1").arg(k);
        project.entry(3, k).henzi = QString(40000, QChar(u'あ' + k)) + QStringLiteral("😀");
    }
    PageFileSink sink;
    PageBuilder run(project, sink, {dir.path(), dir.filePath("AddProgram.txt")});
    run.clock = [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5)); };
    PageExport::FolderPage page;
    QString error;
    ASSERT_TRUE(PageExport::writePageFolder(project, run, sink, {dir.path()}, dir.path(), page, &error))
        << error.toStdString();
    ASSERT_GT(sink.pageFile().size(), 2 << 20);
    QFile file(page.pagePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), sink.pageFile());
    EXPECT_EQ(page.bytes, sink.pageFile().size());

    QList<QByteArray> handed;
    const SafeFile::PartSink collect = [&](QByteArrayView part) {
        handed.append(part.toByteArray());
        return true;
    };
    PageFileSink again;
    again.handPartsTo(&collect);
    again.appendSourcePiece(QString(1 << 20, u'x'));
    again.setSourceText(QStringLiteral("short"));
    EXPECT_FALSE(handed.isEmpty());
    EXPECT_FALSE(again.finishParts());
}

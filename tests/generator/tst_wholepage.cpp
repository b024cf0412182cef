#include "testsupport.h"

#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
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

// The sample's pictures measured where the page is written, as in a real run.
// `start`: a test page from that scenario.
QString generateSample(const QTemporaryDir &dir, QDateTime now, std::optional<int> start = std::nullopt)
{
    for (const QString &name : QDir(QStringLiteral(KURUMI_SAMPLE_ASSETS)).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KURUMI_SAMPLE_ASSETS) + u'/' + name, dir.filePath(name));
    MascotProject project;
    loadSampleProject(project, QDate(2026, 12, 1));
    PlainPageSink host;
    PageBuilder run(project, host, {dir.path(), dir.filePath("AddProgram.txt")});
    run.clock = [now] { return now; };
    run.startScenario = start;
    run.build();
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

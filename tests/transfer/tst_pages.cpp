#include "servers.h"
#include "testsupport.h"

#include "project/cp932.h"
#include "transfer/inet.h"
#include "transfer/pagecharset.h"
#include "transfer/sampledownload.h"

#include <QFile>
#include <QSignalSpy>

using namespace TestServers;

namespace {

// Non-ASCII sample text, written to the pages below both as CP932 and as UTF-8, so the wrong
// decoding would show.
const QString Page = QStringLiteral("<TITLE>くるみ～①</TITLE>\r\nこんにちは");

TEST(SampleDownload, FetchesHttpPagesByTheirCharsetAndKeepsTheTextOnFailure)
{
    HttpServer server;
    ASSERT_TRUE(server.ready());
    const QByteArray sjisHead = "<HTML><HEAD><META content=\"text/html; charset=shift_jis\" http-equiv=Content-Type>";
    writeFile(server.root() + QStringLiteral("/sjis.htm"), sjisHead + Cp932::encode(Page));
    writeFile(server.root() + QStringLiteral("/utf8.html"), "<meta charset=\"UTF-8\">" + Page.toUtf8());
    // This page declares nothing, so it can only come back right through the CP932 fallback.
    writeFile(server.root() + QStringLiteral("/plain.htm"), Cp932::encode(Page));

    Inet inet;
    QSignalSpy states(&inet, &Inet::StateChanged);
    struct Case
    {
        const char *name;
        QString expected;
    };
    // The declaring head stays part of the decoded text; only the bytes are converted.
    const QList<Case> fetched {
        {"sjis.htm", QString::fromUtf8(sjisHead) + Page},
        {"utf8.html", QStringLiteral("<meta charset=\"UTF-8\">") + Page},
        {"plain.htm", Page},
    };
    for (const Case &c : fetched) {
        SCOPED_TRACE(c.name);
        // The text starts as a marker, so a replaced or untouched page can be told apart.
        QString page = QStringLiteral("editor text");
        QString error;
        EXPECT_EQ(SampleDownload::fetch(inet, server.url(QString::fromUtf8(c.name)), page, &error),
                  SampleDownload::Outcome::Fetched) << error.toStdString();
        EXPECT_EQ(page, c.expected);
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(states.last().at(0).toInt(), Inet::Complete);
        EXPECT_FALSE(inet.StillExecuting());
    }

    // Only "http://" exactly: capitals, other schemes and the box's hint
    // fetch nothing and leave the text alone.
    const QStringList ignored {
        server.url(QStringLiteral("sjis.htm")).replace(QStringLiteral("http://"), QStringLiteral("HTTP://")),
        server.url(QStringLiteral("sjis.htm")).replace(QStringLiteral("http://"), QStringLiteral("https://")),
        QStringLiteral("各サイトのマスコットプログラムをダウンロードします・・・"),
        QStringLiteral("/home/author/mascot.htm"),
        QString(),
    };
    for (const QString &text : ignored) {
        QString page = QStringLiteral("editor text");
        states.clear();
        // No request may start for these inputs, so the spy must stay empty.
        EXPECT_EQ(SampleDownload::fetch(inet, text, page), SampleDownload::Outcome::NotAnAddress) << text.toStdString();
        EXPECT_EQ(page, QStringLiteral("editor text"));
        EXPECT_TRUE(states.isEmpty());
    }

    // A missing page, a page past the size cap and one whose single line
    // the editor could not lay out in reasonable time fail; the text stays.
    QFile big(server.root() + QStringLiteral("/big.htm"));
    // Resizing creates a file one byte past Inet::PageLimit without writing its content.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(Inet::PageLimit + 1));
    big.close();
    // A single line one character longer than SampleDownload::LongestLine, with no line break.
    writeFile(server.root() + QStringLiteral("/oneline.htm"), QByteArray(SampleDownload::LongestLine + 1, 'a'));
    for (const char *name : {"missing.htm", "big.htm", "oneline.htm"}) {
        SCOPED_TRACE(name);
        QString page = QStringLiteral("editor text");
        QString error;
        EXPECT_EQ(SampleDownload::fetch(inet, server.url(QString::fromUtf8(name)), page, &error),
                  SampleDownload::Outcome::Failed);
        EXPECT_EQ(page, QStringLiteral("editor text"));
        EXPECT_FALSE(error.isEmpty());
        // For the long line, only the reason is checked and not the final state.
        if (QByteArray(name) != "oneline.htm") {
            EXPECT_EQ(states.last().at(0).toInt(), Inet::Error);
        } else {
            EXPECT_TRUE(error.contains("長すぎる")) << error.toStdString();
        }
    }
}

TEST(PageCharset, TakesTheHeaderThenTheMetaTagThenCp932)
{
    struct Case
    {
        const char *contentType;
        const char *head;
        const char *declared;
    };
    // The header's charset wins over the meta tag. Both meta forms are read, and a "charset=" in
    // body text is ignored. The results come out in lower case, for example "Shift_JIS" becomes
    // "shift_jis".
    const Case cases[] = {
        {"text/html; charset=UTF-8", "<meta charset=shift_jis>", "utf-8"},
        {"text/html", "<META content=\"text/html; charset=Shift_JIS\" http-equiv=Content-Type>", "shift_jis"},
        {"", "<html><head><meta charset='utf-8'>", "utf-8"},
        {"", "<p>charset=utf-8 in the text is no declaration</p>", ""},
        {"text/html", "<html>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_EQ(PageCharset::declared(c.contentType, c.head), QByteArray(c.declared));
    }
    const QByteArray sjis = Cp932::encode(Page);
    // The "x-sjis" label must decode the CP932 bytes back to Page.
    EXPECT_EQ(PageCharset::decode(sjis, "text/html; charset=x-sjis"), Page);
    // With no content type, a UTF-8 byte order mark selects UTF-8 and is dropped from the result.
    EXPECT_EQ(PageCharset::decode("\xEF\xBB\xBF" + Page.toUtf8(), ""), Page);
}

} // namespace

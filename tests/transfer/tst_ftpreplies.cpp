/*
 * Checks the pure reply and name helpers of FtpReplies with table-driven cases and no network.
 * Listing lines from MLSD and from Unix-style LIST become entry names, with directories ending in
 * "/" and unusable lines giving an empty string. The 257 reply is reduced to its quoted directory,
 * and FEAT lines are scanned for MLST. Names are quoted and split back, plain-name rules are
 * checked, and text is tested for whether it fits one command line.
 */
#include "testsupport.h"

#include "transfer/ftpreplies.h"

using namespace FtpReplies;

TEST(FtpReplies, ListingLinesBecomeEntriesWithDirectoriesMarked)
{
    // One input line and the entry it must become; an empty entry means the line yields nothing.
    struct Case
    {
        const char *line;
        const char *entry;
    };
    // The fact type is matched whatever its case, so "Type=DIR" gives a directory, and a symbolic
    // link counts as a directory. Only the one blank after the facts is dropped, so "  lead.txt"
    // keeps a leading blank. A line with no facts still yields the text after its first blank.
    const Case mlsd[] = {
        {"type=file;size=12;modify=20240101000000; my page.htm", "my page.htm"},
        {"Type=DIR;modify=20240101000000; public html", "public html/"},
        {"type=cdir; .", ""},
        {"type=pdir; ..", ""},
        {"type=file;size=1;  lead.txt", " lead.txt"},
        {"no facts", "facts"},
        {"type=OS.unix=slink:/home/www; public_html", "public_html/"},
        // A name that would show itself other than it is, or end a command.
        {"type=file;size=1; evil\u202Egpj.exe", ""},
        {"type=file;size=1; two\rlines", ""},
        {"", ""},
    };
    // Streaming the input line makes a failing case name itself.
    for (const Case &c : mlsd)
        EXPECT_EQ(entryFromMlsd(QString::fromUtf8(c.line)), QString::fromUtf8(c.entry)) << c.line;

    // The group column may be missing. Blanks inside and at the end of a name survive. "total"
    // lines, DOS-format lines and ".." give nothing.
    const Case list[] = {
        {"-rw-r--r--   1 owner    group        1234 Jan  5 12:30 mascot.htm", "mascot.htm"},
        {"drwxr-xr-x   2 owner    group        4096 Dec 31  2023 my pictures", "my pictures/"},
        {"-rw-r--r--   1 owner        1234 Jan  5 12:30 no group.jpg", "no group.jpg"},
        // A link is offered as a folder (the shared host's layout).
        {"lrwxrwxrwx   1 owner    group          11 Mar  1 09:00 public_html -> www", "public_html/"},
        {"-rw-r--r--   1 owner    group           7 Jan  5 12:30 bidi\u2067name.htm", ""},
        {"-rw-r--r--   1 owner    group           7 Jan  5 12:30 bell\x07.htm", ""},
        {"-rw-r--r--   1 owner    group           7 Jan  5 12:30 name  with  blanks ", "name  with  blanks "},
        {"drwxr-xr-x   2 owner    group        4096 Jan  5 12:30 ..", ""},
        {"total 24", ""},
        {"01-05-24  12:30PM       1234 dos.htm", ""},
    };
    for (const Case &c : list)
        EXPECT_EQ(entryFromUnixList(QString::fromUtf8(c.line)), QString::fromUtf8(c.entry)) << c.line;
}

TEST(FtpReplies, DirectoryOfThe257Reply)
{
    // Only the text between the first quote pair is taken, and a doubled quote inside it stands
    // for one quote, as the second case shows.
    EXPECT_EQ(directoryFrom257(u"257 \"/\" is the current directory."), QStringLiteral("/"));
    EXPECT_EQ(directoryFrom257(u"257 \"/a \"\"quoted\"\" dir\" is current"), QStringLiteral("/a \"quoted\" dir"));
    // Any reply code other than 257, or a quote that is never closed, gives an empty directory.
    EXPECT_EQ(directoryFrom257(u"250 \"/\" is the current directory."), QString());
    EXPECT_EQ(directoryFrom257(u"257 \"/unclosed"), QString());
    // A directory holding a control character would be sent back verbatim.
    EXPECT_EQ(directoryFrom257(u"257 \"/a\rDELE x\" is current"), QString());
    EXPECT_EQ(directoryFrom257(u"257 \"/\u202Eevil\" is current"), QString());
    // FEAT output counts as offering MLSD when a line names MLST; a list with only SIZE does not.
    EXPECT_TRUE(offersMlsd({QStringLiteral("211-Features:"), QStringLiteral(" MLST type*;size*;"), QStringLiteral("211 End")}));
    EXPECT_FALSE(offersMlsd({QStringLiteral("211-Features:"), QStringLiteral(" SIZE"), QStringLiteral("211 End")}));
}

TEST(FtpReplies, ArgumentsQuoteAndSplitBackWhole)
{
    const QStringList names {QStringLiteral("plain.htm"), QStringLiteral("my page.htm"), QStringLiteral("say \"hi\".txt"),
                             QStringLiteral("くるみ の 絵.jpg")};
    for (const QString &name : names) {
        QStringList words;
        // Two quoted copies joined by a blank must split back into exactly two whole words. This
        // holds for blanks, embedded quotes and non-ASCII text. ASSERT stops at the first name
        // that fails.
        ASSERT_TRUE(splitArguments(quoteArgument(name) + u' ' + quoteArgument(name), words));
        EXPECT_EQ(words, (QStringList {name, name}));
    }
    QStringList words;
    EXPECT_FALSE(splitArguments(u"\"open", words));

    // Empty, ".", "..", either slash and a tab are refused. "...", a leading dot and non-ASCII
    // names pass.
    for (const char *name : {"", ".", "..", "a/b", "a\\b", "tab\there"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(name))) << name;
    for (const char *name : {"...", ".htaccess", "my page.htm", "絵.jpg"})
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(name))) << name;
    // A CR LF pair inside the text would start a second command, so it does not fit.
    EXPECT_FALSE(fitsCommandLine(u"a\r\nDELE b"));
    EXPECT_TRUE(fitsCommandLine(u"a b"));
}

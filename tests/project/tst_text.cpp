#include "testsupport.h"

#include "project/cp932.h"
#include "project/linekeys.h"
#include "project/numberconv.h"
#include "project/textlines.h"

#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

TEST(Cp932, RoundTripsJapaneseAndMapsWaveDashTheWindowsWay)
{
    const QString text = QStringLiteral("Mimiruちゃん～（＾＾ ｶﾀｶﾅ ①Ⅱ \\~");
    const QByteArray bytes = Cp932::encode(text);
    EXPECT_EQ(Cp932::decode(bytes), text);
    // "～" is the full-width tilde U+FF5E at 81 60, and the backslash stays a
    // single byte 5C (the mascot file's delimiter depends on it).
    EXPECT_EQ(Cp932::encode(u"～"), QByteArray("\x81\x60"));
    EXPECT_EQ(Cp932::decode("\x81\x60"), QStringLiteral("～"));
    EXPECT_EQ(Cp932::encode(u"\\\\"), QByteArray("\\\\"));
}

TEST(Cp932, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // U+00E9, a Hangul syllable and an emoji outside the BMP.
    const QString text = QStringLiteral("a\u00e9b\uac00c") + QString::fromUcs4(U"\U0001F600") + u'd';
    EXPECT_EQ(Cp932::encode(text), QByteArray("a?b?c?d"));
    EXPECT_FALSE(Cp932::canEncode(text));
    // Encoding says so on the way, as canEncode does.
    QByteArray out;
    EXPECT_FALSE(Cp932::encode(text, out));
    EXPECT_TRUE(Cp932::encode(u"漢字～\\", out));
    EXPECT_EQ(Cp932::unencodable(text).size(), 4);
    EXPECT_TRUE(Cp932::canEncode(u"普段の表情"));
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacters)
{
    EXPECT_EQ(Cp932::decode("A\x81"), QStringLiteral("A\uFFFD"));
    // A lead byte before a byte that cannot follow it: the byte after it
    // is read again on its own.
    EXPECT_EQ(Cp932::decode("\x81\x20Z"), QStringLiteral("\uFFFD Z"));
    EXPECT_EQ(Cp932::decode(QByteArray("a\0b", 3)), QString::fromUtf16(u"a\0b", 3));
}

// The page's download figure counts its bytes without encoding it: the
// count must be what encoding gives, whatever the text holds.
TEST(Cp932, EncodedSizeIsTheSizeOfTheEncodedText)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("plain ASCII"),
        QStringLiteral("Mimiruちゃん～（＾＾ ｶﾀｶﾅ ①Ⅱ \\~"),
        QStringLiteral("a\u00e9b\uac00c") + QString::fromUcs4(U"\U0001F600") + u'd',
        QString::fromUtf16(u"\0x\xD800y\xDC00", 5),  // a NUL and lone surrogates
    };
    for (const QString &text : cases) {
        EXPECT_EQ(Cp932::encodedSize(text), Cp932::encode(text).size()) << qPrintable(text);
        EXPECT_EQ(TextLines::textSize(text), TextLines::textBytes(text).size()) << qPrintable(text);
    }
}

TEST(TextLines, LinesEndAtCrLfOrLoneCrButNotAtLoneLf)
{
    EXPECT_EQ(TextLines::split(u"a\r\nb\rc\nd\r\n"), QStringList({"a", "b", "c\nd"}));
    EXPECT_EQ(TextLines::split(u"a\r\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(TextLines::split(u""), QStringList());
}

// A mascot file is read a line at a time, each decoded on its own: the
// lines must be those of the whole file decoded and then split, also where
// a line ends in half a character or a line break follows a lead byte.
TEST(TextLines, LinesDecodedOneByOneAreTheLinesOfTheWholeText)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("a\r\nb\rc\nd\r\n"),
        QByteArray("\x82\xa0\r\n\x81\r\nx\x81"),       // あ, a lead byte before CR LF, one at the end
        QByteArray("\r\n\r\n\x81\x60\r\x81\n\x82"),  // empty lines, ～, a lead byte before LF
    };
    for (const QByteArray &bytes : cases) {
        QStringList lines;
        TextLines::forEachDecodedLine(bytes, [&lines](QStringView line) { lines.append(line.toString()); });
        EXPECT_EQ(lines, TextLines::split(Cp932::decode(bytes))) << bytes.toHex().constData();
    }
}

TEST(TextLines, WritesCp932WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    ASSERT_TRUE(TextLines::write(path, {QStringLiteral("一行目"), QString(), QStringLiteral("end")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Cp932::encode(u"一行目\r\n\r\nend\r\n"));
    QStringList lines;
    ASSERT_TRUE(TextLines::read(path, lines));
    EXPECT_EQ(lines, QStringList({"一行目", "", "end"}));

    ASSERT_TRUE(TextLines::writeText(path, QString()));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}

TEST(TextLines, WholeTextsAreWrittenAndReadAsTheyStand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.js");
    const QString text = QStringLiteral("一\r\n\t二\nend");
    ASSERT_TRUE(TextLines::writeAll(path, text));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Cp932::encode(text));
    QString back;
    ASSERT_TRUE(TextLines::readAll(path, back));
    EXPECT_EQ(back, text);

    // A failed write or read says why and leaves the text as it was.
    QString error;
    EXPECT_FALSE(TextLines::writeAll(dir.filePath("missing/t.js"), text, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(TextLines::readAll(dir.filePath("missing.js"), back, &error));
    EXPECT_EQ(back, text);
}

TEST(TextLines, AFailedWriteReportsAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(TextLines::write(dir.filePath("missing/x.txt"), {"a"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(NumberConversion, Table)
{
    struct Case { const char16_t *text; bool ok; qint16 value; };
    const Case cases[] = {
        {u"0", true, 0},          {u"12", true, 12},        {u"  -7 ", true, -7},
        {u"+5", true, 5},         {u"1.5", true, 2},        {u"2.5", true, 2},
        {u"-2.5", true, -2},      {u"3.49", true, 3},       {u".5", true, 0},
        {u"32767", true, 32767},  {u"-32768", true, -32768}, {u"32767.5", false, 0},
        {u"32768", false, 0},     {u"-32769", false, 0},    {u"", false, 0},
        {u"  ", false, 0},        {u"abc", false, 0},       {u"1a", false, 0},
        {u"- 1", false, 0},       {u"１２", false, 0},
        {u"\t+7.\r", true, 7},     {u"-32768.5", true, -32768}, {u"2.500001", true, 3},
        {u"2.50000000000000001", true, 3}, {u"0003", true, 3}, {u"-0.4", true, 0},
        {u".", false, 0},         {u"+", false, 0},         {u"1.2.3", false, 0},
        {u"1e3", false, 0},       {u"99999999999999999999", false, 0}, {u"\u30001", false, 0},
    };
    for (const Case &c : cases) {
        qint16 target = 99;
        EXPECT_EQ(toInt16(QStringView(c.text), target), c.ok) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(target, c.ok ? c.value : 99) << QString::fromUtf16(c.text).toStdString();
    }
}

// A long run of digits followed by a letter once took minutes to refuse;
// every number of a mascot file goes through here. The bound is generous:
// this checks the answer, the benchmark the speed.
TEST(NumberConversion, LongRunsOfDigitsAreRefusedInOnePass)
{
    const QString digits(200000, u'7');
    QElapsedTimer clock;
    clock.start();
    for (const QString &text : {digits + u'x', digits + u'.' + digits + u'x', u'.' + digits + u'x', digits}) {
        qint16 target = 99;
        EXPECT_FALSE(toInt16(text, target));
        EXPECT_EQ(target, 99);
    }
    qint16 target = 99;
    EXPECT_TRUE(toInt16(QStringLiteral("1.") + QString(200000, u'0'), target));
    EXPECT_EQ(target, 1);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(LineKeys, SplitAtTheFirstEquals)
{
    EXPECT_EQ(keyBeforeEquals("mascotName=a=b"), "mascotName");
    EXPECT_EQ(valueAfterEquals("mascotName=a=b"), "a=b");
    EXPECT_EQ(keyBeforeEquals("no equals"), "");
    EXPECT_EQ(valueAfterEquals("no equals"), "no equals");
}

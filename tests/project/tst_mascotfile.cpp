/*
 * Tests the mascot file format from project to bytes and back. The writer has a fixed section
 * layout and CP932 output, and the reader classifies lines and keeps the current scenario from one
 * call to the next. A two-thread read must match a single-thread one, and the save must report
 * every value it cannot keep. The helpers either write a temporary file through writeMascotFile or
 * build the same bytes in memory from mascotFileLines, then decode them and split them into lines.
 * reload clears the lists before reading, so a round trip can be compared with sameContent against
 * the original or an expected copy.
 */
#include "testsupport.h"

#include "project/cp932.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"
#include "project/textlines.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <random>

namespace {

// One save seen at both levels: its result, error text and not-kept report, plus the raw bytes and
// those bytes decoded and split into lines.
struct Saved
{
    bool ok = false;
    QString error;
    QStringList notKept;
    QByteArray bytes;
    QStringList lines;
};

Saved save(const MascotProject &p)
{
    // The folder and its file are deleted when this returns, so the bytes are read back here
    // first. If the write failed, no file opens and bytes stay empty.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.mct"));
    Saved s;
    s.ok = writeMascotFile(p, path, &s.error, &s.notKept);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        s.bytes = f.readAll();
    s.lines = TextLines::split(Cp932::decode(s.bytes));
    return s;
}

// The same as save() without the disk: the lines through the code page.
Saved inMemory(const MascotProject &p)
{
    Saved s;
    // Nothing touches the disk, so ok is always true. The trailing CRLF after the join gives the
    // last line its terminator too, matching the line count of a written file.
    s.ok = true;
    const QStringList lines = mascotFileLines(p, &s.notKept);
    s.bytes = Cp932::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    s.lines = TextLines::split(Cp932::decode(s.bytes));
    return s;
}

// What the editor does when it opens a file: clear the lists, then read.
void reload(MascotProject &target, const QStringList &lines)
{
    // Clearing matters because the reader overwrites only the fields whose keys appear. Without
    // it, a reused project would carry values from the previous trial into the comparison.
    target.clearMascotLists();
    MascotFileReader().readLines(target, lines);
}

// Fixed reply, picture, file, number 1 and next scenario 0, so only the question tells entries
// apart. The three empty texts are the ones an older line form leaves out.
SinarioEntry plainEntry(const QString &toi)
{
    return {toi, QStringLiteral("reply"), QStringLiteral("笑う"), QStringLiteral("mascot_warau.jpg"), 1,
            QStringLiteral("無し"), QString(), QString(), QString(), 0};
}

} // namespace

TEST(MascotFileWriter, WritesTheLayoutInOrderWithItsDelimitersAndNumbers)
{
    MascotProject p;
    p.mascotName = QStringLiteral("Mimi");
    // A negative count shows that numbers are written signed, as mascotBgmCount=-1.
    p.mascotBgmCount = -1;
    p.mascotImage[0] = {QStringLiteral("笑う"), QStringLiteral("w.jpg")};
    // Slot 1 stays empty, and the expected output has only slot 0. So the image list stops at its
    // first empty slot, and slot 2 is never written.
    p.mascotImage[2] = {QStringLiteral("after a gap"), QStringLiteral("x.jpg")};
    p.mascotTitle[0] = QStringLiteral("title");
    p.mascotMatiuke[0] = QStringLiteral("menu");
    p.mascotAisatu[0] = {QStringLiteral("hello"), QStringLiteral("笑う"), QStringLiteral("w.jpg"), 12};
    p.entry(0, 0) = {QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("g"), QStringLiteral("f.jpg"), 1,
                     QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("o"), QStringLiteral("c"), 7};
    // Scenario 1 gets only a question, so its line shows every other field written empty and both
    // numbers written as 0.
    p.entry(1, 0).toi = QStringLiteral("q1");
    p.intCmbBaloonFontSize = 11;

    const Saved s = save(p);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_TRUE(s.notKept.isEmpty());
    // A small project is padded with empty lines to exactly 3001 lines.
    EXPECT_EQ(s.lines.size(), 3001);
    // Equal counts of CRLF and of LF show that every line ends in CRLF and none in a bare LF.
    EXPECT_EQ(s.bytes.count("\r\n"), 3001);
    EXPECT_EQ(s.bytes.count('\n'), 3001);

    QStringList expected = {QStringLiteral("[mascotPlofile]")};
    for (const char *key :
         {"mascotName=Mimi", "mascotBunrui=", "mascotUrl=", "mascotDousa=", "mascotBaseUrl=", "mascotSeibetu=",
          "mascotNenrei=", "mascotSintyou=", "mascotBasuto=", "mascotUesuto=", "mascotHippu=", "mascotSyumi=",
          "mascotBirthMonth=", "mascotBirthDay=", "mascotKimezerifu=", "mascotTenmetu=", "mascotTokugi=",
          "mascotSakusya=", "mascotSaito=", "mascotMail=", "mascotHp=", "mascotHitokoto=", "mascotKidouGamen=",
          "mascotHaikeiGamen=", "mascotBgm=", "mascotBgmCount=-1", "mascotAcsessCounter="})
        expected << QString::fromUtf8(key);
    // Each section is its header, its filled slots, then one blank line. Title lines have no
    // closing $$, unlike the other lists. Only scenarios holding an entry get a header, because
    // everything after the options is empty.
    expected << QString() << QStringLiteral("[mascotGazou]") << QStringLiteral("mascotImage[0]=笑う@@w.jpg$$")
             << QString() << QStringLiteral("[mascotKidouWindow]") << QStringLiteral("mascotTitle[0]=title")
             << QString() << QStringLiteral("[mascotMatiuke]") << QStringLiteral("mascotMatiuke[0]=menu$$")
             << QString() << QStringLiteral("[mascotAisatu]")
             << QStringLiteral("mascotAisatu[0]=hello##笑う@@w.jpg%%12$$") << QString()
             << QStringLiteral("[mascotDictionary,SinarioNo=0]")
             << QStringLiteral("List[0]=q##r@@g%%f.jpg\\\\1&&a**m{{o}}c$$7^^") << QString()
             << QStringLiteral("[mascotDictionary,SinarioNo=1]")
             << QStringLiteral("List[0]=q1##@@%%\\\\0&&**{{}}$$0^^") << QString() << QStringLiteral("[mascotOption]");
    // Every option is written under the Option- prefix. Strings are empty when unset, and the
    // integer options are written as numbers, 0 when unset.
    for (const char *key :
         {"strCmbNakamiColor=", "strCmbWakuColor=", "strTxtNakamiColor=", "strTxtWakuColor=",
          "intCmbBaloonFontSize=11", "strCmbBaloonBaseColor=", "strCmbBaloonFontColor=", "strTxtBaloonBaseColor=",
          "strTxtBaloonFontColor=", "intCmbMenuFontSize=0", "strCmbMenuFontColor=", "strTxtMenuFontColor=",
          "intCmbButtonFontSize=0", "strCmbButtonBaseColor=", "strCmbButtonFontColor=", "strTxtButtonBaseColor=",
          "strTxtButtonFontColor=", "varTxtMascotTop=", "varTxtMascotLeft=", "strTxtSyuuryouSerifu="})
        expected << QStringLiteral("Option-") + QString::fromUtf8(key);
    expected << QString();
    EXPECT_EQ(s.lines.mid(0, expected.size()), expected);
    // Everything after the option section, up to the padded length, must be empty.
    for (qsizetype i = expected.size(); i < s.lines.size(); ++i)
        ASSERT_TRUE(s.lines[i].isEmpty()) << "line " << i;
}

TEST(MascotFileWriter, WritesTheSampleEntryAsOneCp932Line)
{
    MascotProject p;
    loadSampleProject(p, QDate(2003, 4, 5));
    const Saved s = save(p);
    const QString line = QStringLiteral("List[0]=Lumipal新機能ガイド##そうですね～、じゃあ、こんな感じです・・・@@笑う%%"
                                        "mascot_warau.jpg\\\\1&&無し**{{}}$$7^^");
    // The entry is found from its scenario header, so the check does not depend on how many lines
    // come before it.
    const qsizetype header = s.lines.indexOf(QStringLiteral("[mascotDictionary,SinarioNo=0]"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(s.lines.value(header + 1), line);
    // The encoded line followed by CRLF must be in the bytes, so the entry stays one physical line
    // with no break inside it.
    EXPECT_TRUE(s.bytes.contains(Cp932::encode(line) + "\r\n"));
    EXPECT_TRUE(s.bytes.contains("\x81\x60"));   // "～" as the Windows code page has it
}

TEST(MascotFileWriter, WritesAProjectLargerThan3001LinesWhole)
{
    MascotProject p;
    // 101 scenarios of 31 entries make 3131 entry lines, more than the 3001-line padding, so the
    // file must grow past that length instead of being cut.
    for (int n = 0; n < 101; ++n)
        for (int k = 0; k < 31; ++k)
            p.entry(n, k) = plainEntry(QStringLiteral("q%1-%2").arg(n).arg(k));
    p.strTxtSyuuryouSerifu = QStringLiteral("bye");

    const Saved s = save(p);
    ASSERT_TRUE(s.ok);
    EXPECT_GT(s.lines.size(), 3001);
    EXPECT_TRUE(s.lines.contains(QStringLiteral("Option-strTxtSyuuryouSerifu=bye")));
    MascotProject back;
    reload(back, s.lines);
    EXPECT_EQ(back.entry(100, 30).toi, QStringLiteral("q100-30"));
    // A whole round trip, including the option line written after every scenario, shows nothing
    // was cut at the padded length.
    EXPECT_TRUE(back.sameContent(p));

    // Filled slots past what the writer scans stay out of the file: list
    // slot 30, entry 31 and scenario 101.
    for (int i = 0; i <= 30; ++i) {
        p.mascotImage[i] = {QStringLiteral("n"), QStringLiteral("f.jpg")};
        p.mascotTitle[i] = p.mascotMatiuke[i] = QStringLiteral("line");
        p.mascotAisatu[i] = {QStringLiteral("hi"), QStringLiteral("n"), QStringLiteral("f.jpg"), 0};
    }
    p.entry(0, 31) = p.entry(101, 0) = plainEntry(QStringLiteral("past the scan"));
    const QStringList lines = mascotFileLines(p);
    const auto linesStarting = [&](const QString &head) {
        return std::count_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(head); });
    };
    for (const char *list : {"mascotImage", "mascotTitle", "mascotMatiuke", "mascotAisatu"}) {
        // Slot 29 is the last one written, although the reader accepts slot 30 for images. So a
        // list holds at most 30 lines in the file.
        EXPECT_EQ(linesStarting(QStringLiteral("%1[29]=").arg(QLatin1String(list))), 1) << list;
        EXPECT_EQ(linesStarting(QStringLiteral("%1[30]=").arg(QLatin1String(list))), 0) << list;
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("[mascotDictionary,SinarioNo=100]")));
    EXPECT_FALSE(lines.contains(QStringLiteral("[mascotDictionary,SinarioNo=101]")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("past the scan")));
}

TEST(MascotFileWriter, AFailedWriteSaysWhyAndLeavesNoFile)
{
    MascotProject p;
    QTemporaryDir dir;
    QString error;
    // A missing parent folder makes the write fail and fill the error text.
    EXPECT_FALSE(writeMascotFile(p, dir.filePath(QStringLiteral("missing/m.mct")), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(writeMascotFile(p, dir.path(), &error));   // a folder stands there
    EXPECT_FALSE(error.isEmpty());
    // The failed write leaves the folder in place instead of replacing it with a file.
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// ---- reader

namespace {

// One reader case: a label for the trace, the input lines, and a check that gets the reader too,
// since some cases test its current scenario.
struct ReadCase
{
    const char *what;
    QStringList lines;
    std::function<void(const MascotProject &, const MascotFileReader &)> check;
};

} // namespace

TEST(MascotFileReader, ClassifiesLinesByTheirBeginning)
{
    const auto L = [](const char *s) { return QString::fromUtf8(s); };
    const ReadCase cases[] = {
        {"one profile key changes that field only", {L("mascotName=M")},
         [](const MascotProject &p, const MascotFileReader &) {
             EXPECT_EQ(p.mascotName, "M");
             // A field whose key is absent keeps its starting value.
             EXPECT_EQ(p.mascotNenrei, "before");
         }},
        {"keys are case-sensitive", {L("mascotname=M"), L("option-strTxtWakuColor=#fff")},
         [](const MascotProject &p, const MascotFileReader &) {
             EXPECT_EQ(p.mascotName, "before");
             EXPECT_EQ(p.strTxtWakuColor, "before");
         }},
        {"whole keys, not prefixes", {L("mascotNenrei=17"), L("mascotNameX=X"), L("mascotNam=Y")},
         [](const MascotProject &p, const MascotFileReader &) {
             EXPECT_EQ(p.mascotNenrei, "17");
             // A longer or shorter key matches nothing, so only the exact key writes its field.
             EXPECT_EQ(p.mascotName, "before");
         }},
        {"values keep every later =", {L("mascotTitle[0]=a=b"), L("mascotUrl=http://x/?a=1")},
         [](const MascotProject &p, const MascotFileReader &) {
             // The key ends at the first "=", and everything after it is the value.
             EXPECT_EQ(p.mascotTitle[0], "a=b");
             EXPECT_EQ(p.mascotUrl, "http://x/?a=1");
         }},
        {"numbers through the integer conversion",
         {L("mascotBgmCount=abc"), L("Option-intCmbMenuFontSize= 12.5 "), L("Option-intCmbButtonFontSize=40000")},
         [](const MascotProject &p, const MascotFileReader &) {
             // The non-number and 40000 both leave the starting 5, while " 12.5 " gives 12. So the
             // conversion accepts surrounding blanks, drops the fraction and rejects 40000.
             EXPECT_EQ(p.mascotBgmCount, 5);
             EXPECT_EQ(p.intCmbMenuFontSize, 12);
             EXPECT_EQ(p.intCmbButtonFontSize, 5);
         }},
        {"options only under their prefixed keys", {L("Option-mascotName=X"), L("Option-strTxtWakuColor=#ff0000")},
         [](const MascotProject &p, const MascotFileReader &) {
             // A profile key under the prefix writes nothing, and an option key without it writes
             // nothing.
             EXPECT_EQ(p.mascotName, "before");
             EXPECT_EQ(p.strTxtWakuColor, "#ff0000");
         }},
        {"headers, unknown and skipped keys are ignored",
         {L("[mascotPlofile]"), L("mascotFileName=x.mct"), L("mascotDic[0]=x"), L("hello=world"), L(" mascotName=X")},
         [](const MascotProject &p, const MascotFileReader &) { EXPECT_EQ(p.mascotName, "before"); }},
        {"list slots up to the model's capacity",
         {L("mascotImage[30]=n@@f$$"), L("mascotImage[31]=x@@y$$"), L("mascotMatiuke[33]=m$$"),
          L("mascotMatiuke[36]=z$$"), L("mascotAisatu[-1]=z##n@@f%%1$$"), L("mascotTitle[x]=z")},
         [](const MascotProject &p, const MascotFileReader &) {
             // Image slot 30 and Matiuke slot 33 are read. The negative and non-numeric indexes
             // leave slot 0 empty instead of landing there.
             EXPECT_EQ(p.mascotImage[30], (GazouEntry{"n", "f"}));
             EXPECT_EQ(p.mascotMatiuke[33], "m");
             EXPECT_EQ(p.mascotMatiuke[35], "");
             EXPECT_EQ(p.mascotAisatu[0].aisatu, "");
             EXPECT_EQ(p.mascotTitle[0], "");
         }},
        {"entry lines before any header go to scenario 0", {L("List[2]=q##r@@g%%f\\\\3&&a**m{{o}}c$$4^^")},
         [](const MascotProject &p, const MascotFileReader &r) {
             // With no header seen, the scenario stays at its start value 0. The entry lands in
             // slot 2 with its numbers read as 3 and 4.
             EXPECT_EQ(r.currentScenario(), 0);
             EXPECT_EQ(p.entry(0, 2), (SinarioEntry{"q", "r", "g", "f", 3, "a", "m", "o", "c", 4}));
         }},
        {"a header without = keeps the scenario",
         {L("[mascotDictionary,SinarioNo=4]"), L("[mascotDictionary,0]"), L("[mascotDictionary,SinarioNo=x]"),
          L("List[100]=q##$$^^"), L("List[101]=z##$$^^")},
         [](const MascotProject &p, const MascotFileReader &r) {
             // Only the first header sets a number. The one without "=" and the one naming x leave
             // the scenario at 4, and List[100] is still a slot of it.
             EXPECT_EQ(r.currentScenario(), 4);
             EXPECT_EQ(p.entry(4, 100).toi, "q");
         }},
        {"a scenario outside the model drops its entries",
         {L("[mascotDictionary,SinarioNo=121]"), L("List[0]=q##$$^^"), L("[mascotDictionary,SinarioNo=-1]"),
          L("List[0]=q##$$^^")},
         [](const MascotProject &p, const MascotFileReader &r) {
             // The reader keeps the out-of-range number -1 as its scenario, but no entry lands
             // anywhere: 121 is not clamped to 120, and -1 is not clamped to 0.
             EXPECT_EQ(r.currentScenario(), -1);
             EXPECT_EQ(p.entry(120, 0).toi, "");
             EXPECT_EQ(p.entry(0, 0).toi, "");
         }},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Lines one by one, and a whole file's bytes decoded line by line.
        for (const bool asBytes : {false, true}) {
            SCOPED_TRACE(asBytes ? "as bytes" : "as lines");
            MascotProject p;
            // Starting values that no case writes let a check tell an untouched field from one
            // that was read empty.
            p.mascotName = p.mascotNenrei = p.strTxtWakuColor = QStringLiteral("before");
            p.mascotBgmCount = p.intCmbButtonFontSize = 5;
            MascotFileReader reader;
            if (asBytes)
                reader.readBytes(p, Cp932::encode(c.lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
            else
                reader.readLines(p, c.lines);
            c.check(p, reader);
        }
    }
}

TEST(MascotFileReader, TheScenarioPersistsFromOneReadToTheNext)
{
    MascotProject p;
    MascotFileReader reader;
    reader.readLines(p, {QStringLiteral("[mascotDictionary,SinarioNo=5]")});
    // The header from the previous call puts this entry in scenario 5, while a fresh reader starts
    // at 0.
    reader.readLines(p, {QStringLiteral("List[0]=q##r@@g%%f\\\\0&&a**{{}}$$0^^")});
    EXPECT_EQ(p.entry(5, 0).toi, "q");
    EXPECT_EQ(MascotFileReader().currentScenario(), 0);
}

// A large file is read on two threads, split at a scenario header near its
// middle. Whatever the file holds, the project and the reader's scenario
// must end as one thread reading line by line leaves them: entries of one
// scenario in both halves, headers that name no plain number, other lines
// among the scenarios and entry lines before the first header (which go to
// the scenario the reader was at).
TEST(MascotFileReader, TwoThreadsReadAsOneDoes)
{
    const auto header = [](const QString &n) { return QStringLiteral("[mascotDictionary,SinarioNo=%1]").arg(n); };
    const auto entry = [](int s, int k) {
        // Each entry carries a 300-character reply, so every file passes the size asserted below.
        // The question names its scenario and slot, so a misplaced entry shows in the comparison.
        return QStringLiteral("List[%1]=問い%2-%1##%3@@笑う%%mascot_warau.jpg\\\\%4&&無し**{{}}$$%5^^")
            .arg(k).arg(s).arg(QString(300, QChar(u'あ' + (s + k) % 80))).arg(k % 5).arg((s + k) % 100);
    };
    // The scenarios in file order; each case changes a few lines.
    const auto file = [&](const std::function<void(QStringList &)> &change) {
        QStringList lines = {QStringLiteral("[mascotPlofile]"), QStringLiteral("mascotName=Mimi")};
        lines << entry(99, 3); // before any header
        for (int s = 0; s < 60; ++s) {
            lines << header(QString::number(s));
            for (int k = 0; k < 30; ++k)
                lines << entry(s, k);
        }
        lines << QStringLiteral("[mascotOption]") << QStringLiteral("Option-strBGColor=#ffffff");
        change(lines);
        return Cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    // Index of scenario s's header. The two profile lines and the early entry take indexes 0 to 2,
    // and each scenario spans 31 lines, so s = 30 gives 3 + 930 = 933.
    const auto headerLine = [](int s) { return 3 + 31 * s; }; // after the profile and one entry line
    // last + 40 = 973 is an entry line inside scenario 31, which starts at 964. The cases below
    // replace it with a header.
    const int last = headerLine(30);
    const struct Case
    {
        const char *what;
        std::function<void(QStringList &)> change;
        int startAt; // the reader's scenario before the read
    } cases[] = {
        {"in order", [](QStringList &) {}, 0},
        // Written late in the first half and early in the second: on two
        // threads the first half's would come last.
        {"a scenario in both halves",
         [&](QStringList &l) {
             // entry(77, 4) goes to slot 4 of scenario 35. Read in order, scenario 35's own slot 4
             // comes later and overwrites it.
             l.insert(headerLine(29), header("35"));
             l.insert(headerLine(29) + 1, entry(77, 4));
         },
         0},
        {"a scenario again at the end", [&](QStringList &l) { l.append({header("2"), entry(77, 4)}); }, 0},
        {"a header without a plain number", [&](QStringList &l) { l[last + 40] = header("x"); }, 0},
        {"a full-width number", [&](QStringList &l) { l[last + 40] = header("４"); }, 0},
        {"other lines among the scenarios",
         [&](QStringList &l) {
             // Profile, image and section lines among the entries change only their own fields and
             // do not end the current scenario.
             l.insert(last + 50, QStringLiteral("mascotName=Later"));
             l.insert(last + 51, QStringLiteral("mascotImage[3]=x##y.jpg@@"));
             l.insert(last + 52, QStringLiteral("[mascotOption]"));
             l.append(entry(7, 9)); // after [mascotOption]: still the last scenario's
         },
         0},
        {"entries before the first header, the reader at a later scenario", [](QStringList &) {}, 45},
        {"no entries before the first header, the reader at a later scenario",
         [](QStringList &l) { l.removeAt(2); }, 45},
        {"a scenario beyond the lists", [&](QStringList &l) { l[last + 40] = header("500"); }, 0},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = file(c.change);
        // Checked per variant, so an edit to the generator cannot shrink a file below this size
        // unnoticed.
        ASSERT_GT(bytes.size(), 600 * 1024) << c.what;
        MascotProject one;
        MascotProject two;
        MascotFileReader single;
        MascotFileReader both;
        single.setTwoThreads(false);
        // Both readers are first moved to startAt by a header, so the entry before the file's
        // first header belongs to scenario 45 on both.
        if (c.startAt != 0) {
            single.readLines(one, {header(QString::number(c.startAt))});
            both.readLines(two, {header(QString::number(c.startAt))});
        }
        single.readBytes(one, bytes);
        both.readBytes(two, bytes);
        // The written lines compare the whole project, and the dictionary is compared directly so
        // that slots beyond what the writer scans are compared too.
        EXPECT_TRUE(mascotFileLines(two) == mascotFileLines(one)) << c.what;
        EXPECT_TRUE(two.mascotDictionary == one.mascotDictionary) << c.what;
        // A later read continues from this scenario, so both readers must end at the same one.
        EXPECT_EQ(both.currentScenario(), single.currentScenario()) << c.what;
    }
}

TEST(MascotFileReader, FieldsWhoseDelimitersAreMissingOrOutOfOrderKeepTheirValues)
{
    // Every field starts distinct, so each expected entry shows exactly which fields a line
    // overwrote.
    const SinarioEntry before{"T", "H", "G", "S", 9, "A", "M", "O", "C", 8};
    struct Case
    {
        const char *line;
        SinarioEntry expected;
    } const cases[] = {
        // The first field is empty when its delimiter is missing or single.
        {"List[0]=q", {"", "H", "G", "S", 9, "A", "M", "O", "C", 8}},
        {"List[0]=q##r", {"q", "H", "G", "S", 9, "A", "M", "O", "C", 8}},
        // A line of an older form without the three action texts.
        {"List[0]=q##r@@g%%f\\\\2&&a**$$5^^", {"q", "r", "g", "f", 2, "a", "M", "O", "C", 5}},
        // "@@" before "##": the reply and the picture name cannot be placed.
        {"List[0]=q@@x##y%%f\\\\2&&a**m{{o}}c$$5^^", {"q@@x", "H", "G", "f", 2, "a", "m", "o", "c", 5}},
        {"List[0]=q##r@@g%%f\\\\x&&a**m{{o}}c$$99999^^", {"q", "r", "g", "f", 9, "a", "m", "o", "c", 8}},
        {"List[0]q##r@@g%%f\\\\2&&a**m{{o}}c$$5^^", {"T", "r", "g", "f", 2, "a", "m", "o", "c", 5}},
    };
    // A field is written only when its delimiters are found in order. Without "=" the question
    // keeps T while later fields are read, and a non-number or 99999 leaves the numbers at 9 and
    // 8.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        MascotProject p;
        p.entry(0, 0) = before;
        MascotFileReader().readLines(p, {QString::fromUtf8(c.line)});
        EXPECT_EQ(p.entry(0, 0), c.expected);
    }

    MascotProject p;
    p.mascotMatiuke[0] = p.mascotAisatu[0].gazouName = QStringLiteral("before");
    // The Matiuke slot is emptied even without its closing $$. The greeting lacks ##, so its text
    // becomes empty, and the picture name keeps its value because @@ is missing too.
    MascotFileReader().readLines(p, {QStringLiteral("mascotMatiuke[0]=no closing"),
                                     QStringLiteral("mascotAisatu[0]=hi%%file$$")});
    EXPECT_EQ(p.mascotMatiuke[0], "");
    EXPECT_EQ(p.mascotAisatu[0].aisatu, "");
    EXPECT_EQ(p.mascotAisatu[0].gazouName, "before");
}

// Values that hold single delimiter characters, or a script escape, come
// back whole, and so does every field after them.
TEST(MascotFileReader, ValuesWithSingleDelimiterCharactersReadBackWhole)
{
    MascotProject p;
    // Single delimiter characters and backslashes survive the round trip, because only doubled
    // ones separate fields.
    p.mascotImage[0] = {QStringLiteral("a@b"), QStringLiteral("dir\\face$1.jpg")};
    p.mascotMatiuke[0] = QStringLiteral("US$ 5");
    p.mascotAisatu[0] = {QStringLiteral("#1 ようこそ\\nどうぞ"), QStringLiteral("n@me"), QStringLiteral("100%.jpg"), 2};
    p.entry(0, 0) = {QStringLiteral("#1 の質問（＾＾"), QStringLiteral("メールは aoi@example.jp へ（＾＾"),
                     QStringLiteral("笑う"), QStringLiteral("pics\\warau.jpg"), 1, QStringLiteral("a & b * c"),
                     QStringLiteral("strMode[0] = \"x{\";"), QStringLiteral("strAction[0] = \"}\";"),
                     QStringLiteral("if (a $ b ^ c) {}"), 7};
    // Here \\n is the two-character script escape, not a line break, and it comes back exactly as
    // written.
    p.entry(0, 1) = plainEntry(QStringLiteral("一行目\\n二行目"));
    p.entry(0, 1).henzi = QStringLiteral("一行目\\n二行目");

    const Saved s = inMemory(p);
    // Nothing is reported, so the round trip below must be exact.
    EXPECT_TRUE(s.notKept.isEmpty()) << s.notKept.join(u'\n').toStdString();
    MascotProject back;
    reload(back, s.lines);
    EXPECT_TRUE(back.sameContent(p));
    EXPECT_EQ(back.entry(0, 0).henzi, p.entry(0, 0).henzi);
    EXPECT_EQ(back.entry(0, 0).nextSinarioNo, 7);
}

TEST(MascotFileReader, TheSampleComesBackWhole)
{
    MascotProject p;
    loadSampleProject(p, QDate(2003, 4, 5));
    const Saved s = save(p);
    EXPECT_TRUE(s.notKept.isEmpty());
    // valuesNotKept gives the report without writing a file, and it is empty for the sample as
    // well.
    EXPECT_TRUE(valuesNotKept(p).isEmpty());
    MascotProject back;
    reload(back, s.lines);
    EXPECT_TRUE(back.sameContent(p));
}

// ---- what a save cannot keep

TEST(MascotFileNotKept, LineBreaksInRepliesBecomeTheScriptEscape)
{
    MascotProject p;
    // CRLF, LF and a lone CR each become one \\n escape in greeting and reply text, and this
    // counts as kept.
    p.mascotAisatu[0].aisatu = QStringLiteral("a\r\nb\nc\rd");
    p.entry(0, 0) = plainEntry(QStringLiteral("q"));
    p.entry(0, 0).henzi = QStringLiteral("one\ntwo");

    const Saved s = inMemory(p);
    EXPECT_TRUE(s.notKept.isEmpty());
    // After the escaped text come the empty picture fields and the number 0.
    EXPECT_TRUE(s.lines.contains(QStringLiteral("mascotAisatu[0]=a\\nb\\nc\\nd##@@%%0$$")));
    MascotProject back;
    reload(back, s.lines);
    EXPECT_EQ(back.mascotAisatu[0].aisatu, "a\\nb\\nc\\nd");
    EXPECT_EQ(back.entry(0, 0).henzi, "one\\ntwo");
    // The action after the reply still matches, so the escape moved no later field.
    EXPECT_EQ(back.entry(0, 0).action, p.entry(0, 0).action);
}

TEST(MascotFileNotKept, OtherLineBreaksBecomeBlanksAndAreReported)
{
    MascotProject p;
    p.mascotName = QStringLiteral("Mimi");
    // Left raw, the break would start a line that reloads as a mascotName key. The writer joins
    // the parts with one blank and reports the field.
    p.mascotAcsessCounter = QStringLiteral("<IMG>\r\nmascotName=Evil");
    p.entry(0, 0) = plainEntry(QStringLiteral("q"));
    p.entry(0, 0).actionCode = QStringLiteral("a();\nb();");

    const Saved s = save(p);
    ASSERT_EQ(s.notKept.size(), 2) << s.notKept.join(u'\n').toStdString();
    // Each report begins with the field's label, and valuesNotKept gives the same list without
    // saving.
    EXPECT_TRUE(s.notKept[0].startsWith(QStringLiteral("「mascotAcsessCounter」："))) << s.notKept[0].toStdString();
    EXPECT_TRUE(s.notKept[1].startsWith(QStringLiteral("シナリオ0の0行目「Code」："))) << s.notKept[1].toStdString();
    EXPECT_EQ(valuesNotKept(p), s.notKept);

    MascotProject back;
    reload(back, s.lines);
    EXPECT_EQ(back.mascotName, "Mimi");   // the text after the break is no key of its own
    EXPECT_EQ(back.mascotAcsessCounter, "<IMG> mascotName=Evil");
    EXPECT_EQ(back.entry(0, 0).actionCode, "a(); b();");
}

TEST(MascotFileNotKept, DoubledDelimitersAndForeignCharactersAreReported)
{
    MascotProject p;
    // é has no Shift_JIS form, so the report names the field and the character.
    p.mascotSaito = QStringLiteral("Café");
    // A doubled ## would split the question. The writer uses full-width characters instead and
    // reports only the question.
    p.entry(0, 0) = plainEntry(QStringLiteral("Q##x"));
    p.mascotImage[0] = {QStringLiteral("name"), QStringLiteral("folder\\")};

    const QStringList notKept = valuesNotKept(p);
    const QString all = notKept.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("「mascotSaito」：Shift_JISにない文字「é」"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("シナリオ0の0行目「問い」"))) << all.toStdString();
    // The question's doubled delimiter is written full-width, so the reply
    // after it is read from its own place and needs no word.
    EXPECT_FALSE(all.contains(QStringLiteral("シナリオ0の0行目「返事」")));
    EXPECT_TRUE(mascotFileLines(p).join(u'\n').contains(QStringLiteral("List[0]=Q＃＃x##")));
    // Every full-width substitute has a CP932 form, so no substitute causes a report of its own.
    EXPECT_TRUE(Cp932::unencodable(QStringLiteral("＃＠％＼＆＊｛｝＄＾")).isEmpty());
    EXPECT_FALSE(all.contains(QStringLiteral("画像0")));   // a backslash ends no field of an image line
}

// Whatever one value holds, either it comes back exactly (line breaks of
// greetings and replies as the script escape) or the save names it, and
// then nothing else changes.
TEST(MascotFileNotKept, ReportsExactlyTheValuesThatDoNotComeBack)
{
    // Doubled delimiters, "=", brackets, every line-break character, a character outside Shift_JIS
    // and a blank give random values both outcomes.
    const QString alphabet = QStringLiteral("##@@%%\\\\&&**{{}}$$^^=[]\r\naあé ");
    // A fixed seed makes every run try the same 3000 values.
    std::mt19937 random(20240601);
    const auto randomText = [&](int minimum) {
        QString s;
        // Lengths run from minimum to minimum + 6, and list-ending fields get at least one
        // character.
        const int length = minimum + int(random() % 7);
        for (int i = 0; i < length; ++i)
            s += alphabet[int(random() % alphabet.size())];
        return s;
    };

    struct Target
    {
        const char *name;
        std::function<QString &(MascotProject &)> field;
        bool endsList;     // an empty value would end its list
        // Greeting and reply text, whose line breaks are saved as the \\n escape, so the expected
        // value is escaped first.
        bool scriptText;
    };
    const Target targets[] = {
        {"toi", [](MascotProject &p) -> QString & { return p.entry(0, 0).toi; }, true, false},
        {"henzi", [](MascotProject &p) -> QString & { return p.entry(0, 0).henzi; }, false, true},
        {"gazouSyozai", [](MascotProject &p) -> QString & { return p.entry(0, 0).gazouSyozai; }, false, false},
        {"actionCode", [](MascotProject &p) -> QString & { return p.entry(0, 0).actionCode; }, false, false},
        {"aisatu", [](MascotProject &p) -> QString & { return p.mascotAisatu[0].aisatu; }, true, true},
        {"greeting file", [](MascotProject &p) -> QString & { return p.mascotAisatu[0].gazouSyozai; }, false, false},
        {"image name", [](MascotProject &p) -> QString & { return p.mascotImage[0].gazouName; }, true, false},
        {"waiting menu", [](MascotProject &p) -> QString & { return p.mascotMatiuke[0]; }, true, false},
        {"title", [](MascotProject &p) -> QString & { return p.mascotTitle[0]; }, true, false},
        {"profile", [](MascotProject &p) -> QString & { return p.mascotHitokoto; }, false, false},
    };

    // Sets every field any target touches, then the one target. A reused project keeps nothing
    // from the trial before, and the neighbouring entry, next scenario and numbers 3 and 4 would
    // show damage spreading from a bad value.
    const auto build = [](MascotProject &p, const Target &t, const QString &value) {
        p.mascotImage[0] = {QStringLiteral("n"), QStringLiteral("f.jpg")};
        p.mascotTitle[0] = p.mascotMatiuke[0] = QStringLiteral("line");
        p.mascotAisatu[0] = {QStringLiteral("hi"), QStringLiteral("n"), QStringLiteral("f.jpg"), 3};
        p.entry(0, 0) = plainEntry(QStringLiteral("q"));
        p.entry(0, 0).nextSinarioNo = 4;
        p.entry(0, 1) = plainEntry(QStringLiteral("after"));
        p.entry(1, 0) = plainEntry(QStringLiteral("next scenario"));
        p.mascotHitokoto.clear();
        t.field(p) = value;
    };

    // The projects are large; every trial sets all the fields any trial
    // touches, and every save holds every scalar, so they can be reused.
    MascotProject p;
    MascotProject expected;
    MascotProject back;
    int kept = 0;
    int reported = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Target &t = targets[trial % std::size(targets)];
        const QString value = randomText(t.endsList ? 1 : 0);
        SCOPED_TRACE(std::string(t.name) + ": " + value.toStdString());
        build(p, t, value);
        QString escaped = value;
        if (t.scriptText)
            escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
        build(expected, t, escaped);

        const Saved s = inMemory(p);
        reload(back, s.lines);
        const bool same = back.sameContent(expected);
        // A trial passes only when the save reports nothing exactly when the reload matches.
        ASSERT_EQ(s.notKept.isEmpty(), same) << s.notKept.join(u'\n').toStdString();
        (same ? kept : reported)++;
        // A value the file cannot hold changes alone, and a filled one stays
        // filled, so the next save loses no entry or scenario after it.
        ASSERT_EQ(t.field(back).isEmpty(), escaped.isEmpty()) << t.field(back).toStdString();
        // With the target set to its expected value, every other field must still match, so a
        // value that cannot be kept changes only itself.
        t.field(back) = escaped;
        ASSERT_TRUE(back.sameContent(expected));
    }
    // The alphabet is rich enough to try both outcomes often.
    EXPECT_GT(kept, 300);
    EXPECT_GT(reported, 300);
}

/*
 * Checks MascotJson, which turns a project into JSON and reads it back. The tests cover the
 * sample's main fields, lists written up to their last filled slot, and the text writer, which
 * must match QJsonDocument's indented output byte for byte. They also check that the direct text
 * reader agrees with reading through a QJsonDocument, on valid and broken input, and that bad
 * input is reported by name. Projects are compared with sameContent, and several tests start from
 * the sample loaded for a fixed date.
 */
#include "testsupport.h"

#include "project/mascotjson.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QJsonArray>
#include <QJsonDocument>

TEST(MascotJson, TheSampleComesBackWhole)
{
    MascotProject p;
    loadSampleProject(p, QDate(2003, 4, 5));
    const QJsonObject o = MascotJson::toJson(p);
    EXPECT_EQ(o.value(QStringLiteral("mascotName")).toString(), "Mimiruちゃん");
    EXPECT_EQ(o.value(QStringLiteral("mascotBgmCount")).toInt(), 3);
    EXPECT_EQ(o.value(QStringLiteral("intCmbMenuFontSize")).toInt(), 11);
    EXPECT_TRUE(o.value(QStringLiteral("strTxtSyuuryouSerifu")).isString());
    // Ten scenarios; [7][11] is entry 11 of scenario 7, whose action code is one statement.
    EXPECT_EQ(o.value(QStringLiteral("mascotDictionary")).toArray().size(), 10);
    EXPECT_EQ(o.value(QStringLiteral("mascotDictionary")).toArray()[7].toArray()[11].toObject().value(
                  QStringLiteral("actionCode")),
              QStringLiteral("strOption[11] = 1;"));

    MascotProject back;
    // toText followed by fromText must give back a project equal to the original.
    EXPECT_TRUE(MascotJson::fromText(MascotJson::toText(p), back));
    EXPECT_TRUE(back.sameContent(p));
}

// Lists run to their last filled slot, so slots after a gap, which the
// mascot file would drop, are all there.
TEST(MascotJson, ListsKeepSlotsAfterAGap)
{
    MascotProject p;
    // Each slot is set past a gap. The expected sizes are the last filled index plus one: 5→6,
    // 35→36 and 2→3.
    p.mascotImage[5].gazouSyozai = QStringLiteral("late.jpg");
    p.mascotMatiuke[35] = QStringLiteral("last");
    // A nonzero number alone is enough to count a greeting slot as filled.
    p.mascotAisatu[2].gazouBangou = -4;
    // Only a number is set here, yet it makes scenario 120 the last and gives it 101 entries.
    p.entry(120, 100).nextSinarioNo = 1;
    p.entry(3, 2).henzi = QStringLiteral("only a reply\nwith a break");

    const QJsonObject o = MascotJson::toJson(p);
    EXPECT_EQ(o.value(QStringLiteral("mascotImage")).toArray().size(), 6);
    EXPECT_EQ(o.value(QStringLiteral("mascotMatiuke")).toArray().size(), 36);
    EXPECT_EQ(o.value(QStringLiteral("mascotAisatu")).toArray().size(), 3);
    // A list with nothing filled is written as an empty array.
    EXPECT_EQ(o.value(QStringLiteral("mascotTitle")).toArray().size(), 0);
    const QJsonArray scenarios = o.value(QStringLiteral("mascotDictionary")).toArray();
    EXPECT_EQ(scenarios.size(), 121);
    EXPECT_EQ(scenarios[3].toArray().size(), 3);
    // Scenario 4 is never written, but it lies before scenario 120, so it appears as [].
    EXPECT_EQ(scenarios[4].toArray().size(), 0);
    EXPECT_EQ(scenarios[120].toArray().size(), 101);

    MascotProject back;
    EXPECT_TRUE(MascotJson::fromJson(o, back));
    EXPECT_TRUE(back.sameContent(p));
}

// The text is written straight from the project, not through a JSON
// document: it must be the document's indented text byte for byte, for
// empty lists and gaps, a full project, every number's sign and texts that
// need escapes or more than two bytes of UTF-8 (and surrogates without
// their partner, which UTF-8 cannot hold).
TEST(MascotJson, TheTextIsTheDocumentsIndentedText)
{
    const auto documentText = [](const MascotProject &p) {
        // The reference text: the same values passed through a QJsonDocument.
        return QJsonDocument(MascotJson::toJson(p)).toJson(QJsonDocument::Indented);
    };
    MascotProject empty;
    EXPECT_EQ(MascotJson::toText(empty), documentText(empty));

    MascotProject p;
    loadSampleProject(p, QDate(2003, 4, 5));
    EXPECT_EQ(MascotJson::toText(p), documentText(p));

    QString controls;
    // All 32 control characters, each of which needs an escape in JSON.
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    const QString tricky[] = {
        controls + QStringLiteral("\x7f\"\\/'<>&"),
        QStringLiteral("é ～ 髙 😀 \ufeff\uffff\u0800\u07ff"),
        QString(QChar(0xD800)) + u'a' + QChar(0xDC00) + QChar(0xDBFF),
        QString(QChar(0xDBFF)),
        QString(200, u'あ'),
    };
    // Fills scenarios 0..99, entries 0..29, with numbers at both ends of qint16. For example, n=1,
    // k=3 gives toi = tricky[4], gazouBangou = -32768+3 = -32765 and nextSinarioNo = -3; n=2, k=0
    // gives gazouBangou = 32767-2 = 32765.
    for (int n = 0; n < 100; ++n) {
        for (int k = 0; k < 30; ++k) {
            SinarioEntry &e = p.entry(n, k);
            e.toi = tricky[(n + k) % std::size(tricky)];
            e.henzi = QString::number(n * k) + tricky[k % std::size(tricky)];
            e.gazouBangou = qint16(k % 2 ? -32768 + k : 32767 - n);
            e.nextSinarioNo = qint16(-k);
        }
    }
    // The last slot of each list is filled with the hardest texts, so the end of each array is
    // exercised too.
    p.mascotTitle[29] = tricky[0];
    p.mascotMatiuke[35] = tricky[2];
    p.mascotAisatu[30].aisatu = tricky[1];
    p.mascotImage[30].gazouSyozai = tricky[3];
    p.mascotName = tricky[2];
    // A negative option value; every other number so far is in an entry.
    p.intCmbMenuFontSize = -1;
    EXPECT_EQ(MascotJson::toText(p), documentText(p));
}

// Import reads the text straight into the project where it can and leaves
// every other form to the JSON document: either way the project (over one
// already filled: fields the text leaves out keep their values) and the
// error are the document's.
TEST(MascotJson, TheTextReadsAsTheDocumentReadsIt)
{
    MascotProject full;
    loadSampleProject(full, QDate(2003, 4, 5));
    full.entry(3, 4).henzi = QStringLiteral("é ～ 髙 😀 \\\"\t\u0001/");
    // The smallest qint16 in the highest slot, so the exported dictionary reaches its largest
    // index.
    full.entry(120, 100).gazouBangou = -32768;
    const QByteArray exported = MascotJson::toText(full);
    // Inputs cover: escapes and -0; whitespace around the object; numbers written with a fraction,
    // an exponent, leading zeros or out of range; a number given as a string; duplicate keys at
    // top level and inside an object; surrogate escapes and raw UTF-8, including invalid
    // sequences; a raw tab; a trailing comma; 32 titles; an unknown key; text after the object; a
    // root array; and an unterminated string.
    const QList<QByteArray> texts = {
        exported,
        R"({"mascotName": "a\u00e9\/\b\f\n\r\t\"\\b", "mascotBgmCount": -0})",
        R"(  {"mascotDictionary": [[], [{"toi": "x", "gazouBangou": 7}]], "mascotTitle": ["t"]}  )",
        R"({"mascotBgmCount": 5.0})", R"({"mascotBgmCount": 1e1})", R"({"mascotBgmCount": 32768})",
        R"({"mascotBgmCount": 007})", R"({"mascotBgmCount": -32768})", R"({"mascotBgmCount": "5"})",
        R"({"mascotName": "a", "mascotName": "b"})",
        R"({"mascotTitle": ["a", "b"], "mascotTitle": ["c"]})",
        R"({"mascotImage": [{"gazouName": "a", "gazouName": "b"}]})",
        R"({"mascotName": "\ud83d\ude00 \ud800"})", "{\"mascotName\": \"\xF0\x9F\x98\x80 \xEF\xBF\xBF\"}",
        "{\"mascotName\": \"\xC0\xAF\"}", "{\"mascotName\": \"\xED\xA0\x80\"}", "{\"mascotName\": \"a\tb\"}",
        R"({"mascotTitle": ["a",]})", R"({"mascotTitle": [)" + QByteArray("\"t\", ").repeated(31) + R"("t"]})",
        R"({"unknown": 1})", R"({"mascotName": "a"} x)", R"([])", R"({"mascotName": "unterminated})",
        // Values read into empty and into filled places, then a mistake: the
        // project must be as it was.
        R"({"mascotDictionary": [)" + QByteArray("[], ").repeated(100) + R"([{"toi": "x", "gazouBangou": 7}]],)"
            + R"( "mascotName": "a", "mascotBgmCount": 3} x)",
    };
    for (const QByteArray &text : texts) {
        MascotProject direct;
        // Both sides start from the full sample, so keys a text leaves out show whether the values
        // already there are kept.
        loadSampleProject(direct, QDate(2003, 4, 5));
        QString directError;
        const bool directRead = MascotJson::fromText(text, direct, &directError);

        MascotProject viaDocument;
        loadSampleProject(viaDocument, QDate(2003, 4, 5));
        QString documentError;
        QJsonParseError parse;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
        // A syntax error or a non-object root counts as a failed read before fromJson is ever
        // called.
        const bool documentRead = parse.error == QJsonParseError::NoError && doc.isObject()
            && MascotJson::fromJson(doc.object(), viaDocument, &documentError);
        EXPECT_EQ(directRead, documentRead) << text.left(80).toStdString();
        // Messages are compared only when the document parsed to an object; otherwise the document
        // path has no fromJson message to compare.
        if (parse.error == QJsonParseError::NoError && doc.isObject()) {
            EXPECT_EQ(directError, documentError) << text.left(80).toStdString();
        }
        // Checked after failures as well, so a direct read that fails partway must leave the
        // project as the document path does.
        EXPECT_TRUE(direct.sameContent(viaDocument)) << text.left(80).toStdString();
    }
    MascotProject back;
    // The exported text, read into an empty project, must give back every value of the full one.
    ASSERT_TRUE(MascotJson::fromText(exported, back));
    EXPECT_TRUE(back.sameContent(full));
}

TEST(MascotJson, BadInputIsNamed)
{
    struct Case
    {
        const char *json;
        const char *error;
    } const cases[] = {
        {"{\"mascotName\": \"a\", \"mascotNickname\": \"b\"}", "unknown key \"mascotNickname\""},
        {"{\"Option-strTxtWakuColor\": \"#fff\"}", "unknown key \"Option-strTxtWakuColor\""},
        {"{\"mascotDictionary\": [[], [{\"toi\": \"q\", \"henji\": \"r\"}]]}",
         "unknown key \"mascotDictionary[1][0].henji\""},
        {"{\"mascotImage\": [{\"gazouName\": 3}]}", "\"mascotImage[0].gazouName\" must be a text"},
        {"{\"mascotBgmCount\": \"3\"}", "\"mascotBgmCount\" must be a whole number from -32768 to 32767"},
        {"{\"mascotBgmCount\": 40000}", "\"mascotBgmCount\" must be a whole number"},
        {"{\"intCmbMenuFontSize\": 1.5}", "\"intCmbMenuFontSize\" must be a whole number"},
        {"{\"mascotTitle\": \"one\"}", "\"mascotTitle\" must be an array"},
        {"{\"mascotMatiuke\": [1]}", "\"mascotMatiuke[0]\" must be a text"},
        {"{\"mascotAisatu\": [\"hi\"]}", "\"mascotAisatu[0]\" must be an object"},
        {"{\"mascotImage\": [{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},"
         "{},{}]}",
         "\"mascotImage\" holds at most 31 slots, not 32"},
        {"[1, 2]", "the JSON must be one object"},
        {"{\n  \"mascotName\": \"a\",\n}", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        MascotProject p;
        QString error;
        EXPECT_FALSE(MascotJson::fromText(QByteArray(c.json), p, &error));
        // Only the start of each message is fixed, so text after it is free. 40000 is a whole
        // number but outside qint16 and matches the shorter prefix. A 32-element image array is
        // one slot too many.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

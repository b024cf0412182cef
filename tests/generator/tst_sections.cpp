/*
 * Checks each section writer of the generated mascot page on its own, then a whole build. The
 * checks cover the exact lines each writer emits and how it bounds project data: titles, images,
 * greetings, scenario entries and menu options. They also cover how author texts are escaped for
 * script literals, comments, HTML text and attributes, how required files are listed and sized in
 * thousand-byte kilobytes, and which status texts each section reports. A local fixture adds
 * helpers that fill images and entries and write sized files into the fixture's folder, and
 * slice() cuts a window of lines starting at a known line.
 */
#include "sectionfixture.h"

#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
#include "generator/pagetext.h"
#include "generator/requiredfiles.h"
#include "generator/sections.h"
#include "project/mascotproject.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <limits>

namespace {

struct SectionsFixture : SectionFixture
{
    // Files are filled with 'x' so that only their byte count matters; they drive the kilobyte
    // sizes in the download totals.
    void writeFile(const QString &name, qsizetype bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }

    // Gives images 0 to count-1 a display name and a file name that both carry the index, as in
    // face3.png, so output lines can be found by number.
    void setImages(int count)
    {
        for (int i = 0; i < count; ++i)
            project.mascotImage[i] = {QStringLiteral("顔%1").arg(i), QStringLiteral("face%1.png").arg(i)};
    }

    // Only the question text is set, as 問い<scenario>-<entry>; that alone makes an entry count in
    // the menus and in every reply group.
    void setEntries(int scenario, int count)
    {
        for (int k = 0; k < count; ++k)
            project.entry(scenario, k).toi = QStringLiteral("問い%1-%2").arg(scenario).arg(k);
    }
};

QStringList slice(const QStringList &lines, const QString &from, int count)
{
    // A start line that is absent gives an empty list, so a comparison fails instead of reading
    // out of range; mid() cuts a window that runs past the end.
    const qsizetype at = lines.indexOf(from);
    return at < 0 ? QStringList() : lines.mid(at, count);
}

} // namespace

// ---- startup window and image preload ------------------------------------

TEST_F(SectionsFixture, StartupWindowAlertsAllButTheLastLineAndAsksWithTheLast)
{
    project.mascotHp = "http://www.example.com/";
    // These lines follow the confirm question in every case: its else branch sends the browser to
    // the home page set above.
    const QStringList confirmTail = {"", "} else {", "", "\twindow.location.href=\"http://www.example.com/\";", "", "}"};
    struct Case
    {
        QStringList titles;
        QStringList expected;
    };
    // With no titles the confirm still appears with an empty question; with three titles the first
    // two become alerts and the third is asked. Only the three-title case ends with an extra empty
    // line.
    const Case cases[] = {
        {{}, QStringList {"", "if (confirm(\"\")){"} + confirmTail},
        {{"ようこそ"}, QStringList {"", "if (confirm(\"ようこそ\")){"} + confirmTail},
        {{"一", "二", "三"},
         QStringList {"alert('一');", "alert('二');", "", "if (confirm(\"三\")){"} + confirmTail + QStringList {""}},
    };
    for (const Case &c : cases) {
        // Clearing all titles first keeps lines from an earlier case out of this one.
        project.mascotTitle.fill(QString());
        std::copy(c.titles.begin(), c.titles.end(), project.mascotTitle.begin());
        EXPECT_EQ(lines(writeStartupWindow),
                  QStringList({"//起動時のウインドウ表示", ""}) + c.expected) << c.titles.size() << " lines";
    }

    // Lines beyond the eleventh are not shown; the eleventh asks.
    for (int i = 0; i < 13; ++i)
        project.mascotTitle[i] = QString::number(i);
    // With thirteen titles, indices 0 to 9 become alerts, index 10 becomes the question, and 11
    // and 12 are left out.
    const QStringList many = lines(writeStartupWindow);
    EXPECT_EQ(many.filter("alert(").size(), 10);
    EXPECT_TRUE(many.contains("if (confirm(\"10\")){"));
}

TEST_F(SectionsFixture, ImagePreloadWithoutImagesHasOnlyTheFrame)
{
    // Even without images the loop prepares 29 image objects, indices 0 to 28; the empty lines
    // stand where the per-image lines would go.
    EXPECT_EQ(lines(writeImagePreload), QStringList({
                                            "",
                                            "//マスコット画像の設定と事前の読込み",
                                            "",
                                            "if(navigator.appVersion.charAt(0)>=3){",
                                            "",
                                            "\tAnimeImage = new Array();",
                                            "\tfor (intLoopNo = 0; intLoopNo < 29; intLoopNo++) {",
                                            "\t\tAnimeImage[intLoopNo] = new Image();",
                                            "\t}",
                                            "",
                                            "",
                                            "",
                                            "}",
                                            "",
                                            "",
                                        }));
}

TEST_F(SectionsFixture, ImagePreloadStopsAtTheFirstImageWithoutFile)
{
    setImages(5);
    // Clearing the file of image 3 ends the list there, so image 4 is left out even though it has
    // a file.
    project.mascotImage[3].gazouSyozai.clear();
    const QStringList out = lines(writeImagePreload);
    EXPECT_EQ(out.filter(".src=").size(), 3);
    // The src lines start at index 11, after the loop's closing brace and its empty lines, and end
    // with an empty line.
    EXPECT_EQ(out.mid(11, 4), QStringList({"\tAnimeImage[0].src='face0.png';//顔0", "\tAnimeImage[1].src='face1.png';//顔1",
                                           "\tAnimeImage[2].src='face2.png';//顔2", ""}));
    // Five images fit within the loop's 29 objects, so no extra object is made.
    EXPECT_FALSE(out.contains("\tAnimeImage[29] = new Image();"));
}

TEST_F(SectionsFixture, ThirtyImagesGetThirtyImageObjects)
{
    setImages(30);
    const QStringList out = lines(writeImagePreload);
    // Thirty images go one past the loop's 29 objects, so AnimeImage[29] is created on its own
    // line right after the loop.
    EXPECT_EQ(out.mid(7, 4), QStringList({"\t\tAnimeImage[intLoopNo] = new Image();", "\t}",
                                          "\tAnimeImage[29] = new Image();", ""}));
    EXPECT_TRUE(out.contains("\tAnimeImage[29].src='face29.png';//顔29"));

    // The uniform functions rebuild all thirty as well.
    const QStringList uniforms = lines(writeUniformFunctions);
    // The extra object line appears three times in the uniform output, once in each image rebuild
    // it writes.
    EXPECT_EQ(uniforms.count("\tAnimeImage[29] = new Image();"), 3);
}

// ---- weekday greetings and topic menus ------------------------------------

TEST_F(SectionsFixture, EveryWeekdaySaysTheGreetingsTheFirstWithTheTimeOfDay)
{
    project.mascotAisatu[0] = {"おはよう", "", "", 1};
    project.mascotAisatu[1] = {"今日も\r\nよろしく", "", "", 2};
    // Greeting 2 stays empty, so greeting 3 is never said: the greetings end at the first empty
    // one, and two greetings over seven weekdays give the 14 lines counted below.
    project.mascotAisatu[3] = {"gap: not said", "", "", 3};
    const QStringList out = lines(writeWeekdayGreetings);
    EXPECT_EQ(out.mid(0, 8), QStringList({"//曜日に応じた挨拶を表示する関数", "", "", "var kyounoYoubi;", "var Youbi;",
                                          "function getYoubi(){", "day = new Date();", "kyounoYoubi = day.getDay();"}));
    // Wednesday (day 3) shows the pattern each weekday follows. The first greeting is prefixed
    // with getTimeMessage(), CR LF becomes \n, and each greeting's number goes into KyounoHyouzyou
    // at the same index.
    EXPECT_EQ(slice(out, "if (kyounoYoubi == 3) {", 7),
              QStringList({"if (kyounoYoubi == 3) {", "\tYoubi = '水';",
                           "\tKyounoWadai[0] = getTimeMessage() + 'おはよう';", "\tKyounoWadai[1] = '今日も\\nよろしく';",
                           "\tKyounoHyouzyou[0] = 1;", "\tKyounoHyouzyou[1] = 2;", "}"}));
    EXPECT_EQ(out.filter("KyounoWadai[").size(), 14);
    EXPECT_EQ(out.mid(out.size() - 3), QStringList({"}", "}", ""}));
    EXPECT_EQ(out.count("}"), 8); // six closes between the weekdays, Saturday's and the function's

    project.mascotAisatu[0].aisatu.clear();
    // With the first greeting empty, no greeting is said on any day, and each weekday block keeps
    // only its day name.
    const QStringList none = lines(writeWeekdayGreetings);
    EXPECT_EQ(slice(none, "if (kyounoYoubi == 0) {", 4),
              QStringList({"if (kyounoYoubi == 0) {", "\tYoubi = '日';", "}", ""}));
}

TEST_F(SectionsFixture, TopicMenusFollowTheScenarioAndEntryEnds)
{
    setEntries(0, 2);
    setEntries(1, 31); // entry 30 lies beyond what the page offers
    setEntries(3, 1);  // after the empty scenario 2: never reached
    const QStringList out = lines(writeTopicMenus);
    EXPECT_EQ(out.mid(0, 7), QStringList({"//話題を変更する関数", "", "", "function WadaiHenkou(SinarioNo){", "",
                                          "\tswitch (SinarioNo){", ""}));
    // Each case lists its entries as options and then calls ClearWadaiHenkouData with the number
    // of options written, 2 for scenario 0.
    EXPECT_EQ(slice(out, "\tcase 0:", 7),
              QStringList({"\tcase 0:", "", "\t\tdocument.f1.s1.options[0].text = '問い0-0';",
                           "\t\tdocument.f1.s1.options[1].text = '問い0-1';", "\t\tClearWadaiHenkouData(2);", "",
                           "\t\tbreak;"}));
    // The 35-line window for scenario 1 holds the case line, an empty line, options 0 to 29 at
    // indices 2 to 31, the clear call at 32, an empty line and break.
    const QStringList second = slice(out, "\tcase 1:", 35);
    EXPECT_EQ(second.filter("document.f1.s1.options[").size(), 30);
    EXPECT_EQ(second[31], "\t\tdocument.f1.s1.options[29].text = '問い1-29';");
    EXPECT_EQ(second[32], "\t\tClearWadaiHenkouData(30);");
    // Scenario 2 has no entries, so the cases stop there and scenario 3 gets none.
    EXPECT_FALSE(out.contains("\tcase 3:"));
    // After the switch, a selection index above 13 is reset to 0.
    EXPECT_EQ(out.mid(out.size() - 7),
              QStringList({"\t}", "", "\tif (document.f1.s1.selectedIndex > 13){", "\t\tdocument.f1.s1.selectedIndex = 0;",
                           "\t}", "}", ""}));
}

// ---- replies and uniform functions ----------------------------------------

TEST_F(SectionsFixture, RepliesWriteSixGroupsPerScenario)
{
    SinarioEntry &plain = project.entry(0, 0);
    // The plain entry's reply is single-quoted, and its numbers 3 and 4 land in HyouzyouNo and
    // NextSinarioNo. The clock entry sets only a question and a reply, so its numbers are 0 and
    // its mode, action and option are empty strings.
    plain = {"天気は？", "晴れです", "", "", 3, "無し", "", "", "", 4};
    SinarioEntry &clock = project.entry(0, 1);
    clock.toi = "今何時？";
    // A reply like this one is written unquoted, as script, together with its trailing comment.
    clock.henzi = "Clock();//ここは変更する必要はありません。";
    EXPECT_EQ(lines(writeReplies), QStringList({
                                       "//返事とマスコットのアクションを変更する関数",
                                       "",
                                       "",
                                       "function HenziHenkou(SinarioNo){",
                                       "",
                                       "\tswitch (SinarioNo){",
                                       "",
                                       "",
                                       "\tcase 0:",
                                       "",
                                       "\t\tHenzinoNaiyou[0] = '晴れです';",
                                       "\t\tHenzinoNaiyou[1] = Clock();//ここは変更する必要はありません。",
                                       "",
                                       "\t\tHyouzyouNo[0] = 3;",
                                       "\t\tHyouzyouNo[1] = 0;",
                                       "",
                                       "\t\tNextSinarioNo[0] = 4;",
                                       "\t\tNextSinarioNo[1] = 0;",
                                       "",
                                       "\t\tstrMode[0] = \"\";",
                                       "\t\tstrMode[1] = \"\";",
                                       "",
                                       "\t\tstrAction[0] = \"\";",
                                       "\t\tstrAction[1] = \"\";",
                                       "",
                                       "\t\tstrOption[0] = \"\";",
                                       "\t\tstrOption[1] = \"\";",
                                       "\t\tClearHenziData(2);",
                                       "",
                                       "\t\tbreak;",
                                       "\t}",
                                       "}",
                                       "",
                                   }));
}

TEST_F(SectionsFixture, AUniformModeOfItsOwnNumberMovesTheCodeIntoItsUniformFunction)
{
    setEntries(0, 3);
    SinarioEntry &own = project.entry(0, 1);
    own.actionMode = "strMode[1] = \"ChgUniform1\";";
    own.actionOperation = "strAction[1] = \"\";";
    own.actionCode = "AnimeImage[0].src='a.png';\r\nAnimeImage[1].src='b.png';";
    SinarioEntry &other = project.entry(0, 2);
    other.actionMode = "strMode[1] = \"ChgUniform2\";"; // names entry 1, not itself
    other.actionCode = "strOption[2] = 'x';";

    const QStringList replies = lines(writeReplies);
    // Both mode lines are copied as typed, so entry 2's line also assigns strMode[1].
    EXPECT_EQ(slice(replies, "\t\tstrMode[0] = \"\";", 3),
              QStringList({"\t\tstrMode[0] = \"\";", "\t\tstrMode[1] = \"ChgUniform1\";", "\t\tstrMode[1] = \"ChgUniform2\";"}));
    // Entry 1's code moves to its uniform function and leaves no option line. Entry 2's mode does
    // not name its own index, so its code stays as its option line. The clear call counts all
    // three entries.
    EXPECT_EQ(slice(replies, "\t\tstrOption[0] = \"\";", 4),
              QStringList({"\t\tstrOption[0] = \"\";", "\t\tstrOption[1] = \"\";", "\t\tstrOption[2] = 'x';",
                           "\t\tClearHenziData(3);"}));
    // The moved code is kept in uniform slot 1. Slot 2 stays empty because entry 2's mode line
    // assigns strMode[1], not its own index.
    EXPECT_EQ(run->uniformSlots[1], own.actionCode);
    EXPECT_TRUE(run->uniformSlots[2].isEmpty());

    host.source.clear();
    writeUniformFunctions(*run);
    // The source is split by hand here, keeping the trailing empty pieces that the tail check
    // below counts.
    const QStringList uniforms = host.source.split("\r\n");
    const QStringList function1 = {
        "function ChgNowUniform1(){",
        "",
        "\tif(navigator.appVersion.charAt(0)>=3){",
        "\t",
        "\tAnimeImage = new Array();",
        "\tfor (intLoopNo = 0; intLoopNo < 29; intLoopNo++) {",
        "\t\tAnimeImage[intLoopNo] = new Image();",
        "\t}",
        "\t",
        "\t\tAnimeImage[0].src='a.png';", // the code's own line break stays
        "AnimeImage[1].src='b.png';",
        "\t",
        "\t}",
        "}",
        "",
    };
    EXPECT_EQ(slice(uniforms, "function ChgNowUniform1(){", 15), function1);
    // An empty uniform slot still gets its function, with only the indentation where its code
    // would go.
    EXPECT_EQ(slice(uniforms, "function ChgNowUniform2(){", 15)[9], "\t\t");
    EXPECT_EQ(uniforms.mid(0, 4), QStringList({"//マスコットを着替えさせる関数", "", "", "UniformNo = 0;"}));
    EXPECT_EQ(uniforms.mid(uniforms.size() - 4), QStringList({"}", "", "", ""}));
}

TEST_F(SectionsFixture, ThirtyEntriesAfterAShorterScenarioFillEveryGroup)
{
    setEntries(0, 1);
    setEntries(1, 30);
    // A 200-line window reaches past all six groups of scenario 1. Each group must list thirty
    // entries, not stop at scenario 0's single entry.
    const QStringList second = slice(lines(writeReplies), "\tcase 1:", 200);
    for (const char *group : {"HenzinoNaiyou[", "HyouzyouNo[", "NextSinarioNo[", "strMode[", "strAction[", "strOption["})
        EXPECT_EQ(second.filter(QLatin1String(group)).size(), 30) << group;
    EXPECT_TRUE(second.contains("\t\tClearHenziData(30);"));
}

// ---- page body -------------------------------------------------------------

TEST_F(SectionsFixture, LayersSitAtTheOffsetsOfThePositionOptions)
{
    struct Case
    {
        const char *top, *left;
        int t, l;
    };
    // Text that is not a whole number counts as 0.
    const Case cases[] = {{"100", "50", 100, 50}, {"", "abc", 0, 0}, {"1.5", " -20 ", 0, -20}, {"+7", "99999999999", 7, 0}};
    for (const Case &c : cases) {
        project.varTxtMascotTop = c.top;
        project.varTxtMascotLeft = c.left;
        // Builds the style fragment with the offsets added to the parsed position; the unit is
        // "px" for some layers and empty for others, as each layer writes it.
        const auto px = [&](int dt, int dl, const char *unit) {
            return QStringLiteral("top: %1%3; left: %2%3;").arg(c.t + dt).arg(c.l + dl).arg(QLatin1String(unit));
        };
        const QString start = lines(writeBodyStart).join(u'\n');
        EXPECT_TRUE(start.contains(px(0, 0, "px"))) << c.top << "/" << c.left;
        // The menu sits 64 below and 260 to the right of the mascot layer; with top 100 and left
        // 50 that is 164px and 310px, as checked below.
        EXPECT_TRUE(start.contains(px(64, 260, "px")));
        const QString rest = lines(writeBodyRest).join(u'\n');
        EXPECT_TRUE(rest.contains(px(20, 0, "px")));
        EXPECT_TRUE(rest.contains(px(200, 260, "")));
        EXPECT_TRUE(rest.contains(px(380, 0, "px")));
        EXPECT_TRUE(rest.contains(px(490, 10, "")));
    }
    project.varTxtMascotTop = "100";
    project.varTxtMascotLeft = "50";
    EXPECT_EQ(lines(writeBodyStart)[11],
              "<div id=\"Menu\" style=\"visibility:visible;position: absolute; top: 164px; left: 310px; width: 250; height: 180\">");
    EXPECT_EQ(lines(writeBodyRest)[11],
              "<div id=\"MascotSerifu\" style=\"visibility:visible;position: absolute; top: 300; left: 310; width: 200; height: 138\">");
}

TEST_F(SectionsFixture, BodyStartEndsTheScriptAndOpensTheMenu)
{
    project.mascotBgm = "orange.mid";
    project.mascotBgmCount = 3;
    project.mascotHaikeiGamen = "Pipora.jpg";
    project.mascotKidouGamen = "start.jpg";
    // The BGM file and its loop count go into bgsound, the background image into the body tag, and
    // the startup image into the mascot layer.
    EXPECT_EQ(lines(writeBodyStart),
              QStringList({
                  "",
                  "//-->",
                  "</SCRIPT>",
                  "<bgsound src=\"orange.mid\" loop=\"3\">",
                  "</HEAD>",
                  "<BODY onload=chkBrowser()",
                  "onunload=voicePlaySayounara() leftmargin=\"0\" topmargin=\"0\" background=\"Pipora.jpg\">",
                  "<FORM name=f1>",
                  "<div id=\"Mascot\" style=\"visibility:visible;position: absolute; top: 0px; left: 0px; width: 300; height: 20\">",
                  "<p><img border=\"1\" src=\"start.jpg\" onClick=changImg2(0,2) width=\"250\" height=\"300\" style=\"position: "
                  "absolute; left: 5; top: 64\"></p>",
                  "</div>",
                  "<div id=\"Menu\" style=\"visibility:visible;position: absolute; top: 64px; left: 260px; width: 250; height: 180\">",
                  "<p><SELECT name=s1 onclick=changImg1(0,f1.s1.selectedIndex) size=4 id=\"MascotMenu\" style=\"width: 243; "
                  "height: 180\">",
              }));
    EXPECT_EQ(host.statuses, QStringList({"起動時の画像、ＢＧＭに関するＨＴＭＬタグを記述中・・・",
                                          "起動時の画像、ＢＧＭに関するＨＴＭＬタグを記述完了しました・・・"}));
}

TEST_F(SectionsFixture, WaitingMenuAlwaysHasThirtyTwoOptions)
{
    project.mascotMatiuke[0] = "こんにちは";
    project.mascotMatiuke[1] = "お話しする";
    project.mascotMatiuke[2] = "a<b";
    project.mascotMatiuke[33] = "never shown";
    const QStringList out = lines(writeWaitingMenu);
    // There are always 32 options: values past index 31, like index 33 here, are dropped, and
    // unset ones give empty options, 29 here. The < is escaped as &lt;.
    ASSERT_EQ(out.size(), 32);
    EXPECT_EQ(out.mid(0, 4), QStringList({"<OPTION>こんにちは</OPTION>", "<OPTION>お話しする</OPTION>",
                                          "<OPTION>a&lt;b</OPTION>", "<OPTION></OPTION>"}));
    EXPECT_EQ(out.count("<OPTION></OPTION>"), 29);
    EXPECT_EQ(host.statuses, QStringList({"待ち受けメニュー記述中・・・LumipalMimi", "待ち受けメニューを記述完了しました・・・LumipalMimi"}));
}

TEST_F(SectionsFixture, UserFunctionsArriveJoinedByLineFeedsOnOneLine)
{
    const QString path = dir.filePath("AddProgram.txt");
    // A missing file and an empty file both give only the two empty lines that follow the user
    // code.
    EXPECT_EQ(lines(writeUserFunctions), QStringList({"", ""})) << "missing file";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(lines(writeUserFunctions), QStringList({"", ""})) << "empty file";

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The CR LF breaks inside the file become LF, so the whole file arrives as one CR LF-ended
    // line, followed by the two empty lines.
    file.write("function a(){\r\n\talert('\x82\xa0');\r\n}\r\n");
    file.close();
    host.source.clear();
    writeUserFunctions(*run);
    EXPECT_EQ(host.source, "function a(){\n\talert('あ');\n}\n\r\n\r\n");
}

TEST_F(SectionsFixture, VersionFunctionNamesTheCategory)
{
    project.mascotBunrui = "メイド's";
    // The alert is framed by rules of 38 slashes, and the category's apostrophe is escaped inside
    // the single-quoted alert.
    const QString rule(38, u'/');
    EXPECT_EQ(lines(writeVersionFunction),
              QStringList({"//バージョン情報を表示する関数", "function getVer(){",
                           "\talert('" + rule + "\\nLumipal 0.4000.1  (Lumipal)\\n\\nインターネット分散型メイド\\'sアプリケーション\\n"
                               + rule + "');",
                           "}", ""}));
}

TEST_F(SectionsFixture, BodyRestShowsTheDownloadSizeAndEndsThePage)
{
    project.strTxtWakuColor = "#000080";
    project.strTxtNakamiColor = "#6495ED";
    project.mascotMail = "me@example.com";
    project.mascotAcsessCounter = "<img src=\"counter.cgi\">";
    project.mascotKidouGamen = "start.jpg";
    writeFile("start.jpg", 2500);
    // The page so far has 3000 characters; with its final CR LF that is 3002 bytes, or 3 KB. The
    // 2500-byte startup image is 2 KB, so the total shown is 5KB.
    host.source = QString(3000, u'a'); // the page written so far
    const QStringList out = [&] {
        writeBodyRest(*run);
        // Only the text writeBodyRest appended is kept; the empty piece after the final CR LF is
        // dropped.
        QStringList l = host.source.mid(3000).split("\r\n");
        l.removeLast();
        return l;
    }();
    ASSERT_EQ(out.size(), 57);
    EXPECT_TRUE(out[12].endsWith("text-align: left\">DownLoad...5KB</textarea></p>")) << out[12].toStdString();
    EXPECT_EQ(out[4], "<TABLE border=\"1\" width=\"505\" bgcolor=\"#000080\">");
    // The frame table is written twice with the same colour, once at index 4 and again at index
    // 15.
    EXPECT_EQ(out[15], out[4]);
    EXPECT_EQ(out[18],
              "<TD bgcolor=\"#6495ED\"><FONT color=\"#ffffff\" size=\"-1\">LumipalMimi-ver0.4000.1<BR></FONT><BR>"
              "<INPUT type=\"button\" value=\"遅口\" onClick=SyaberuSpeedHenkou(300)>"
              "<INPUT type=\"button\" value=\"普通\" onClick=SyaberuSpeedHenkou(100)>"
              "<INPUT type=\"button\" value=\"早口\" onClick=SyaberuSpeedHenkou(2)>"
              "<INPUT type=\"button\" value=\"home\" onClick=goHome()>"
              "<INPUT type=\"button\" value=\"ver\" onClick=getVer()>"
              "<input type=\"button\" value=\"挨拶パス\" onClick=StopKaiwa(0) name=\"button\">"
              "<INPUT type=\"button\" value=\"更新\" onClick=upDateMascot()>"
              "<INPUT type=\"button\" value=\"登録\" onClick=\"if(window.external&&window.external.AddFavorite)window.external.AddFavorite(addURL,addName)\">"
              "<INPUT type=\"button\" value=\"配信\" onClick=SendMailBodyLink()>"
              "</TD>");
    EXPECT_EQ(out[44], "<img src=\"counter.cgi\">");
    EXPECT_EQ(out[50], "<FORM name=\"mailform\" method=\"post\" enctype=\"text/plain\" action=\"mailto:me@example.com\">");
    EXPECT_EQ(out.mid(55), QStringList({"</BODY></HTML>", ""}));
    EXPECT_EQ(host.statuses.last(), "LumipalMimiのプログラムが完成しました・・・");
}

// ---- page head and the required file list ---------------------------------

TEST_F(SectionsFixture, PageHeadDeclaresTheProjectAndTheImageTables)
{
    project.mascotKimezerifu = "何かご用？";
    project.mascotTenmetu = "▼";
    project.mascotBirthMonth = "4";
    project.mascotBirthDay = "1";
    project.strTxtBaloonBaseColor = "#ffffff";
    project.strTxtBaloonFontColor = "#000000";
    project.intCmbBaloonFontSize = 9;
    project.mascotAisatu[0].aisatu = "一";
    project.mascotAisatu[1].aisatu = "二";
    project.mascotAisatu[2].aisatu = "三";
    setImages(2);
    writeFile("face0.png", 1000);
    const QStringList out = lines(writePageHead);

    EXPECT_EQ(out[0], "<HTML><HEAD><TITLE>Mimi</TITLE>");
    EXPECT_EQ(out[8], "textarea {border:1px solid #ffffff;background: #ffffff;color:#000000;font-size:9pt;}");
    EXPECT_EQ(out[14], "<SCRIPT language=JavaScript><!--");
    EXPECT_EQ(out[15], "/*");
    EXPECT_EQ(out[16], QString(102, u'-'));
    EXPECT_EQ(out[18], "    　　　　　　    Lumipal 0.4000.1");
    EXPECT_EQ(out[22], QString(104, u'-'));
    EXPECT_EQ(out[31], "　☆マスコットネーム　Mimi");
    EXPECT_EQ(out[42], "*/");
    // The blink marker is appended to the catchphrase in the normal texts and left off in the Off
    // text.
    EXPECT_EQ(slice(out, "var syaberunaiyou = \"何かご用？▼\";", 6),
              QStringList({"var syaberunaiyou = \"何かご用？▼\";", "var fudannoText = \"何かご用？▼\";",
                           "var fudannoTextOff = \"何かご用？\";", "var fudannoTextOld = fudannoText;",
                           "var fudannoTextOffOld = fudannoTextOff;", "var BlinkMarker = \"▼\";"}));
    EXPECT_TRUE(out.contains("var MascotBirthDay = \"誕生日：4月1日\";"));
    EXPECT_TRUE(out.contains("var LastUpDay = \"更新日：2004年12月20日\";"));
    // AisatuMaxNo is the index of the last of three greetings, 2, and GazouFileNo the last image
    // index, 1. The 1 KB total matches face0.png's 1000 bytes, because face1.png does not exist
    // and counts 0.
    EXPECT_EQ(slice(out, "var AisatuMaxNo = 2;", 6),
              QStringList({"var AisatuMaxNo = 2;", "var FileSizeTotal = 1;//KB", "var FileSize = 0;",
                           "var GazouFileNo = 1;", "var ClickFrag = 0;", ""}));
    // The image tables: a missing picture counts 0.
    EXPECT_EQ(out.mid(out.size() - 17),
              QStringList({"KyounoWadai = new Array(30);", "KyounoHyouzyou = new Array(30);", "HenzinoNaiyou = new Array(30);",
                           "HyouzyouNo = new Array(30);", "NextSinarioNo = new Array(30);", "strMode = new Array(30);",
                           "strAction = new Array(30);", "strOption = new Array(30);", "intFileSize = new Array(30);",
                           "strFileName = new Array(30);", "", "intFileSize[0] = 1;//KB", "intFileSize[1] = 0;//KB", "",
                           "strFileName[0] = '顔0';", "strFileName[1] = '顔1';", ""}));
    EXPECT_EQ(host.statuses, QStringList({"プログラムを記述中・・・ソフトウエアタイトル・・・", "プログラムを記述中・・・変数・・・",
                                          "プログラムを記述中・・・変数の宣言ブロック・・・",
                                          "プログラムを記述中・・・変数の宣言ブロックの書き込みを完了しました・・・"}));
}

TEST_F(SectionsFixture, GreetingCountAndAPageWithoutPictures)
{
    // With no greetings set, the greeting count is -1.
    EXPECT_TRUE(lines(writePageHead).contains("var AisatuMaxNo = -1;"));
    for (int i = 0; i < 30; ++i)
        project.mascotAisatu[i].aisatu = "x";
    // Thirty greetings give 29, the highest index.
    EXPECT_EQ(lastGreetingIndex(project), 29);

    // Without pictures there is nothing to count; the page's download
    // count knows -1 and goes straight on to the greetings.
    const QStringList out = lines(writePageHead);
    // Without pictures the last image index is -1, and the page head writes only the array
    // declarations before its empty lines.
    EXPECT_EQ(run->requiredFiles().lastImageIndex, -1);
    EXPECT_TRUE(out.contains("var GazouFileNo = -1;"));
    EXPECT_EQ(out.mid(out.size() - 4), QStringList({"strFileName = new Array(30);", "", "", ""}));
}

TEST_F(SectionsFixture, RequiredFilesListThePageTheStartupFilesAndThePictures)
{
    struct Case
    {
        const char *kidou, *haikei, *bgm;
        QStringList expected;
    };
    setImages(2);
    // mascot.htm always comes first, then the startup image, background and BGM in that order when
    // set, then the pictures; empty names are left out.
    const Case cases[] = {
        {"", "", "", {"mascot.htm", "face0.png", "face1.png"}},
        {"start.jpg", "", "orange.mid", {"mascot.htm", "start.jpg", "orange.mid", "face0.png", "face1.png"}},
        {"start.jpg", "back.jpg", "orange.mid",
         {"mascot.htm", "start.jpg", "back.jpg", "orange.mid", "face0.png", "face1.png"}},
    };
    for (const Case &c : cases) {
        project.mascotKidouGamen = c.kidou;
        project.mascotHaikeiGamen = c.haikei;
        project.mascotBgm = c.bgm;
        collectRequiredFiles(*run);
        const RequiredFileList &list = run->requiredFiles();
        EXPECT_EQ(QStringList(list.names.begin(), list.names.begin() + list.count), c.expected);
        // The slot right after the last listed name is empty, marking where the list ends.
        EXPECT_TRUE(list.names[list.count].isEmpty());
        EXPECT_EQ(list.lastImageIndex, 1);
    }
}

TEST_F(SectionsFixture, SizesAreWholeKilobytesOfAThousandBytes)
{
    writeFile("a999", 999);
    writeFile("b1000", 1000);
    writeFile("c2999", 2999);
    // Sizes round down: 999 bytes is 0 KB and 2999 bytes is 2 KB, and a missing path or a folder
    // counts 0.
    EXPECT_EQ(fileSizeKB(dir.filePath("a999")), 0);
    EXPECT_EQ(fileSizeKB(dir.filePath("b1000")), 1);
    EXPECT_EQ(fileSizeKB(dir.filePath("c2999")), 2);
    EXPECT_EQ(fileSizeKB(dir.filePath("missing")), 0);
    EXPECT_EQ(fileSizeKB(dir.path()), 0);

    // The page counts what is written so far (plus its final CR LF).
    project.mascotKidouGamen = "b1000";
    project.mascotBgm = "c2999";
    project.mascotImage[0] = {"顔", "a999"};
    project.mascotImage[1] = {"顔", "missing"};
    // The page of 1998 characters plus CR LF is 2000 bytes, 2 KB. The files add b1000 (1 KB),
    // c2999 (2 KB), a999 (0 KB) and the missing file (0 KB), giving 5 KB.
    host.source = QString(1998, u'a');
    // The spy checks that one collection emits rebuilt exactly once.
    QSignalSpy rebuilt(&run->requiredFiles(), &RequiredFileList::rebuilt);
    collectRequiredFiles(*run);
    const RequiredFileList &list = run->requiredFiles();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(list.fileSizeText, "FileSize:2KB");
    EXPECT_EQ(list.totalText, "Total:5KB");
    EXPECT_EQ(totalDownloadKB(*run), 5);
    // Measured as the file would hold it; building writes no file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("temp.htm")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("mascot.htm")));
}

TEST_F(SectionsFixture, EveryListedFileCountsInTheTotal)
{
    // Startup files push the last pictures past slot 29; they still count.
    project.mascotKidouGamen = "start.jpg";
    project.mascotHaikeiGamen = "back.jpg";
    project.mascotBgm = "tune.mid";
    setImages(30);
    writeFile("face29.png", 7000);
    collectRequiredFiles(*run);
    // The list holds 34 entries: mascot.htm, three startup files and thirty pictures. Only
    // face29.png has bytes, 7000 or 7 KB, so the total of 7 shows it is counted at the end of the
    // list.
    EXPECT_EQ(run->requiredFiles().count, 34);
    EXPECT_EQ(run->requiredFiles().lastImageIndex, 29);
    EXPECT_EQ(run->requiredFiles().totalKB, 7);
}

// ---- values that could break the page --------------------------------------

TEST(PageText, ValuesCannotEndTheirLiteralCommentOrScript)
{
    struct Case
    {
        QString value, script, scriptDq, comment, html, attribute;
    };
    const Case cases[] = {
        {"plain テキスト", "plain テキスト", "plain テキスト", "plain テキスト", "plain テキスト", "plain テキスト"},
        {"it's \"x\"", "it\\'s \"x\"", "it's \\\"x\\\"", "it's \"x\"", "it's \"x\"", "it's &quot;x&quot;"},
        {"a\r\nb\nc\rd", "a\\nb\\nc\\nd", "a\\nb\\nc\\nd", "a b c d", "a\r\nb\nc\rd", "a\r\nb\nc\rd"},
        {"</script>", "<\\/script>", "<\\/script>", "<\\/script>", "&lt;/script>", "</script>"},
        {"*/ end", "*/ end", "*/ end", "*\\/ end", "*/ end", "*/ end"},
        // What the author escaped on purpose stays as typed.
        {"1行目\\n2行目", "1行目\\n2行目", "1行目\\n2行目", "1行目\\n2行目", "1行目\\n2行目", "1行目\\n2行目"},
        {"don\\'t", "don\\'t", "don\\'t", "don\\'t", "don\\'t", "don\\'t"},
        // A backslash must not take the quote that ends the literal.
        {"C:\\", "C:\\\\", "C:\\\\", "C:\\", "C:\\", "C:\\"},
        {"a\\\\'b", "a\\\\\\'b", "a\\\\'b", "a\\\\'b", "a\\\\'b", "a\\\\'b"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scriptText(c.value), c.script) << c.value.toStdString();
        EXPECT_EQ(scriptText(c.value, u'"'), c.scriptDq) << c.value.toStdString();
        EXPECT_EQ(commentText(c.value), c.comment) << c.value.toStdString();
        EXPECT_EQ(htmlText(c.value), c.html) << c.value.toStdString();
        EXPECT_EQ(attributeText(c.value), c.attribute) << c.value.toStdString();
    }
}

// A number written into a line in place counts the digits it writes: a
// wrong count would leave stray characters or cut the line.
TEST(PageText, ADecimalWritesTheDigitsOfItsNumber)
{
    // The values cover each change in digit count, negatives, and both qint64 limits; the minimum
    // has no positive counterpart.
    for (const qint64 v : {qint64(0), qint64(7), qint64(9), qint64(10), qint64(99), qint64(100), qint64(-1),
                           qint64(-32768), qint64(32767), std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max()}) {
        // Decimal is appended through QStringBuilder, and the result must match QString::number
        // for the same value.
        const QString line = QStringBuilder<QLatin1String, Decimal>(QLatin1String("["), Decimal{v});
        EXPECT_EQ(line, QLatin1String("[") + QString::number(v)) << v;
    }
}

TEST_F(SectionsFixture, AuthorsTextsStayInsideThePageScript)
{
    project.mascotName = "Mimi</TITLE>*/\"";
    project.mascotHitokoto = "よろしく</script>";
    project.mascotImage[0] = {"笑顔\nです", "it's.png"};
    const QStringList head = lines(writePageHead);
    EXPECT_EQ(head[0], "<HTML><HEAD><TITLE>Mimi&lt;/TITLE>*/\"</TITLE>");
    EXPECT_EQ(head[31], "　☆マスコットネーム　Mimi<\\/TITLE>*\\/\"");
    EXPECT_EQ(head[36], "　☆作者より一言　よろしく<\\/script>");
    EXPECT_TRUE(head.contains("var MascotName = \"Mimi<\\/TITLE>*/\\\"\";"));
    EXPECT_TRUE(head.contains("strFileName[0] = '笑顔\\nです';"));
    // The file name is escaped for the single-quoted src, while the display name in the trailing
    // // comment has its line break turned into a space.
    EXPECT_TRUE(lines(writeImagePreload).contains("\tAnimeImage[0].src='it\\'s.png';//笑顔 です"));

    // Script the author wrote on purpose goes through as it is.
    setEntries(0, 1);
    project.entry(0, 0).henzi = "'quoted'\r\nreply";
    project.entry(0, 0).actionOperation = "strAction[0] = \"http://www.example.com/?a='1'\";";
    const QStringList replies = lines(writeReplies);
    // A reply is treated as text, so it is quoted and escaped, while the action operation goes
    // through unchanged as script.
    EXPECT_TRUE(replies.contains("\t\tHenzinoNaiyou[0] = '\\'quoted\\'\\nreply';"));
    EXPECT_TRUE(replies.contains("\t\tstrAction[0] = \"http://www.example.com/?a='1'\";"));

    project.mascotMail = "a\"b@example.com";
    project.mascotHaikeiGamen = "x\" onload=\"evil()";
    // The mail address and background name are attribute values, so their double quotes become
    // &quot; and cannot end the attribute.
    EXPECT_TRUE(lines(writeBodyRest).join(u'\n').contains("action=\"mailto:a&quot;b@example.com\">"));
    EXPECT_TRUE(lines(writeBodyStart).join(u'\n').contains("background=\"x&quot; onload=&quot;evil()\">"));
}

// ---- the status line through the run --------------------------------------

TEST_F(SectionsFixture, EachSectionShowsItsStatusTexts)
{
    struct Case
    {
        Writer writer;
        QStringList statuses;
    };
    const QString comment = "コメントアウト追加中・・・";
    const Case cases[] = {
        {writeStartupWindow,
         {comment, "プログラムを記述中・・・起動時のウインドウ表示・・・", "起動時ウインドウ表示のプログラムを記述完了しました・・・"}},
        {writeImagePreload,
         {"マスコット画像ファイル名のプログラムを記述中・・・", "マスコット画像ファイル名のプログラムを記述完了しました・・・"}},
        {writeWeekdayGreetings,
         {"プログラムを記述中・・・曜日に対応した挨拶・・・", comment, "マスコット画像ファイル名のプログラムを記述中・・・",
          "マスコット画像ファイル名のプログラムを記述完了しました・・・"}},
        {writeTopicMenus,
         {"プログラムを記述中・・・話題変更・・・", comment, "話題を変更するプログラムを記述中・・・",
          "話題を変更するプログラムを記述完了しました・・・"}},
        {writeReplies,
         {"プログラムを記述中・・・返事とマスコットのアクション・・・", comment,
          "返事とマスコットのアクションを変更するプログラムを記述中・・・",
          "返事とマスコットのアクションを変更するプログラムを記述完了しました・・・"}},
        {writeUniformFunctions,
         {"プログラムを記述中・・着せ替え・・・", comment, "話題を変更するプログラムを記述中・・・",
          "マスコットを着替えさせるプログラムを記述完了しました・・・"}},
        {writeVersionFunction,
         {"プログラムを記述中・・・バージョン情報・・・", "バージョン情報表示のプログラムを記述完了しました・・・"}},
        {writeUserFunctions,
         {"プログラムを記述中・・・オリジナル関数読み込み中・・・", "オリジナル関数を記述追加しました・・・"}},
    };
    // Each writer is run alone and its status texts compared in order; some writers report the
    // same texts as another section.
    for (const Case &c : cases) {
        lines(c.writer);
        EXPECT_EQ(host.statuses, c.statuses);
    }
}

TEST_F(SectionsFixture, AWholeRunGivesOnePageFromHeadToBody)
{
    setImages(3);
    setEntries(0, 2);
    project.mascotMatiuke[0] = "待ち受け";
    run->build();
    // A whole build writes into host.source from the HTML head through the body's closing tags and
    // a final empty CR LF line.
    EXPECT_TRUE(host.source.startsWith("<HTML><HEAD><TITLE>Mimi</TITLE>\r\n"));
    EXPECT_TRUE(host.source.endsWith("</BODY></HTML>\r\n\r\n"));
    // Indentation is made of TABs only; only the header's title lines
    // start with spaces.
    EXPECT_EQ(host.source.split("\r\n").filter(QRegularExpression("^ ")).size(), 2);
}

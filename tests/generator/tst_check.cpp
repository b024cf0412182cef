/*
 * Tests for the mascot checker and the command that runs it. Each table case starts from the same
 * small mascot, which has no findings, applies one edit, and compares the whole list of findings,
 * so any extra, missing or reordered finding fails the case. Further tests cover how a finding's
 * Japanese text and target control are derived for the editor, where required files are looked
 * for, the shipped sample and blank projects, and the command-line check with its exit codes,
 * plain report and JSON report.
 */
#include "testsupport.h"

#include "generator/mascotcheck.h"
#include "project/fieldplaces.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

using Severity = CheckFinding::Severity;

// Googletest calls this overload to print a CheckFinding in failure messages, so a failed
// EXPECT_EQ on finding lists shows the severity, place and message of each finding instead of raw
// bytes.
void PrintTo(const CheckFinding &f, std::ostream *os)
{
    *os << (f.severity == Severity::Error ? "error " : "warning ") << f.place.toStdString() << ": "
        << f.message.toStdString();
}

namespace {

// Builds an expected error from a UTF-8 place literal such as "scenario 0 entry 0", so the tables
// stay short.
CheckFinding error(const char *place, const QString &message)
{
    return {Severity::Error, QString::fromUtf8(place), message};
}

// Same as error, but for an expected warning.
CheckFinding warning(const char *place, const QString &message)
{
    return {Severity::Warning, QString::fromUtf8(place), message};
}

// One picture, one scenario of one question that leads back to itself.
void makeSmallMascot(MascotProject &p)
{
    // Image 0 is the only picture with a file, so the preloaded images run from 0 to 0, and
    // greeting 0 uses image number 0, which is inside that range.
    p.mascotImage[0] = {"普段", "a.jpg"};
    p.mascotAisatu[0] = {"こんにちは", "普段", "a.jpg", 0};
    p.mascotTitle[0] = "start";
    p.mascotMatiuke[0] = "menu";
    // The entry keeps its default next scenario, so scenario 0 leads back to itself and no
    // next-scenario or reachability finding appears.
    p.entry(0, 0).toi = "q";
    p.entry(0, 0).henzi = "a";
    // Both positions are whole numbers, so the position rule stays silent until a case changes
    // them.
    p.varTxtMascotTop = "0";
    p.varTxtMascotLeft = "0";
}

// One table row: the name shown by SCOPED_TRACE, the edit applied after makeSmallMascot, and the
// exact findings in the order checkMascot returns them.
struct Case
{
    const char *name;
    std::function<void(MascotProject &)> edit;
    QList<CheckFinding> expected;
};

} // namespace

TEST(MascotCheck, EachRuleGivesExactlyItsFinding)
{
    // Code for the cases whose Mode selects a uniform; its text does not matter, only that an
    // entry has Code.
    const QString uniformCode = QStringLiteral("AnimeImage [0].src = \"x.jpg\";");
    // Each case should give exactly the findings of its own rule; the first row is the base mascot
    // and expects none.
    const Case cases[] = {
        {"a small complete mascot", [](MascotProject &) {}, {}},

        // errors
        {"next scenario without entries",
         [](MascotProject &p) { p.entry(0, 0).nextSinarioNo = 4; },
         {error("scenario 0 entry 0", "next scenario 4 has no entries")}},
        {"next scenario past the end of the scenario list",
         [](MascotProject &p) {
             // Scenario 2 has an entry but scenario 1 has none. The link to 2 is an error because
             // the page builds no menu past the gap, and scenario 2 also draws a warning because
             // scenario 1 blocks it from being saved.
             p.entry(0, 0).nextSinarioNo = 2;
             p.entry(2, 0).toi = "q";
         },
         {error("scenario 0 entry 0",
                "next scenario 2 comes after scenario 1, which has no entries, so the page has no menu for it"),
          warning("scenario 2", "scenario 1 has no question in entry 0, so it is never saved or shown")}},
        {"next scenario that no mascot can have",
         [](MascotProject &p) {
             // Valid scenario numbers run from 0 to 120, so 121 and -1 each give their own error.
             p.entry(0, 0).nextSinarioNo = 121;
             p.entry(0, 1).toi = "q1";
             p.entry(0, 1).nextSinarioNo = -1;
         },
         {error("scenario 0 entry 0", "next scenario 121 does not exist (scenarios are 0 to 120)"),
          error("scenario 0 entry 1", "next scenario -1 does not exist (scenarios are 0 to 120)")}},
        {"no scenario at all",
         [](MascotProject &p) { p.entry(0, 0) = {}; },
         {error("scenario 0", "has no entries, so the page shows no menu")}},
        {"image numbers beyond the preloaded images",
         [](MascotProject &p) {
             // With only image 0 preloaded, both 3 and 1 are out of range, for a greeting and for
             // an entry alike.
             p.mascotAisatu[0].gazouBangou = 3;
             p.entry(0, 0).gazouBangou = 1;
         },
         {error("greeting 0", "image number 3 is not among the preloaded images 0 to 0"),
          error("scenario 0 entry 0", "image number 1 is not among the preloaded images 0 to 0")}},
        {"an image without a file ends the preload, not the saved list",
         [](MascotProject &p) {
             // Image 1 has a name but no file, so the preload stops after image 0. Image 2 still
             // has a file, but number 2 is out of range, and images 1 and 2 each get a warning.
             p.mascotImage[1] = {"笑う", ""};
             p.mascotImage[2] = {"怒る", "c.jpg"};
             p.entry(0, 0).gazouBangou = 2;
         },
         {error("scenario 0 entry 0", "image number 2 is not among the preloaded images 0 to 0"),
          warning("image 1", "it has no file, so it is never shown"),
          warning("image 2", "image 1 has no file, so it is never shown")}},
        {"positions that are no whole number",
         [](MascotProject &p) {
             // A decimal and a word both fail the whole-number rule and become errors.
             p.varTxtMascotTop = "12.5";
             p.varTxtMascotLeft = "abc";
         },
         {error("option varTxtMascotTop", "\"12.5\" is not a whole number, so the page takes it as 0"),
          error("option varTxtMascotLeft", "\"abc\" is not a whole number, so the page takes it as 0")}},
        {"a position no number the page reads can hold",
         [](MascotProject &p) { p.varTxtMascotLeft = "99999999999"; },
         {error("option varTxtMascotLeft", "\"99999999999\" is not a whole number, so the page takes it as 0")}},
        {"whole numbers with blanks and signs, and empty positions, are fine",
         [](MascotProject &p) {
             // Surrounding blanks and a sign are accepted, and an empty position gives no finding.
             p.varTxtMascotTop = " -30 ";
             p.varTxtMascotLeft = "";
         },
         {}},

        // warnings
        {"colours browsers cannot read; codes and names they can",
         [](MascotProject &p) {
             // Only the unknown name and the five-digit code are flagged. The three-digit code
             // with mixed case, the six-digit code and the colour name all pass.
             p.strTxtNakamiColor = "notacolor";
             p.strTxtWakuColor = "#12345";
             p.strTxtBaloonBaseColor = "#FfA";
             p.strTxtBaloonFontColor = "#00ff80";
             p.strTxtMenuFontColor = "NavajoWhite";
         },
         {warning("option strTxtNakamiColor", "\"notacolor\" is not a colour (#rrggbb or a colour name), so browsers ignore it"),
          warning("option strTxtWakuColor", "\"#12345\" is not a colour (#rrggbb or a colour name), so browsers ignore it")}},
        {"a scenario that no link reaches",
         [](MascotProject &p) {
             // Scenario 2 links only to scenario 1, and nothing links to scenario 2, so neither
             // can be reached from scenario 0.
             p.entry(1, 0).toi = "q";
             p.entry(2, 0).toi = "q";
             p.entry(2, 0).nextSinarioNo = 1;
         },
         {warning("scenario 1", "no next-scenario link reaches it from scenario 0"),
          warning("scenario 2", "no next-scenario link reaches it from scenario 0")}},
        {"entries after an empty question, and a question-less entry that holds a reply",
         [](MascotProject &p) {
             // Entry 1 has a reply but no question, so it is dropped, and entry 2 behind it is
             // reported as hidden by entry 1.
             p.entry(0, 1).henzi = "no question";
             p.entry(0, 2).toi = "q2";
         },
         {warning("scenario 0 entry 1", "it has no question, so it is never saved or shown"),
          warning("scenario 0 entry 2", "entry 1 has no question, so it is never saved or shown")}},
        {"entry 30 is saved but beyond the page's menu",
         [](MascotProject &p) {
             // Fills entries 0 to 30. All 31 are saved, but the menu shows only entries 0 to 29,
             // so only entry 30 is reported.
             for (int k = 0; k < 31; ++k)
                 p.entry(0, k).toi = QStringLiteral("q%1").arg(k);
         },
         {warning("scenario 0 entry 30", "beyond entry 29, so it is never shown")}},
        {"list slots after a gap",
         [](MascotProject &p) {
             // Slot 1 is empty in all three lists. The waiting menu message says only "never
             // saved", because that list is shown even though it is not saved.
             p.mascotTitle[2] = "hidden";
             p.mascotMatiuke[2] = "shown but not saved";
             p.mascotAisatu[2] = {"hidden", "普段", "a.jpg", 0};
         },
         {warning("startup line 2", "startup line 1 is empty, so it is never saved or shown"),
          warning("waiting menu line 2", "waiting menu line 1 is empty, so it is never saved"),
          warning("greeting 2", "greeting 1 has no text, so it is never saved or shown")}},
        {"a twelfth startup line",
         [](MascotProject &p) {
             for (int i = 0; i < 12; ++i)
                 p.mascotTitle[i] = QStringLiteral("line %1").arg(i);
         },
         {warning("startup line 11", "beyond startup line 10, so it is never shown")}},
        {"a template placeholder left in an action",
         [](MascotProject &p) {
             // The Operation still holds the template's placeholder URL text, and the warning
             // quotes that text.
             p.entry(0, 0).action = "指定したＵＲＬへジャンプします";
             p.entry(0, 0).actionMode = "strMode[0] = \"url\";";
             p.entry(0, 0).actionOperation = "strAction[0] = \"ここにリンク先のＵＲＬを書きます\";";
         },
         {warning("scenario 0 entry 0", "Operation still holds the template text \"ここにリンク先のＵＲＬを書きます\"")}},
        {"values a save cannot keep; a reply keeps its line break as the script's escape",
         [](MascotProject &p) {
             // The line break in the reply of entry 1 gives no warning, because the reply keeps it
             // as the script's escape. The same break in a profile field or in Code is saved as a
             // blank.
             p.mascotHitokoto = "one\ntwo";
             p.entry(0, 0).toi = "a##b";  // only the question changes; the reply after it is kept
             p.entry(0, 0).actionCode = "a();\r\nb();";
             p.entry(0, 1).toi = "q1";
             p.entry(0, 1).henzi = "one\ntwo";
         },
         {warning("profile mascotHitokoto", "line breaks are saved as blanks"),
          warning("scenario 0 entry 0",
                  "toi clashes with the mascot file's delimiters, so those characters are saved full-width"),
          warning("scenario 0 entry 0", "line breaks in actionCode are saved as blanks")}},
        {"characters CP932 cannot hold",
         [](MascotProject &p) {
             // "♥" appears twice in the question but gives one warning, and the euro sign gives
             // one warning for the name.
             p.mascotName = "Mimi€";
             p.entry(0, 0).toi = "♥ q ♥";
         },
         {warning("profile mascotName", "\"€\" is not in CP932 and becomes \"?\""),
          warning("scenario 0 entry 0", "\"♥\" in toi is not in CP932 and becomes \"?\"")}},
        {"uniform Mode that names another entry",
         [&](MascotProject &p) {
             // The Mode sits in entry 1 but its strMode index is 0, so it names entry 0.
             p.entry(0, 1).toi = "q1";
             p.entry(0, 1).actionMode = "strMode[0] = \"ChgUniform1\";";
             p.entry(0, 1).actionCode = uniformCode;
         },
         {warning("scenario 0 entry 1",
                  "Mode names entry 0 instead of 1, so its Code runs when the scenario opens instead of in "
                  "ChgNowUniform1")}},
        {"uniform 3, which the page does not have",
         [&](MascotProject &p) {
             // Uniforms 1 and 2 are valid here, so 3 is reported as doing nothing.
             p.entry(0, 0).actionMode = "strMode[0] = \"ChgUniform3\";";
             p.entry(0, 0).actionCode = uniformCode;
         },
         {warning("scenario 0 entry 0",
                  "the page has no uniform 3, so the action does nothing, and its Code runs when the scenario "
                  "opens")}},
        {"two entries filling one uniform with different code",
         [&](MascotProject &p) {
             // Both entries fill uniform 2 with different Code. The later entry's Code wins, so
             // only entry 0 is warned.
             p.entry(0, 0).actionMode = "strMode[0] = \"ChgUniform2\";";
             p.entry(0, 0).actionCode = uniformCode;
             p.entry(0, 1).toi = "q1";
             p.entry(0, 1).actionMode = "strMode[1] = \"ChgUniform2\";";
             p.entry(0, 1).actionCode = "AnimeImage [0].src = \"y.jpg\";";
         },
         {warning("scenario 0 entry 0", "its Code for ChgNowUniform2 is replaced by the one of scenario 0 entry 1")}},
    };
    // Each case gets a fresh project, so edits never carry over between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MascotProject p;
        makeSmallMascot(p);
        c.edit(p);
        EXPECT_EQ(checkMascot(p), c.expected);
    }
}

// The editor lists each finding in the words of the windows and opens the
// control that holds it.
TEST(MascotCheck, FindingsNameTheirPlaceAsTheWindowsDoAndLeadToItsControl)
{
    // One editor case: the expected severity, the full Japanese text from findingText, and the
    // target that FieldPlaces gives, namely window, list, row, control, scenario and entry.
    struct Jump
    {
        const char *name;
        std::function<void(MascotProject &)> edit;
        Severity severity;
        const char *text;
        FieldPlaces::Target target;
    };
    const QString code = QStringLiteral("AnimeImage [0].src = \"x.jpg\";");
    const Jump cases[] = {
        {"a dress code another scenario's replaces",
         [&](MascotProject &p) {
             // Entry 0 of scenario 0 fills uniform 1 and links to scenario 7. Scenarios 1 to 6 are
             // filled and chained so that none is empty or unreached. Entry 2 of scenario 7 then
             // fills uniform 1 again with other Code, and its own strMode index matches, so the
             // replacement is the only finding.
             p.entry(0, 0).actionMode = "strMode[0] = \"ChgUniform1\";";
             p.entry(0, 0).actionCode = code;
             p.entry(0, 0).nextSinarioNo = 7;
             p.entry(7, 0).toi = "q7";
             p.entry(7, 1).toi = "q7b";
             p.entry(7, 2).toi = "q7c";
             p.entry(7, 2).actionMode = "strMode[2] = \"ChgUniform1\";";
             p.entry(7, 2).actionCode = "AnimeImage [0].src = \"sample.jpg\";";
             // Fills scenarios 1 to 6 so that scenario 7 does not follow an empty scenario.
             for (int s = 1; s < 7; ++s)
                 p.entry(s, 0).toi = "q";
             p.entry(0, 1).toi = "q";
             p.entry(0, 1).nextSinarioNo = 1;
             // Links 1 to 2, and so on up to 5 to 6. Scenario 6 keeps its default link, and entry
             // 1 of scenario 0 reaches scenario 1.
             for (int s = 1; s < 6; ++s)
                 p.entry(s, 0).nextSinarioNo = s + 1;
         },
         Severity::Warning,
         "会話の編集 シナリオ0の0行目「Code」：このパターン(1)の着替えのCodeは、会話の編集 シナリオ7の2行目のCodeで置き換えられ、使われません",
         {"frmOhanasi", {}, -1, "txtActionCode", 0, 0}},
        {"a name the page cannot hold",
         [](MascotProject &p) { p.mascotName = "くるみ😀ちゃん"; },
         Severity::Warning,
         "Lumipalプロフィール「マスコット名前」：「😀」はShift_JISにない文字のため、ページでもマスコットファイルでも「?」になります",
         {"frmMascot", {}, -1, "txtName"}},
        {"a reply the page cannot hold",
         [](MascotProject &p) { p.entry(0, 0).henzi = "𠮷野家"; },
         Severity::Warning,
         "会話の編集 シナリオ0の0行目「返事」：「𠮷」はShift_JISにない文字のため、ページでもマスコットファイルでも「?」になります",
         {"frmOhanasi", {}, -1, "txtHenzi", 0, 0}},
        {"a position that is no number",
         [](MascotProject &p) { p.varTxtMascotTop = "abc"; },
         Severity::Error,
         "オプション設定・作成完了「ＴＯＰ (0～200)」：「abc」は整数として読めない（文字や範囲外の数）ため、ページは0とします",
         {"frmOption", {}, -1, "txtMascotTop"}},
        {"a colour that is none",
         [](MascotProject &p) { p.strTxtNakamiColor = "notacolor"; },
         Severity::Warning,
         "オプション設定・作成完了「デザインカラー ベース色のコード」：「notacolor」は色として読めないため、ブラウザはこの色を使いません（#rrggbb か色の名前）",
         {"frmOption", {}, -1, "txtNakamiColor"}},
        {"a link to nowhere",
         [](MascotProject &p) { p.entry(0, 0).nextSinarioNo = 4; },
         Severity::Error,
         "会話の編集 シナリオ0の0行目「次のシナリオ番号」：シナリオ4は空です",
         {"frmOhanasi", {}, -1, "cmbNextSinarioNo", 0, 0}},
        {"a scenario nothing leads to",
         [](MascotProject &p) { p.entry(1, 0).toi = "q"; },
         Severity::Warning,
         "会話の編集 シナリオ1：シナリオ0からどの「次のシナリオ番号」をたどっても着きません",
         {"frmOhanasi", {}, -1, "lstOhanasiMenyu", 1, 0}},
        {"an entry behind an empty question",
         [](MascotProject &p) { p.entry(0, 2).toi = "q2"; },
         Severity::Warning,
         "会話の編集 シナリオ0の2行目：1行目に問いがないため、保存もページへの表示もされません",
         {"frmOhanasi", {}, -1, "txtToi", 0, 2}},
        {"a greeting's picture that is not there",
         [](MascotProject &p) { p.mascotAisatu[0].gazouBangou = 3; },
         Severity::Error,
         "起動のウインドウと挨拶の設定 挨拶0「画像番号」：画像番号3の画像がありません（ページが読み込む画像は0～0）",
         {"frmAisatu", "lstAisatuWindow", 0, "cmbGazouName"}},
        {"a picture not found",
         [](MascotProject &p) { p.mascotImage[1] = {"笑う", "gone.jpg"}; },
         Severity::Error,
         "マスコットの画像設定 画像1「画像の所在」：「gone.jpg」がマスコットファイルの隣にもアプリケーションフォルダーにも見つかりません",
         {"frmGazou", "lstGazouSettei", 1, "txtGazouSyozai"}},
    };
    // a.jpg exists beside the mascot, so the base picture is found and only the edited case
    // reports a missing file. The application folder is left empty.
    QTemporaryDir folder;
    QFile(folder.filePath(QStringLiteral("a.jpg"))).open(QIODevice::WriteOnly);
    for (const Jump &c : cases) {
        SCOPED_TRACE(c.name);
        MascotProject p;
        makeSmallMascot(p);
        c.edit(p);
        const QList<CheckFinding> found = checkMascot(p, {folder.path(), QString()});
        // Requires a single finding. On failure, the first two messages are printed to show which
        // finding was extra.
        ASSERT_EQ(found.size(), 1) << found.value(0).message.toStdString() << " / " << found.value(1).message.toStdString();
        const CheckFinding &f = found.first();
        EXPECT_EQ(f.severity, c.severity);
        EXPECT_EQ(findingText(f), QString::fromUtf8(c.text));
        // Maps the finding's part and field to the window and control the editor opens. Scenario
        // and entry stay at their defaults unless the place is inside a conversation.
        const FieldPlaces::Target t = FieldPlaces::target(f.part, f.field);
        EXPECT_EQ(t.window, c.target.window);
        EXPECT_EQ(t.list, c.target.list);
        EXPECT_EQ(t.row, c.target.row);
        EXPECT_EQ(t.control, c.target.control);
        EXPECT_EQ(t.scenario, c.target.scenario);
        EXPECT_EQ(t.entry, c.target.entry);
    }
}

TEST(MascotCheck, RequiredFilesAreLookedForBesideTheMascotThenInTheAppFolder)
{
    QTemporaryDir mascotDir;
    QTemporaryDir appDir;
    // Creates an empty file, which is enough for a lookup that checks only that the file exists.
    auto touch = [](const QTemporaryDir &dir, const char *name) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(mascotDir, "a.jpg");
    touch(appDir, "bgm.mid");
    // back.jpg exists in the application folder but is a directory, so it still counts as not
    // found.
    QDir(appDir.path()).mkdir(QStringLiteral("back.jpg"));  // a folder is no picture

    MascotProject p;
    makeSmallMascot(p);
    // start.jpg is used twice, as the start screen and as image 1, yet it is expected only once.
    // bgm.mid is found in the application folder, and the http address gives no finding.
    p.mascotKidouGamen = "start.jpg";
    p.mascotHaikeiGamen = "back.jpg";
    p.mascotBgm = "bgm.mid";
    p.mascotImage[1] = {"笑う", "start.jpg"};
    p.mascotImage[2] = {"遠く", "http://example.com/far.jpg"};
    // A relative path that leaves the page folder is reported as an error on its own rule, not as
    // a missing file.
    p.mascotImage[3] = {"上", "../up.jpg"};

    const QString missing = QStringLiteral("not found beside the mascot file or in the application folder");
    const QList<CheckFinding> expected = {
        error("file start.jpg", missing),
        error("file back.jpg", missing),
        error("file ../up.jpg", "points outside the page's folder, so it is not copied beside the page"),
    };
    EXPECT_EQ(checkMascot(p, {mascotDir.path(), appDir.path()}), expected);
    // Called without folders, the check skips every file lookup, so the same project gives no
    // findings.
    EXPECT_TRUE(checkMascot(p).isEmpty()) << "no folders: files are not looked for";
}

// The shipped sample should give no errors. Its only warnings are for scenarios 1 and 3, which no
// next-scenario link reaches.
TEST(MascotCheck, TheSampleHasNoErrorAndTwoScenariosReachedOnlyByTheAuthorsOwnCode)
{
    MascotProject p;
    loadSampleProject(p, QDate(2004, 12, 20));
    const QList<CheckFinding> expected = {
        warning("scenario 1", "no next-scenario link reaches it from scenario 0"),
        warning("scenario 3", "no next-scenario link reaches it from scenario 0"),
    };
    // Passing the application folder lets the sample's pictures be found there, and the fixed date
    // keeps the sample's loaded content the same on every run.
    EXPECT_EQ(checkMascot(p, {QString(), QStringLiteral(KURUMI_APP_DIR)}), expected);
}

// The blank start makes a mascot that goes online as it is: its placeholder
// picture lies in the application folder.
TEST(MascotCheck, TheBlankStartHasNoFinding)
{
    MascotProject p;
    loadBlankProject(p);
    // An empty list is expected, so any finding at all fails the test.
    EXPECT_EQ(checkMascot(p, {QString(), QStringLiteral(KURUMI_APP_DIR)}), QList<CheckFinding>());
}

namespace {

// A finished run of the command. exitCode stays -1 when the process does not exit normally.
struct CliRun
{
    int exitCode = -1;
    QString out;
};

// Runs the command-line tool with "check" placed before the given arguments, waits up to 30
// seconds, and reads the exit code only after a normal exit.
CliRun runCli(const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral(KURUMI_CLI_PATH), QStringList{QStringLiteral("check")} + args);
    cli.waitForFinished(30000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, QString::fromUtf8(cli.readAllStandardOutput())};
}

} // namespace

TEST(CheckCommand, ExitCodesAndJsonReport)
{
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("a.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    MascotProject p;
    makeSmallMascot(p);
    const QString good = dir.filePath(QStringLiteral("good.mct"));
    ASSERT_TRUE(writeMascotFile(p, good));
    // The bad file links to empty scenario 5 and fills scenario 1, which nothing reaches, so it
    // gives exactly one error and one warning.
    p.entry(0, 0).nextSinarioNo = 5;
    p.entry(1, 0).toi = "never reached";
    const QString bad = dir.filePath(QStringLiteral("bad.mct"));
    ASSERT_TRUE(writeMascotFile(p, bad));

    const CliRun ok = runCli({good});
    EXPECT_EQ(ok.exitCode, 0);
    // A clean file exits with 0 and prints only the count line, with plural nouns for zero.
    EXPECT_EQ(ok.out, "0 errors, 0 warnings\n");

    const CliRun broken = runCli({bad});
    // Findings make the run exit with 1. Errors are listed before warnings, and the counts use
    // singular nouns for one.
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out,
              "Errors:\n"
              "scenario 0 entry 0: next scenario 5 has no entries\n"
              "Warnings:\n"
              "scenario 1: no next-scenario link reaches it from scenario 0\n"
              "1 error, 1 warning\n");

    // --json reports the same findings as an object with counts and arrays of place and message
    // pairs.
    const CliRun json = runCli({QStringLiteral("--json"), bad});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(report.value("errorCount").toInt(), 1);
    EXPECT_EQ(report.value("warningCount").toInt(), 1);
    const QJsonObject firstError = report.value("errors").toArray().at(0).toObject();
    EXPECT_EQ(firstError.value("place").toString(), "scenario 0 entry 0");
    EXPECT_EQ(firstError.value("message").toString(), "next scenario 5 has no entries");
    EXPECT_EQ(report.value("warnings").toArray().at(0).toObject().value("place").toString(), "scenario 1");

    // A missing file, a folder or no argument at all each exit with 2, which is distinct from 1,
    // the code for findings.
    EXPECT_EQ(runCli({dir.filePath(QStringLiteral("missing.mct"))}).exitCode, 2);
    EXPECT_EQ(runCli({dir.path()}).exitCode, 2) << "a folder is no mascot file";
    EXPECT_EQ(runCli({}).exitCode, 2);
}

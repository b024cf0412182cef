#include "sections.h"

#include "pagebuilder.h"
#include "pageinfo.h"
#include "pagetext.h"
#include "requiredfiles.h"

#include "project/listends.h"
#include "project/mascotproject.h"
#include "project/numberconv.h"
#include "project/filemessages.h"
#include "project/textlines.h"

#include <QFileInfo>

namespace {

// The mascot's offset from its standard place, as the author typed it. Text
// that is not a whole number (empty, letters, a fraction) counts as 0.
qint64 offset(const QString &typed)
{
    return wholeNumber(typed).value_or(0);
}

struct Position
{
    qint64 top;
    qint64 left;

    // "top: 164px; left: 310px" with the unit, or without it.
    QString at(int dTop, int dLeft, const char *unit = "px") const
    {
        return QStringLiteral("top: ") + QString::number(top + dTop) + QLatin1String(unit) + QStringLiteral("; left: ")
            + QString::number(left + dLeft) + QLatin1String(unit);
    }
};

Position mascotPosition(const MascotProject &p)
{
    return {offset(p.varTxtMascotTop), offset(p.varTxtMascotLeft)};
}

QString button(const char *caption, const QString &handler)
{
    return QStringLiteral("<INPUT type=\"button\" value=\"") + QString::fromUtf8(caption) + QStringLiteral("\" onClick=")
        + handler + u'>';
}

} // namespace

void writeVersionFunction(PageBuilder &run)
{
    LineBuffer &b = run.buffer();
    const QString rule(38, u'/');
    b.begin();
    b.add({
        "//バージョン情報を表示する関数",
        "function getVer(){",
        "\talert('" + rule + "\\n" + "Lumipal " + PageInfo::Version + "  (Lumipal)\\n\\nインターネット分散型"
            + scriptText(run.project().mascotBunrui) + "アプリケーション\\n" + rule + "');",
        "}",
        "",
    });
    run.appendSection(QStringLiteral("プログラムを記述中・・・バージョン情報・・・"));
    run.showStatus(QStringLiteral("バージョン情報表示のプログラムを記述完了しました・・・"));
}

void writeUserFunctions(PageBuilder &run)
{
    // The author's own functions come after the library, so functions of
    // the same name replace the library's. The file's lines reach the page
    // joined by LF on one line of the buffer.
    QStringList lines;
    const QString &path = run.folders().userFunctionFile;
    QString why;
    if (path.isEmpty() || !TextLines::read(path, lines, &why)) {
        lines.clear();
        // A missing file is no fault (it is optional); one that is there
        // and cannot be read (a pipe, a device, a huge file) is.
        if (!path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
            run.problems.append(cannotReadText(path, why));
    }
    QString text;
    for (const QString &line : lines)
        text.append(line).append(u'\n');

    LineBuffer &b = run.buffer();
    b.begin();
    b.add({text, ""});
    run.appendSection(QStringLiteral("プログラムを記述中・・・オリジナル関数読み込み中・・・"));
    run.showStatus(QStringLiteral("オリジナル関数を記述追加しました・・・"));
}

void writeBodyStart(PageBuilder &run)
{
    const MascotProject &p = run.project();
    const Position pos = mascotPosition(p);
    LineBuffer &b = run.buffer();
    b.begin();
    b.add({
        "",
        "//-->",
        "</SCRIPT>",
        "<bgsound src=\"" + attributeText(p.mascotBgm) + "\" loop=\"" + QString::number(p.mascotBgmCount) + "\">",
        "</HEAD>",
        "<BODY onload=chkBrowser()",
        "onunload=voicePlaySayounara() leftmargin=\"0\" topmargin=\"0\" background=\""
            + attributeText(p.mascotHaikeiGamen) + "\">",
        "<FORM name=f1>",
        "<div id=\"Mascot\" style=\"visibility:visible;position: absolute; " + pos.at(0, 0)
            + "; width: 300; height: 20\">",
        // The first image of the page: the startup picture, then the expressions.
        "<p><img border=\"1\" src=\"" + attributeText(p.mascotKidouGamen)
            + "\" onClick=changImg2(0,2) width=\"250\" height=\"300\" style=\"position: absolute; left: 5; top: 64\"></p>",
        "</div>",
        "<div id=\"Menu\" style=\"visibility:visible;position: absolute; " + pos.at(64, 260)
            + "; width: 250; height: 180\">",
        "<p><SELECT name=s1 onclick=changImg1(0,f1.s1.selectedIndex) size=4 id=\"MascotMenu\" style=\"width: 243; height: 180\">",
    });
    run.appendSection(QStringLiteral("起動時の画像、ＢＧＭに関するＨＴＭＬタグを記述中・・・"));
    run.showStatus(QStringLiteral("起動時の画像、ＢＧＭに関するＨＴＭＬタグを記述完了しました・・・"));
}

void writeWaitingMenu(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    // Always 32 options, empty ones included: the topic menus rewrite them
    // once the greetings are over.
    b.begin();
    for (int j = 0; j < ListEnds::PageWaitingMenu; ++j)
        b.add("<OPTION>" + htmlText(p.mascotMatiuke[j]) + "</OPTION>");
    const QString who = p.mascotBunrui + p.mascotName;
    run.appendSection(QStringLiteral("待ち受けメニュー記述中・・・") + who);
    run.showStatus(QStringLiteral("待ち受けメニューを記述完了しました・・・") + who);
}

void writeBodyRest(PageBuilder &run)
{
    const MascotProject &p = run.project();
    const Position pos = mascotPosition(p);
    const QString frameColor = attributeText(p.strTxtWakuColor);
    const QString baseColor = attributeText(p.strTxtNakamiColor);
    const QString frameTable = "<TABLE border=\"1\" width=\"505\" bgcolor=\"" + frameColor + "\">";
    const QString buttonTable = QStringLiteral("<TABLE border=\"1\" width=\"80\" bgcolor=\"#000066\">");

    // The speech box shows the download size until the script counts it:
    // the page written so far plus every file it needs.
    collectRequiredFiles(run);
    const int downloadKB = run.requiredFiles().totalKB;

    // Today's browsers keep window.external but no AddFavorite: the bare call
    // would throw at the visitor's click, so it runs only where it exists.
    const QString favoriteHandler = QStringLiteral(
        "if(window.external&&window.external.AddFavorite)window.external.AddFavorite(addURL,addName)");
    const QString buttonBar = "<TD bgcolor=\"" + baseColor + "\"><FONT color=\"#ffffff\" size=\"-1\">"
        + htmlText(p.mascotBunrui + p.mascotName) + "-ver" + PageInfo::Version + "<BR></FONT><BR>"
        + button("遅口", "SyaberuSpeedHenkou(300)") + button("普通", "SyaberuSpeedHenkou(100)")
        + button("早口", "SyaberuSpeedHenkou(2)") + button("home", "goHome()") + button("ver", "getVer()")
        + "<input type=\"button\" value=\"挨拶パス\" onClick=StopKaiwa(0) name=\"button\">"
        + button("更新", "upDateMascot()") + button("登録", "\"" + favoriteHandler + "\"")
        + button("配信", "SendMailBodyLink()") + "</TD>";

    LineBuffer &b = run.buffer();
    b.begin();
    b.add({
        "</SELECT></p>",
        "</div>",
        "<p></p>",
        "<div id=\"Head\" style=\"visibility:visible;position: absolute; " + pos.at(20, 0)
            + "; width: 300; height: 20\">",
        frameTable,
        "<TBODY>",
        "<TR>",
        "<TD bgcolor=\"" + baseColor + "\">" + button("information", "DisplayProfile()")
            + button("mail", "getMail(\"感想\")"),
        "</TR>",
        "</TBODY></TABLE>",
        "</div>",
        "<div id=\"MascotSerifu\" style=\"visibility:visible;position: absolute; " + pos.at(200, 260, "")
            + "; width: 200; height: 138\">",
        "<p><textarea rows=\"5\" name=\"S2\" cols=\"40\" style=\"position: absolute; width: 243; letter-spacing: -1pt; "
        "left: 0; top: 52; height: 113; text-align: left\">DownLoad..."
            + QString::number(downloadKB) + "KB</textarea></p>",
        "</div>",
        "<div id=\"MascotLink\" style=\"visibility:visible;position: absolute; " + pos.at(380, 0)
            + "; width: 300; height: 120\">",
        frameTable,
        "<TBODY>",
        "<TR>",
        buttonBar,
        "</TR>",
        "",
        "",
        "</TBODY></TABLE>",
        QStringLiteral("<p>　<a href=\"") + PageInfo::MakerSite
            + "\" TITLE=\"インターネット分散型マスコット環境Pipora\">Pipora</a></p>",
        "</div>",
        "<div id=\"ResButton\" style=\"visibility:hidden;position: absolute; top: 15px; left: 400px; width: 100; height: 20\">",
        buttonTable,
        "<TBODY>",
        "<TR>",
        "<TD bgcolor=\"#3399ff\">" + button("レスを書く", "DisplayRes()"),
        "</TD>",
        "</TR>",
        "</TBODY></TABLE>",
        "</div>",
        "<div id=\"SendButton\" style=\"visibility:hidden;position: absolute; top: 340px; left: 100px; width: 200; height: 20\">",
        buttonTable,
        "<TBODY>",
        "<TR>",
        "<TD bgcolor=\"#3399ff\">" + button("最初に戻る（＾＾；", "MascotShow()")
            + button("レスを出す（＾＾／", "SendMailPost()"),
        "</TD>",
        "</TR>",
        "</TBODY></TABLE>",
        "</div>",
        "<div id=\"MascotCounter\" style=\"position: absolute; " + pos.at(490, 10, "") + "; width: 300; height: 120\">",
        // The counter is the author's own HTML.
        p.mascotAcsessCounter,
        "</div>",
        "<div id=\"BGMcontrol\" style=\"visibility:hidden;position: absolute; top: 18; left: 0; width: 200; height: 138\">",
        "<bgsound src=\"\" id = \"mySound\">",
        "</div>",
        "</FORM>",
        "<FORM name=\"mailform\" method=\"post\" enctype=\"text/plain\" action=\"mailto:" + attributeText(p.mascotMail)
            + "\">",
        "<div id=\"Resu\" style=\"visibility:hidden;position: absolute; top: 20; left: 0; width: 200; height: 138\">",
        "<p><textarea rows=\"5\" name=\"fromVisitor\" cols=\"40\" style=\"position: absolute; width: 505; font-size: 9pt; "
        "letter-spacing: -1pt; left: 0; top: 54; height: 250; text-align: left\">...</textarea></p>",
        "</div>",
        "</FORM>",
        "</BODY></HTML>",
        "",
    });
    run.appendSection(QStringLiteral("画面のデザインに関するＨＴＭＬタグを記述中・・・"));
    run.showStatus(p.mascotBunrui + p.mascotName + QStringLiteral("のプログラムが完成しました・・・"));
}

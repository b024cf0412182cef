/*
 * Writes the page's opening section: the HTML head with a style sheet built from the project's
 * colours and font sizes, a header comment naming the mascot, and the script's global variables
 * and tables. Text values become double-quoted script strings, script values go in as written, and
 * numbers go in as digits. Before the file-size figures are written, it calls
 * collectRequiredFiles, so the builder's required file list is filled here and read back at once.
 * Everything goes into one line-buffer section, which appendSection hands to the sink at the end.
 */
#include "sections.h"

#include "pagesink.h"
#include "pagebuilder.h"
#include "pageinfo.h"
#include "pagetext.h"
#include "requiredfiles.h"

#include "project/listends.h"
#include "project/mascotproject.h"

namespace {

// "var name = "value";" with the value as a double-quoted script string.
QString textVar(const char *name, const QString &value)
{
    // The value passes through scriptText with the double quote as its quote character, matching
    // the quotes placed around it; the name is taken as Latin-1.
    return QStringLiteral("var ") + QLatin1String(name) + QStringLiteral(" = \"") + scriptText(value, u'"')
        + QStringLiteral("\";");
}

// "var name = value;" with the value written as script.
QString scriptVar(const char *name, const QString &value)
{
    // Nothing is escaped, because the value is script: scriptVar("addURL", "MascotUrl") gives var
    // addURL = MascotUrl; which copies the other variable when the page runs.
    return QStringLiteral("var ") + QLatin1String(name) + QStringLiteral(" = ") + value + u';';
}

QString numberVar(const char *name, int value)
{
    // numberVar("syaberuspeed", 100) gives var syaberuspeed = 100;
    return scriptVar(name, QString::number(value));
}

} // namespace

void writePageHead(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    // Six ideographic spaces (U+3000), used to indent the version and notice lines of the header
    // comment.
    const QString fullSpace6(6, QChar(0x3000));

    run.showStatus(QStringLiteral("プログラムを記述中・・・ソフトウエアタイトル・・・"));
    // Starts the one section that every line up to appendSection at the end belongs to.
    b.begin();

    // Head and style sheet
    b.add({
        "<HTML><HEAD><TITLE>" + htmlText(p.mascotName) + "</TITLE>",
        "",
        "<META content=\"text/html; charset=shift_jis\" http-equiv=Content-Type>",
        "<!--   スタイルシートの設定を行います      -->",
        "<STYLE>",
        "<!--",
        "A { TEXT-DECORATION: none ;}",
        "A:hover {  COLOR: #4be7c8;  TEXT-DECORATION: underline;}",
        "textarea {border:1px solid " + p.strTxtBaloonBaseColor + ";background: " + p.strTxtBaloonBaseColor
            + ";color:" + p.strTxtBaloonFontColor + ";font-size:" + QString::number(p.intCmbBaloonFontSize) + "pt;}",
        "select{border:0px solid #000000;color:" + p.strTxtMenuFontColor + ";font-size:"
            + QString::number(p.intCmbMenuFontSize) + "pt;}",
        "input{border-width:1px;border-color:" + p.strTxtButtonFontColor + ";color:" + p.strTxtButtonFontColor
            + ";font-size:" + QString::number(p.intCmbButtonFontSize) + "pt;background-color:"
            + p.strTxtButtonBaseColor + ";}",
        ".lays {position : absolute; color: #ffffff; left: 80px;}",
        "-->",
        "</STYLE>",
        "<SCRIPT language=JavaScript><!--",
    });

    // Header comment
    b.add({
        "/*",
        QString(102, u'-'),
        "",
        "    " + fullSpace6 + "    Lumipal " + PageInfo::Version,
        "",
        "        " + fullSpace6 + "このスクリプトはLumipalで自動生成されたマスコットです。",
        "",
        QString(104, u'-'),
        "",
        "",
        "■ソフト概要：ホームページに設置するマスコットソフトです。",
        QStringLiteral("■連絡先　　：ご質問・ご要望は ") + PageInfo::MakerSite + " までお寄せ下さい。",
        "■動作環境　：Internet Explorer4,5,5.01,5.5,6,MSN Explorer Netscape6,6.1,7",
        "■作成言語　：JavaScript",
        "■マスコット情報 ",
        "",
        "　☆マスコットネーム　" + commentText(p.mascotName),
        "　☆マスコット分類　" + commentText(p.mascotBunrui),
        "　☆マスコット作者　" + commentText(p.mascotSakusya),
        "　☆マスコット作者ＨＰ　" + commentText(p.mascotHp),
        "　☆マスコットＵＲＬ　" + commentText(p.mascotUrl),
        "　☆作者より一言　" + commentText(p.mascotHitokoto),
        "",
        "■免責事項　：このスクリプトを使用したことによるいかなる損害についても、作者は一切の責任を負いません。",
        "■利用条件　：スクリプトの改変は自由です。改変したものを配布する場合は、このヘッダーコメントを残して下さい。",
        "■Windows版Lumipal開発ソフト LumipalｆｏｒＤｅｖｅｌｏｐｅｒ入手先。",
        QStringLiteral("　") + PageInfo::MakerSite,
        "*/",
        "",
    });
    run.showStatus(QStringLiteral("プログラムを記述中・・・変数・・・"));

    // Variables
    const QString kime = p.mascotKimezerifu + p.mascotTenmetu;
    b.add({
        "//変数の宣言",
        "",
        textVar("MascotName", p.mascotName),
        textVar("MascotBunrui", p.mascotBunrui),
        textVar("MascotUrl", p.mascotUrl),
        textVar("MascotSeibetu", p.mascotSeibetu),
        textVar("MascotNenrei", p.mascotNenrei),
        textVar("MascotSintyou", p.mascotSintyou),
        textVar("MascotBasuto", p.mascotBasuto),
        textVar("MascotUesuto", p.mascotUesuto),
        textVar("MascotHippu", p.mascotHippu),
        textVar("MascotSyumi", p.mascotSyumi),
        textVar("MascotTokugi", p.mascotTokugi),
        textVar("syaberunaiyou", kime),
        textVar("fudannoText", kime),
        textVar("fudannoTextOff", p.mascotKimezerifu),
        scriptVar("fudannoTextOld", "fudannoText"),
        scriptVar("fudannoTextOffOld", "fudannoTextOff"),
        textVar("BlinkMarker", p.mascotTenmetu),
        numberVar("syaberuspeed", 100),
        textVar("kidouCG", p.mascotKidouGamen),
        textVar("MascotSaito", p.mascotSaito),
        textVar("SakusyaURL", p.mascotHp),
        textVar("SakusyaMail", p.mascotMail),
        scriptVar("addURL", "MascotUrl"),
        scriptVar("addName", "MascotName"),
        textVar("MascotBirthDay", "誕生日：" + p.mascotBirthMonth + "月" + p.mascotBirthDay + "日"),
        textVar("LastUpDay", run.makeUpdateStamp()),
        numberVar("storyNo", 0),
        numberVar("NowStoryNo", 0),
        numberVar("SinarioNo", 0),
        "var NowSelectIndex;",
        numberVar("intNo", 0),
        numberVar("MascotActionFrag", 0),
        numberVar("ScrollCount", 0),
        numberVar("MascotLastHyouzyouNo", 0),
        numberVar("MascotNowHyouzyouNo", 0),
        numberVar("TalkContinueFrag", 0),
        numberVar("AisatuMaxNo", lastGreetingIndex(p)),
    });
    // The list is measured while the page text is still empty, so the page
    // itself counts 0 here; the body's download figure counts it.
    collectRequiredFiles(run);
    const RequiredFileList &files = run.requiredFiles();
    // The count is one more than the last index: a last index of 4 writes entries 0 to 4, and a
    // last index of -1 writes none.
    const int images = files.lastImageIndex + 1;
    b.add({
        "var FileSizeTotal = " + QString::number(files.totalKB) + ";//KB",
        numberVar("FileSize", 0),
        numberVar("GazouFileNo", files.lastImageIndex),
        numberVar("ClickFrag", 0),
        "",
    });

    // Tables
    for (const char *table : {"KyounoWadai", "KyounoHyouzyou", "HenzinoNaiyou", "HyouzyouNo", "NextSinarioNo",
                              "strMode", "strAction", "strOption", "intFileSize", "strFileName"})
        b.add(QLatin1String(table) + QStringLiteral(" = new Array(30);"));
    b.add("");
    // Each size is measured from the picture's stored location, resolved against the builder's
    // file folder, so the folder must be set before the build; mascotImage must hold at least as
    // many entries as the count.
    for (int i = 0; i < images; ++i) {
        b.add("intFileSize[" + QString::number(i) + "] = "
              + QString::number(fileSizeKB(run.filePath(p.mascotImage[i].gazouSyozai))) + ";//KB");
    }
    b.add("");
    // Here scriptText gets no quote argument, and the name is placed inside single quotes.
    for (int i = 0; i < images; ++i)
        b.add("strFileName[" + QString::number(i) + "] = '" + scriptText(p.mascotImage[i].gazouName) + "';");
    b.add("");

    // Empties the sub window before this first section is handed over.
    run.sink().setSubWindowText(QString());
    // The section holds many lines, so appendSection shows this status before handing the section
    // to the sink.
    run.appendSection(QStringLiteral("プログラムを記述中・・・変数の宣言ブロック・・・"));
    run.showStatus(QStringLiteral("プログラムを記述中・・・変数の宣言ブロックの書き込みを完了しました・・・"));
}

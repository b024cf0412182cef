/*
 * Writes two page sections into the run's buffer as script. getYoubi sets Youbi and the day's
 * greetings and expression numbers for each weekday. WadaiHenkou fills the topic menu's option
 * texts for each scenario. Each section first shows a status and writes its comment section, then
 * begins the buffer, adds its lines and appends them.
 */
#include "sections.h"

#include "pagebuilder.h"
#include "pagetext.h"

#include "project/listends.h"
#include "project/mascotproject.h"

void writeWeekdayGreetings(PageBuilder &run)
{
    // Indexed like Date.getDay in the page's script, where 0 is Sunday.
    static const char *const weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    run.showStatus(QStringLiteral("プログラムを記述中・・・曜日に対応した挨拶・・・"));
    run.writeSectionComment(QStringLiteral("曜日に応じた挨拶を表示する関数"));

    // Every weekday says the same greetings; only Youbi differs. The first
    // greeting starts with a greeting for the time of day.
    const int g = ListEnds::greetings(p);
    b.begin();
    b.add({"", "var kyounoYoubi;", "var Youbi;", "function getYoubi(){", "day = new Date();",
           "kyounoYoubi = day.getDay();"});
    for (int w = 0; w < 7; ++w) {
        // Each weekday but the first closes the previous day's if block; the closing lines after
        // the loop close the last block and the function.
        b.add(w == 0 ? QString() : QStringLiteral("}"));
        b.add("");
        b.add(u"if (kyounoYoubi == " + QString::number(w) + u") {");
        b.add(u"\tYoubi = '" + QString::fromUtf8(weekdays[w]) + u"';");
        for (int i = 0; i < g; ++i) {
            // Example with g = 2: greeting 0 becomes KyounoWadai[0] = getTimeMessage() + '…'; and
            // greeting 1 becomes KyounoWadai[1] = '…';, both passed through scriptText.
            b.add("\tKyounoWadai[" + Decimal{i} + "] = " + (i == 0 ? "getTimeMessage() + '" : "'")
                  + scriptText(p.mascotAisatu[i].aisatu) + "';");
        }
        for (int i = 0; i < g; ++i)
            b.add(u"\tKyounoHyouzyou[" + Decimal{i} + u"] = " + Decimal{p.mascotAisatu[i].gazouBangou} + u";");
    }
    b.add({"}", "}", ""});
    run.appendSection(QStringLiteral("マスコット画像ファイル名のプログラムを記述中・・・"));
    run.showStatus(QStringLiteral("マスコット画像ファイル名のプログラムを記述完了しました・・・"));
}

void writeTopicMenus(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    run.showStatus(QStringLiteral("プログラムを記述中・・・話題変更・・・"));
    run.writeSectionComment(QStringLiteral("話題を変更する関数"));

    b.begin();
    b.add({"", "function WadaiHenkou(SinarioNo){", "", "\tswitch (SinarioNo){", ""});
    // Only the scenarios the page takes get a case, and within each only its page entries get an
    // option text.
    const int scenarios = ListEnds::scenarios(p, ListEnds::PageScenarios);
    for (int s = 0; s < scenarios; ++s) {
        const Sinario &scenario = p.scenario(s);
        const int e = ListEnds::entries(scenario, ListEnds::PageEntries);
        b.add("");
        b.add(u"\tcase " + Decimal{s} + u":");
        b.add("");
        for (int i = 0; i < e; ++i)
            b.add(u"\t\tdocument.f1.s1.options[" + Decimal{i} + u"].text = '" + scriptText(scenario[i].toi) + u"';");
        // Gets e, the number of options just filled, after the last option line.
        b.add(u"\t\tClearWadaiHenkouData(" + Decimal{e} + u");");
        b.add("");
        b.add("\t\tbreak;");
    }
    // A selection beyond the rows the menu shows goes back to the top.
    b.add({"\t}", "", "\tif (document.f1.s1.selectedIndex > 13){", "\t\tdocument.f1.s1.selectedIndex = 0;", "\t}",
           "}", ""});
    run.appendSection(QStringLiteral("話題を変更するプログラムを記述中・・・"));
    run.showStatus(QStringLiteral("話題を変更するプログラムを記述完了しました・・・"));
}

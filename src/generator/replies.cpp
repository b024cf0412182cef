#include "sections.h"

#include "pagebuilder.h"
#include "imagearray.h"
#include "pagetext.h"

#include "project/actionstatements.h"
#include "project/listends.h"
#include "project/mascotproject.h"

namespace {

// Which uniform the mode of entry k changes to: the mode must be exactly
// "strMode[k] = "ChgUniformU";". -1 when it is no clothes change.
int uniformOf(const QString &mode, int k)
{
    // Most modes are no clothes change: spare them the three texts below.
    if (!mode.contains(QLatin1String("ChgUniform")))
        return -1;
    for (int u = 0; u < 3; ++u) {
        if (mode == QStringLiteral("strMode[%1] = \"ChgUniform%2\";").arg(k).arg(u))
            return u;
    }
    return -1;
}

// Adds an empty assignment such as "strMode[3] = "";".
void addEmptyAssignment(LineBuffer &b, const char *table, int k)
{
    b.add(u"\t\t" + QLatin1String(table) + u'[' + Decimal{k} + u"] = \"\";");
}

} // namespace

void writeReplies(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    run.showStatus(QStringLiteral("プログラムを記述中・・・返事とマスコットのアクション・・・"));
    run.writeSectionComment(QStringLiteral("返事とマスコットのアクションを変更する関数"));
    run.uniformSlots.fill(QString());

    b.begin();
    b.add({"", "function HenziHenkou(SinarioNo){", "", "\tswitch (SinarioNo){", ""});
    const int scenarios = ListEnds::scenarios(p, ListEnds::PageScenarios);
    for (int s = 0; s < scenarios; ++s) {
        const Sinario &scenario = p.scenario(s);
        const int e = ListEnds::entries(scenario, ListEnds::PageEntries);
        b.add("");
        b.add(u"\tcase " + Decimal{s} + u":");
        b.add("");
        for (int k = 0; k < e; ++k) {
            const QString &henzi = scenario[k].henzi;
            if (henzi == ActionStatements::clockReply())
                b.add(u"\t\tHenzinoNaiyou[" + Decimal{k} + u"] = " + henzi);
            else
                b.add(u"\t\tHenzinoNaiyou[" + Decimal{k} + u"] = '" + scriptText(henzi) + u"';");
        }
        b.add("");
        for (int k = 0; k < e; ++k)
            b.add(u"\t\tHyouzyouNo[" + Decimal{k} + u"] = " + Decimal{scenario[k].gazouBangou} + u";");
        b.add("");
        for (int k = 0; k < e; ++k)
            b.add(u"\t\tNextSinarioNo[" + Decimal{k} + u"] = " + Decimal{scenario[k].nextSinarioNo} + u";");
        b.add("");
        // Mode, operation and code are script statements made by the
        // conversation editor (or typed by the author): written as they are.
        for (int k = 0; k < e; ++k) {
            const QString &mode = scenario[k].actionMode;
            if (mode.isEmpty())
                addEmptyAssignment(b, "strMode", k);
            else
                b.add(u"\t\t" + mode);
        }
        b.add("");
        for (int k = 0; k < e; ++k) {
            const QString &operation = scenario[k].actionOperation;
            if (operation.isEmpty())
                addEmptyAssignment(b, "strAction", k);
            else
                b.add(u"\t\t" + operation);
        }
        b.add("");
        // A clothes change keeps its code for the uniform functions; any
        // other code takes the place of the entry's option line.
        for (int k = 0; k < e; ++k) {
            const SinarioEntry &entry = scenario[k];
            if (entry.actionCode.isEmpty()) {
                addEmptyAssignment(b, "strOption", k);
                continue;
            }
            const int uniform = uniformOf(entry.actionMode, k);
            if (uniform >= 0) {
                run.uniformSlots[uniform] = entry.actionCode;
                addEmptyAssignment(b, "strOption", k);
            } else {
                b.add(u"\t\t" + entry.actionCode);
            }
        }
        b.add(u"\t\tClearHenziData(" + Decimal{e} + u");");
        b.add("");
        b.add("\t\tbreak;");
    }
    b.add({"\t}", "}", ""});
    run.appendSection(QStringLiteral("返事とマスコットのアクションを変更するプログラムを記述中・・・"));
    run.showStatus(QStringLiteral("返事とマスコットのアクションを変更するプログラムを記述完了しました・・・"));
}

void writeUniformFunctions(PageBuilder &run)
{
    LineBuffer &b = run.buffer();
    run.showStatus(QStringLiteral("プログラムを記述中・・着せ替え・・・"));
    run.writeSectionComment(QStringLiteral("マスコットを着替えさせる関数"));

    // Each function throws the pictures away and runs its slot's code,
    // which points the new image objects at the other clothes.
    const int images = ListEnds::imagesByFile(run.project());
    b.begin();
    b.add({"", "UniformNo = 0;"});
    for (int u = 0; u < int(run.uniformSlots.size()); ++u) {
        b.add({"function ChgNowUniform" + QString::number(u) + "(){", "", "\tif(navigator.appVersion.charAt(0)>=3){",
               "\t"});
        addImageObjects(b, images);
        b.add({"\t", "\t\t" + run.uniformSlots[u], "\t", "\t}", "}", ""});
    }
    b.add("");
    run.appendSection(QStringLiteral("話題を変更するプログラムを記述中・・・"));
    run.showStatus(QStringLiteral("マスコットを着替えさせるプログラムを記述完了しました・・・"));
}

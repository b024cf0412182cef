#include "sections.h"

#include "pagebuilder.h"

// A page for testing from one scenario: the greetings are skipped and the
// menu opens on that scenario. It comes after the library and the user
// functions, so its KyounoAisatu replaces the library's; a published page
// never has it.
void writeStartScenario(PageBuilder &run)
{
    const QString n = QString::number(run.startScenario.value_or(0));
    LineBuffer &b = run.buffer();
    b.begin();
    b.add({
        "//ここからテスト：挨拶を飛ばしてシナリオ" + n + "から始めます",
        "function KyounoAisatu(){",
        "\tSinarioNo = " + n + ";",
        "\tNowStoryNo = " + n + ";",
        "\tStopKaiwa(" + n + ");",
        "\tMascotShow();",
        "\tClipMascotImage(2);",
        "}",
        "",
    });
    run.appendSection(QStringLiteral("プログラムを記述中・・・ここからテスト・・・"));
}

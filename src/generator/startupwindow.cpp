/*
 * Writes two page sections: startup dialogs built from the mascot's title lines and home page, and
 * a script block that creates the mascot's image objects and sets each one's source so the images
 * load in advance. Each fills the run's line buffer, appends it as a section and reports
 * completion in the status.
 */
#include "sections.h"

#include "pagebuilder.h"
#include "imagearray.h"
#include "pagetext.h"

#include "project/listends.h"
#include "project/mascotproject.h"

void writeStartupWindow(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    run.writeSectionComment(QStringLiteral("起動時のウインドウ表示"));

    // Lines before the last one are plain message boxes; the last one asks
    // whether to stay, and Cancel leaves for the author's home page.
    const int n = ListEnds::textLines(p.mascotTitle, ListEnds::PageTitles);
    const int c = std::max(n - 1, 0);
    b.begin();
    for (int j = 0; j < c; ++j)
        b.add("alert('" + scriptText(p.mascotTitle[j]) + "');");
    b.add({
        "",
        "if (confirm(\"" + scriptText(p.mascotTitle[c], u'"') + "\")){",
        "",
        "} else {",
        "",
        "\twindow.location.href=\"" + scriptText(p.mascotHp, u'"') + "\";",
        "",
        "}",
    });
    // A trailing blank line is added only when alerts were written.
    if (c > 0)
        b.add("");
    run.appendSection(QStringLiteral("プログラムを記述中・・・起動時のウインドウ表示・・・"));
    run.showStatus(QStringLiteral("起動時ウインドウ表示のプログラムを記述完了しました・・・"));
}

void writeImagePreload(PageBuilder &run)
{
    const MascotProject &p = run.project();
    LineBuffer &b = run.buffer();
    const int k = ListEnds::imagesByFile(p);
    b.begin();
    b.add({
        "",
        "//マスコット画像の設定と事前の読込み",
        "",
        "if(navigator.appVersion.charAt(0)>=3){",
        "",
    });
    addImageObjects(b, k);
    b.add({"", ""});
    for (int i = 0; i < k; ++i) {
        const GazouEntry &image = p.mascotImage[i];
        // Image i is assigned to AnimeImage[i], and its name follows as a script comment.
        b.add("\tAnimeImage[" + QString::number(i) + "].src='" + scriptText(image.gazouSyozai) + "';//"
              + commentText(image.gazouName));
    }
    b.add({"", "}", "", ""});
    run.appendSection(QStringLiteral("マスコット画像ファイル名のプログラムを記述中・・・"));
    run.showStatus(QStringLiteral("マスコット画像ファイル名のプログラムを記述完了しました・・・"));
}

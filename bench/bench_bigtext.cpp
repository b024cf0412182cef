// A big page in the main window: opening a 21 MB page file and handing it to
// the sub window ("サブウインドウへ転送"), beside QPlainTextEdit::setPlainText
// of the same text, which is the floor. Offscreen, windows shown.
#include "windowbench.h"

#include "common/shell.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "editor/frmhide.h"
#include "editor/sourceeditor.h"
#include "project/mascotdocument.h"
#include "project/textlines.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype PageBytes = 21 * 1000 * 1000;

// Lines like those of a generated page, Japanese and ASCII mixed.
QString bigPage()
{
    QString text;
    text.reserve(PageBytes);
    for (int i = 0; text.size() < PageBytes / 1.2; ++i) {
        text += QStringLiteral("\tsyaberunaiyou[%1] = \"こんにちは、くるみです。今日は%1番目のお話をしましょう～\";\r\n"
                               "\tif (HenziHenkou == %1) { MascotAction(%1, 'image%1.gif'); }\r\n").arg(i);
    }
    return text;
}

// Answers every file dialog with one path and every question with No.
class FixedDialogs : public Dialogs
{
public:
    QString path;
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    Answer yesNo(QWidget *, const QString &, const QString &) override { return No; }
    Answer yesNoCancel(QWidget *, const QString &, const QString &) override { return No; }
    void notice(QWidget *, const QString &, const QString &) override {}
    bool inputText(QWidget *, const QString &, const QString &, QString &) override { return false; }
};

// Built once through page() and kept until the program exits, so every benchmark shares the same
// text and file. The members are initialised before the constructor body runs, so work already
// exists when filePath is called.
struct BigPage
{
    BigPage()
    {
        text = bigPage();
        path = work.filePath(QStringLiteral("big.htm"));
        // A fixture that is not there would time nothing worth knowing.
        if (!TextLines::writeAll(path, text))
            qFatal("cannot write the fixture %s", qPrintable(path));
    }
    QTemporaryDir work;
    QString text;
    QString path;
};

BigPage &page()
{
    static BigPage big;
    return big;
}

void BM_SetPlainTextFloor(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.show();
    for (auto _ : state) {
        edit.setPlainText(page().text);
        QApplication::processEvents();
    }
    // QString holds UTF-16, two bytes per character. For example, 17.5 million characters count as
    // 35 MB per iteration.
    state.SetBytesProcessed(state.iterations() * page().text.size() * 2);
}
BENCHMARK(BM_SetPlainTextFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Members are built in declaration order: dialogs and shell before services, and document before
// window. The initializer list depends on that order.
struct Editor
{
    Editor()
        : services(dialogs, shell)
        , window(document, services)
    {
        // From here on, every file dialog the window opens answers with the big page's path.
        dialogs.path = page().path;
        window.show();
        QApplication::processEvents();
    }
    FixedDialogs dialogs;
    XdgShell shell;
    EditorServices services;
    MascotDocument document;
    frmEdit window;
};

void BM_OpenPage(benchmark::State &state)
{
    // The window is built and shown outside the timed loop, so each iteration times only the open
    // and the events it leaves behind.
    Editor editor;
    for (auto _ : state) {
        // The file dialog this asks answers with the fixture path, so each iteration loads the
        // same page again.
        editor.window.openHtmlPage();
        QApplication::processEvents();
    }
    // Fewer than half the fixture's characters in the text box counts as a failed load, so no
    // timing is reported for it.
    if (editor.window.RichTextBox1->document()->characterCount() < page().text.size() / 2)
        state.SkipWithError("the page was not loaded");
}
BENCHMARK(BM_OpenPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TransferToSubWindow(benchmark::State &state)
{
    Editor editor;
    // The page is opened once before the loop, so only the transfer and its events are timed.
    editor.window.openHtmlPage();
    QApplication::processEvents();
    for (auto _ : state) {
        editor.window.transferAll();
        QApplication::processEvents();
    }
    // Judged by the sub window's text box, with the same half-length threshold as BM_OpenPage.
    if (editor.window.subWindow()->RichTextBox1->document()->characterCount() < page().text.size() / 2)
        state.SkipWithError("the page was not transferred");
}
BENCHMARK(BM_TransferToSubWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}

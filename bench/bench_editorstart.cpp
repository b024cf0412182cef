// The editor's start: its main window built and shown, beside a bare Qt
// window with a text box and a status bar. In-process (window only) and as
// whole processes (Kurumi against a bare Qt program), offscreen and on X.
#include "processtime.h"
#include "windowbench.h"

#include "widgets/dialogs.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "common/shell.h"
#include "project/mascotdocument.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The bare program's code: the same window as BM_BareWindow, in its own process.
const char *const BareProgram = "barewindow";

void BM_EditorWindow(benchmark::State &state)
{
    QtDialogs dialogs;
    XdgShell shell;
    for (auto _ : state) {
        EditorServices services(dialogs, shell);
        MascotDocument document;
        frmEdit window(document, services);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorWindow)->Unit(benchmark::kMillisecond);

void BM_BareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.setCentralWidget(new QPlainTextEdit(&window));
        window.statusBar()->showMessage(QStringLiteral("（＾＾"));
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

// Kurumi and the bare program started in turn, so that both meet the same
// load on a shared machine; the counters give each one's median wall time
// and the medians of the run-by-run ratios of wall and of CPU time. The
// platform is the benchmark's argument: offscreen, or the X display the
// benchmark is started on (xcb, skipped without DISPLAY; under Xvfb:
// xvfb-run bench_editorstart).
void BM_ProcessStart(benchmark::State &state, const char *platform)
{
    if (qstrcmp(platform, "xcb") == 0 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X display (DISPLAY is empty)");
        return;
    }
    // The programs inherit the benchmark's environment and its temporary
    // current folder.
    QTemporaryDir work;
    QDir().mkpath(work.filePath("run"));
    QFile::setPermissions(work.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray platformBefore = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(work.filePath("run")));
    qputenv("KURUMI_QUIT_WHEN_SHOWN", "1");
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    const QStringList editorCommand = {folder + QStringLiteral("Kurumi")};
    const QStringList bareCommand = {folder + QString::fromUtf8(BareProgram)};
    std::vector<double> editor, bare, ratios, cpuRatios;
    for (auto _ : state) {
        const bool editorFirst = editor.size() % 2 == 0;
        ProcessTime e;
        if (editorFirst)
            e = runProcess(editorCommand);
        const ProcessTime b = runProcess(bareCommand);
        if (!editorFirst)
            e = runProcess(editorCommand);
        if (!e.ok || !b.ok) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        editor.push_back(e.wallMs);
        bare.push_back(b.wallMs);
        ratios.push_back(e.wallMs / b.wallMs);
        cpuRatios.push_back(b.cpuMs > 0 ? e.cpuMs / b.cpuMs : 0);
    }
    qunsetenv("KURUMI_QUIT_WHEN_SHOWN");
    qputenv("QT_QPA_PLATFORM", platformBefore);
    state.counters["editor_ms"] = median(editor);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
}
BENCHMARK_CAPTURE(BM_ProcessStart, offscreen, "offscreen")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK_CAPTURE(BM_ProcessStart, xcb, "xcb")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}

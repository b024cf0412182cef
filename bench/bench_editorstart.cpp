// The editor's start: its main window built and shown, beside a bare Qt
// window with a text box and a status bar. In-process (window only) and as
// whole processes (Kurumi against a bare Qt program), offscreen.
#include "median.h"
#include "windowbench.h"

#include "widgets/dialogs.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "common/shell.h"
#include "project/mascotdocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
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

// Runs the program once; the wall time in milliseconds, or -1 on failure.
double startOnce(const QString &program, const QString &folder, const QProcessEnvironment &env)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(QCoreApplication::applicationDirPath() + u'/' + program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// Kurumi and the bare program started in turn, so that both meet the same
// load on a shared machine; the counters give each one's median and the
// median of the run-by-run ratios. The platform is the benchmark's
// argument: offscreen, or the X display the benchmark is started on (xcb,
// skipped without DISPLAY; under Xvfb: xvfb-run bench_editorstart).
void BM_ProcessStart(benchmark::State &state, const char *platform)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("run"));
    QFile::setPermissions(work.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (qstrcmp(platform, "xcb") == 0 && env.value("DISPLAY").isEmpty()) {
        state.SkipWithError("no X display (DISPLAY is empty)");
        return;
    }
    env.insert("QT_QPA_PLATFORM", QString::fromLatin1(platform));
    env.insert("XDG_RUNTIME_DIR", work.filePath("run"));
    env.insert("KURUMI_QUIT_WHEN_SHOWN", "1");
    std::vector<double> editor, bare, ratios;
    for (auto _ : state) {
        const bool editorFirst = editor.size() % 2 == 0;
        double e = 0;
        double b = 0;
        if (editorFirst)
            e = startOnce(QStringLiteral("Kurumi"), work.path(), env);
        b = startOnce(QString::fromUtf8(BareProgram), work.path(), env);
        if (!editorFirst)
            e = startOnce(QStringLiteral("Kurumi"), work.path(), env);
        if (e < 0 || b < 0) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        editor.push_back(e);
        bare.push_back(b);
        ratios.push_back(e / b);
    }
    state.counters["editor_ms"] = median(editor);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK_CAPTURE(BM_ProcessStart, offscreen, "offscreen")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK_CAPTURE(BM_ProcessStart, xcb, "xcb")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}

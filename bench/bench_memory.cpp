// The editor's memory with the full project open (100 scenarios of 30
// entries, 32 pictures), four setting windows and the scenario map, against
// a bare Qt window in the same process. Counters, read from
// /proc/self/smaps_rollup: the process's resident and proportional set
// after the bare window (bare_rss_mb) and after the editor (rss_mb, pss_mb;
// anon_mb: its heap and other memory no file backs).
// One iteration: memory only grows within a process, so the program runs
// once per figure (bench_memory, or scripts/bench).
#include "windowbench.h"

#include "common/shell.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "project/mascotdocument.h"
#include "widgets/dialogs.h"
#include "wizard/frmsinariomap.h"
#include "wizard/settingchain.h"

#include <QFile>
#include <QGraphicsScene>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A field of /proc/self/smaps_rollup in megabytes (10^6 bytes), or -1.
double rollupMegabytes(const QByteArray &field)
{
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    }
    return -1;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_EditorMemory(benchmark::State &state)
{
    QTemporaryDir folder;
    // The full project as the other whole-program benchmarks use it.
    QProcess make;
    make.start(QCoreApplication::applicationDirPath() + QStringLiteral("/makefullproject"), {folder.path()});
    if (!make.waitForFinished(60000) || make.exitCode() != 0) {
        state.SkipWithError("makefullproject failed");
        return;
    }
    for (auto _ : state) {
        {
            QMainWindow bare;
            bare.setCentralWidget(new QPlainTextEdit(&bare));
            bare.statusBar()->showMessage(QStringLiteral("（＾＾"));
            bare.show();
            settle();
            state.counters["bare_rss_mb"] = rollupMegabytes("Rss");
        }
        QtDialogs dialogs;
        XdgShell shell;
        EditorServices services(dialogs, shell);
        MascotDocument document;
        frmEdit window(document, services);
        SettingChain chain(document, services);
        addSettingWindows(chain);
        services.openSettingWindow = [&chain](const QString &name) { chain.open(name); };
        window.show();
        window.openMascotPath(folder.filePath(QStringLiteral("full.mct")));
        for (const char *name : {"frmGazou", "frmAisatu", "frmOhanasi", "frmOption", "frmSinarioMap"}) {
            if (!chain.open(QString::fromLatin1(name))) {
                state.SkipWithError("a setting window did not open");
                return;
            }
            settle();
        }
        auto *map = qobject_cast<frmSinarioMap *>(chain.find(QStringLiteral("frmSinarioMap")));
        if (!map || map->scene()->items().isEmpty()) {
            state.SkipWithError("the map shows nothing");
            return;
        }
        settle();
        state.counters["rss_mb"] = rollupMegabytes("Rss");
        state.counters["pss_mb"] = rollupMegabytes("Pss");
        state.counters["anon_mb"] = rollupMegabytes("Anonymous");
    }
}
BENCHMARK(BM_EditorMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}

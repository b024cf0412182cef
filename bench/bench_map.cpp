// The scenario map: Graphviz's layout of the sample and of a full project
// (100 scenarios of 30 entries), and the map window drawing it.
#include "fullproject.h"

#include "common/shell.h"
#include "editor/editorservices.h"
#include "map/scenariomap.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"
#include "widgets/dialogs.h"
#include "wizard/frmsinariomap.h"
#include "wizard/settingchain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace {

// 0: the sample; 1: a full project whose entries all lead on to the next
// scenario; 2: the same with every entry of a scenario leading elsewhere.
void fillProject(MascotProject &p, int kind)
{
    if (kind == 0) {
        loadSampleProject(p, QDate(2004, 12, 20));
        return;
    }
    FullProject::fill(p);
    if (kind == 2) {
        for (int n = 0; n < 100; ++n) {
            for (int k = 0; k < 30; ++k)
                p.entry(n, k).nextSinarioNo = qint16((n * 7 + k) % 100);
        }
    }
}

const char *kindName(int kind)
{
    return kind == 0 ? "sample" : kind == 1 ? "full project, a chain" : "full project, 30 targets each";
}

// Builds the map from the project and lays it out.
void BM_MapLayout(benchmark::State &state)
{
    MascotProject project;
    fillProject(project, int(state.range(0)));
    for (auto _ : state) {
        ScenarioMap map = ScenarioMap::fromProject(project);
        if (!map.layout())
            state.SkipWithError("layout failed");
        benchmark::DoNotOptimize(map.bounds);
    }
    state.SetLabel(kindName(int(state.range(0))));
}
BENCHMARK(BM_MapLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// An edit that sends one arrow elsewhere, back and forth: the map of the
// project before it stands for the map the window shows.
void toggleEdit(MascotProject &p, bool there)
{
    p.entry(5, 1).nextSinarioNo = qint16(there ? 2 : 8);
}

// The layout after an edit: the boxes stay, the changed arrows are routed.
void BM_MapRelayout(benchmark::State &state)
{
    MascotProject project;
    fillProject(project, int(state.range(0)));
    ScenarioMap shown = ScenarioMap::fromProject(project);
    if (!shown.layout())
        state.SkipWithError("layout failed");
    bool there = false;
    for (auto _ : state) {
        toggleEdit(project, there = !there);
        ScenarioMap map = ScenarioMap::fromProject(project);
        if (!map.layout(nullptr, &shown))
            state.SkipWithError("layout failed");
        benchmark::DoNotOptimize(map.bounds);
    }
    state.SetLabel(kindName(int(state.range(0))));
}
BENCHMARK(BM_MapRelayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The window's whole answer to an edit: layout, scene, and the scene
// painted at the window's size.
void BM_MapWindowRedraw(benchmark::State &state)
{
    QtDialogs dialogs;
    XdgShell shell;
    EditorServices services(dialogs, shell);
    MascotDocument document;
    fillProject(document.project(), int(state.range(0)));
    document.project().defaultsLoaded = true;
    SettingChain chain(document, services);
    frmSinarioMap window(document, services, chain);
    QImage image(1000, 640, QImage::Format_ARGB32_Premultiplied);
    bool there = false;
    for (auto _ : state) {
        toggleEdit(document.project(), there = !there);
        window.rebuild();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        window.scene()->render(&painter);
    }
    state.SetLabel(kindName(int(state.range(0))));
}
BENCHMARK(BM_MapWindowRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

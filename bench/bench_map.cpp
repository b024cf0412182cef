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

void fillProject(MascotProject &p, bool full)
{
    if (full)
        FullProject::fill(p);
    else
        loadSampleProject(p, QDate(2004, 12, 20));
}

// Builds the map from the project and lays it out.
void BM_MapLayout(benchmark::State &state)
{
    MascotProject project;
    fillProject(project, state.range(0) != 0);
    for (auto _ : state) {
        ScenarioMap map = ScenarioMap::fromProject(project);
        if (!map.layout())
            state.SkipWithError("layout failed");
        benchmark::DoNotOptimize(map.bounds);
    }
    state.SetLabel(state.range(0) ? "full project" : "sample");
}
BENCHMARK(BM_MapLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's whole answer to an edit: layout, scene, and the scene
// painted at the window's size.
void BM_MapWindowRedraw(benchmark::State &state)
{
    QtDialogs dialogs;
    XdgShell shell;
    EditorServices services(dialogs, shell);
    MascotDocument document;
    fillProject(document.project(), state.range(0) != 0);
    document.project().defaultsLoaded = true;
    SettingChain chain(document, services);
    frmSinarioMap window(document, services, chain);
    QImage image(1000, 640, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.rebuild();
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        window.scene()->render(&painter);
    }
    state.SetLabel(state.range(0) ? "full project" : "sample");
}
BENCHMARK(BM_MapWindowRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

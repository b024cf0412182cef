// Undo in the setting windows: recording a step (the parts a write names,
// kept before and after it) and undoing and redoing 1,000 steps, on the
// sample.
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "wizard/settingsteps.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QUndoStack>

namespace {

constexpr int Steps = 1000;

struct Recorded
{
    MascotDocument document;
    QUndoStack stack;
    SettingSteps steps{document, stack};

    Recorded()
    {
        document.loadSample(QDate(2004, 12, 20));
        stack.setUndoLimit(0);
    }
    // One step per write, each in a box of its own.
    void record(int count)
    {
        for (int i = 0; i < count; ++i) {
            steps.record(nullptr, {ProjectChange::entry(i % 100, i / 100)},
                         [&](MascotProject &p) { p.entry(i % 100, i / 100).toi = QString::number(i); });
            steps.flush();
        }
    }
};

void BM_RecordAStep(benchmark::State &state)
{
    Recorded r;
    int i = 0;
    for (auto _ : state) {
        r.steps.record(nullptr, {ProjectChange::field(QStringLiteral("mascotName"))},
                       [&](MascotProject &p) { p.mascotName = QString::number(i++); });
        r.steps.flush();
    }
}
BENCHMARK(BM_RecordAStep)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoThousandSteps(benchmark::State &state)
{
    Recorded r;
    r.record(Steps);
    for (auto _ : state) {
        for (int i = 0; i < Steps; ++i)
            r.steps.undo();
        for (int i = 0; i < Steps; ++i)
            r.steps.redo();
    }
    if (r.stack.index() != Steps)
        state.SkipWithError("not every step was redone");
    state.SetLabel("1,000 undone, then 1,000 redone");
}
BENCHMARK(BM_UndoAndRedoThousandSteps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

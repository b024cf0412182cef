#include "fullproject.h"

#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One full project written once into a temporary folder; each benchmark
// works on that file or on its bytes.
struct Fixture
{
    Fixture()
    {
        FullProject::fill(project);
        path = dir.filePath(QStringLiteral("full.mct"));
        // A fixture that is not there would time nothing worth knowing.
        if (!writeMascotFile(project, path))
            qFatal("cannot write the fixture %s", qPrintable(path));
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    QTemporaryDir dir;
    MascotProject project;
    QString path;
    QByteArray bytes;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_AssembleLines(benchmark::State &state)
{
    const Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(mascotFileLines(f.project));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_AssembleLines)->Unit(benchmark::kMillisecond);

void BM_WriteMascotFile(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("written.mct"));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeMascotFile(f.project, path));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_WriteMascotFile)->Unit(benchmark::kMillisecond);

void BM_ReadMascotFile(benchmark::State &state)
{
    const Fixture &f = fixture();
    MascotProject project;
    for (auto _ : state) {
        project.clearMascotLists();
        benchmark::DoNotOptimize(MascotFileReader().readMascotFile(project, f.path));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_ReadMascotFile)->Unit(benchmark::kMillisecond);

// The floors: the same bytes saved the same safe way, and merely copied.
bool saveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void BM_SaveSameBytes(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("bytes.mct"));
    for (auto _ : state)
        benchmark::DoNotOptimize(saveBytes(path, f.bytes));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_SaveSameBytes)->Unit(benchmark::kMillisecond);

// The goal as one figure: reading the file (as the editor and kurumi-cli
// open one) and a safe save of its bytes, in turn, so that both meet the
// same load on a shared machine. "ratio" is the median of read / save over
// the pairs; the goal is 1.5 at most.
void BM_ReadAgainstSafeSave(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("bytes.mct"));
    MascotDocument document;
    std::vector<double> reads, saves, ratios;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        if (!document.open(f.path))
            state.SkipWithError("the file could not be read");
        const double read = double(clock.nsecsElapsed());
        clock.start();
        if (!saveBytes(path, f.bytes))
            state.SkipWithError("the bytes could not be saved");
        const double save = double(clock.nsecsElapsed());
        reads.push_back(read);
        saves.push_back(save);
        ratios.push_back(read / save);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["read_ms"] = median(reads) / 1e6;
    state.counters["save_ms"] = median(saves) / 1e6;
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_ReadAgainstSafeSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(25);

void BM_CopySameBytes(benchmark::State &state)
{
    const Fixture &f = fixture();
    std::vector<char> target(size_t(f.bytes.size()));
    for (auto _ : state) {
        std::memcpy(target.data(), f.bytes.constData(), target.size());
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

} // namespace

// Every number place of a mascot file holding a long run of digits and then
// a letter: reading must stay linear in the length of the run.
void BM_ReadLongNumbers(benchmark::State &state)
{
    const QString digits = QString(int(state.range(0)), u'7') + u'x';
    const QStringList lines = {
        QStringLiteral("mascotBgmCount=") + digits,
        QStringLiteral("[mascotDictionary,SinarioNo=") + digits + u']',
        QStringLiteral("List[") + digits + QStringLiteral("]=q##"),
        QStringLiteral("mascotAisatu[0]=a##b@@c%%") + digits + QStringLiteral("$$"),
        QStringLiteral("Option-intCmbMenuFontSize=") + digits,
    };
    MascotProject project;
    for (auto _ : state) {
        MascotFileReader reader;
        reader.readLines(project, lines);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * qint64(lines.size()));
}
BENCHMARK(BM_ReadLongNumbers)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

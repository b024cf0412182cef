#include "generator/generationhost.h"
#include "generator/generationrun.h"
#include "project/mascotproject.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int Lines = 20000;

QString sampleLine(int i)
{
    return QStringLiteral("\t\tHenzinoNaiyou[%1] = 'そうですね～、じゃあ、こんな感じです・・・';").arg(i % 30);
}

// appendSection over 20,000 lines: the buffer joined into the source text.
void BM_AppendSection(benchmark::State &state)
{
    MascotProject project;
    PlainGenerationHost host;
    GenerationRun run(project, host, {});
    run.buffer().begin();
    for (int i = 0; i < Lines; ++i)
        run.buffer().add(sampleLine(i));
    qint64 bytes = 0;
    for (auto _ : state) {
        host.source.clear();
        run.appendSection(QStringLiteral("s"), run.buffer().last());
        bytes = host.source.size() * 2;
        benchmark::DoNotOptimize(host.source.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AppendSection);

// The floor: copying the same number of bytes.
void BM_CopySameBytes(benchmark::State &state)
{
    QString text;
    for (int i = 0; i < Lines; ++i)
        text.append(sampleLine(i)).append(u"\r\n");
    const qsizetype bytes = text.size() * 2;
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), text.constData(), bytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CopySameBytes);

} // namespace

BENCHMARK_MAIN();

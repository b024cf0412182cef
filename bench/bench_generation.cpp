#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
#include "fullproject.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstring>
#include <map>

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
    PlainPageSink host;
    PageBuilder run(project, host, {});
    run.buffer().begin();
    for (int i = 0; i < Lines; ++i)
        run.buffer().add(sampleLine(i));
    qint64 bytes = 0;
    for (auto _ : state) {
        host.source.clear();
        run.appendSection(QStringLiteral("s"));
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

// ---- a full project, from project to finished page text ---------------------

// The full project of the mascot-file benchmark; "replyLetters" sets how
// much page text it gives.
void buildFullProject(MascotProject &p, int scenarios, int replyLetters)
{
    p.reset();
    FullProject::fill(p, scenarios, 30, replyLetters);
}

struct FullProjectRun
{
    QTemporaryDir dir;
    MascotProject project;
    PlainPageSink host;
    std::unique_ptr<PageBuilder> run;

    FullProjectRun()
    {
        run = std::make_unique<PageBuilder>(project, host,
                                              PageFolders {dir.path(), dir.filePath("AddProgram.txt")});
    }
    qint64 generate()
    {
        run->build();
        return host.source.size() * 2;
    }
};

// 1x is the full project: 100 scenarios of 30 entries with 200-letter
// replies, as much as a mascot file holds. Larger sizes keep every scenario
// and entry and lengthen the replies, chosen so that the page text grows by
// the factor; every size is a project a mascot file can hold.
struct ProjectSize
{
    int scenarios;
    int replyLetters;
};

ProjectSize sizeFor(int factor)
{
    static std::map<int, ProjectSize> sizes;
    if (auto it = sizes.find(factor); it != sizes.end())
        return it->second;
    ProjectSize size {100, 200};
    if (factor > 1) {
        FullProjectRun probe;
        // The page grows linearly with the reply length: two probes fix the line.
        buildFullProject(probe.project, 100, 200);
        const qint64 at200 = probe.generate();
        buildFullProject(probe.project, 100, 400);
        const qint64 at400 = probe.generate();
        size.replyLetters = int(200 + (at200 * factor - at200) * 200 / (at400 - at200));
    }
    sizes[factor] = size;
    return size;
}

void BM_GenerateFullProject(benchmark::State &state)
{
    const ProjectSize size = sizeFor(int(state.range(0)));
    FullProjectRun full;
    buildFullProject(full.project, size.scenarios, size.replyLetters);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = full.generate();
        benchmark::DoNotOptimize(full.host.source.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_bytes"] = double(bytes);
    state.counters["scenarios"] = size.scenarios;
    state.counters["reply_letters"] = size.replyLetters;
}
BENCHMARK(BM_GenerateFullProject)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Where the time goes. A build writes nothing: it reads the sizes of the
// pictures it lists and builds the page text in memory. Against a folder
// that does not exist the same build finds no picture to measure...
void BM_GenerateFullProjectWithoutWorkFiles(benchmark::State &state)
{
    MascotProject project;
    PlainPageSink host;
    PageBuilder run(project, host, PageFolders {"/nonexistent", QString()});
    buildFullProject(project, 100, 200);
    for (auto _ : state) {
        run.build();
        benchmark::DoNotOptimize(host.source.data());
    }
    state.SetBytesProcessed(state.iterations() * host.source.size() * 2);
}
BENCHMARK(BM_GenerateFullProjectWithoutWorkFiles)->Unit(benchmark::kMillisecond);

// ...and this is the one write of the finished 1x page that kurumi-cli
// generate adds (encoded to CP932 and saved safely, with a sync to disk).
void BM_WriteFullProjectPage(benchmark::State &state)
{
    FullProjectRun full;
    buildFullProject(full.project, 100, 200);
    full.generate();
    const QString path = full.dir.filePath("page.htm");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLines::writeText(path, full.host.source));
    state.SetBytesProcessed(state.iterations() * full.host.source.size() * 2);
}
BENCHMARK(BM_WriteFullProjectPage)->Unit(benchmark::kMillisecond);

// The floor for the full project: copying as many bytes as its page holds.
void BM_CopyFullProjectBytes(benchmark::State &state)
{
    const ProjectSize size = sizeFor(int(state.range(0)));
    FullProjectRun full;
    buildFullProject(full.project, size.scenarios, size.replyLetters);
    const qint64 bytes = full.generate();
    const QString &text = full.host.source;
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), text.constData(), bytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["page_bytes"] = double(bytes);
}
BENCHMARK(BM_CopyFullProjectBytes)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

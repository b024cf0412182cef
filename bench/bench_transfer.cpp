// Upload and download of a 50 MB file to a local FTP server (pyftpdlib on
// 127.0.0.1). The goal compares like with like: one transfer through the
// transfer component in a process of its own (transferonce) against the
// curl command line doing the same transfer, both timed as whole processes
// from start to exit, their CPU time from the kernel's accounting of each
// finished process. The two run in turn, so that both meet the same load on
// a shared machine; the counters give the medians of the pair-by-pair
// ratios. BM_Inet* time the component inside this process, for its own
// throughput only.
#include "../tests/transfer/servers.h"

#include "transfer/inet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "coremain.h"
#include "processtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>


namespace {

constexpr qint64 FileSize = 50 * 1000 * 1000;

struct Setup
{
    TestServers::FtpServer server {TestServers::FtpOptions {}, false};
    QTemporaryDir local;
    QString source = local.filePath(QStringLiteral("upload.bin"));
    QString target = local.filePath(QStringLiteral("download.bin"));

    Setup()
    {
        QFile file(source);
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray block(1000 * 1000, '\0');
            for (qsizetype i = 0; i < block.size(); ++i)
                block[i] = char(i * 31 + 7);
            for (qint64 written = 0; written < FileSize; written += block.size())
                file.write(block);
        }
        QFile::copy(source, server.root() + QStringLiteral("/remote.bin"));
    }

    static Setup &get()
    {
        static Setup setup;
        return setup;
    }
};

void runInet(benchmark::State &state, const QString &command)
{
    Setup &s = Setup::get();
    Inet inet;
    inet.setURL(s.server.url());
    for (auto _ : state) {
        if (!inet.Execute(command) || !TestServers::waitIdle(inet, 120000) || !inet.lastError().isEmpty()) {
            state.SkipWithError("transfer failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
}

QString remote(const QString &name)
{
    return QStringLiteral("ftp://") + Setup::get().server.host() + u'/' + name;
}

void BM_InetUpload(benchmark::State &state)
{
    runInet(state, QStringLiteral("PUT ") + Setup::get().source + QStringLiteral(" upload.bin"));
}

void BM_InetDownload(benchmark::State &state)
{
    runInet(state, QStringLiteral("GET remote.bin ") + Setup::get().target);
}

BENCHMARK(BM_InetUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_InetDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// ---- whole processes ---------------------------------------------------------


// The component's process and curl's, in turn (the order swapped every
// pair), each doing the same transfer.
void compareProcesses(benchmark::State &state, const QStringList &kurumi, const QStringList &curl)
{
    std::vector<double> kurumiWall, curlWall, wallRatios, cpuRatios;
    int pair = 0;
    for (auto _ : state) {
        ProcessTime k;
        ProcessTime c;
        if (pair++ % 2 == 0) {
            k = runProcess(kurumi);
            c = runProcess(curl);
        } else {
            c = runProcess(curl);
            k = runProcess(kurumi);
        }
        if (!k.ok || !c.ok) {
            state.SkipWithError(k.ok ? "curl failed" : "transferonce failed");
            return;
        }
        kurumiWall.push_back(k.wallMs);
        curlWall.push_back(c.wallMs);
        wallRatios.push_back(k.wallMs / c.wallMs);
        cpuRatios.push_back(c.cpuMs > 0 ? k.cpuMs / c.cpuMs : 0);
    }
    state.SetBytesProcessed(state.iterations() * FileSize * 2);
    state.counters["kurumi_ms"] = median(kurumiWall);
    state.counters["curl_ms"] = median(curlWall);
    state.counters["wall_ratio"] = median(wallRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
}

QStringList curlCommand(const QStringList &arguments)
{
    return QStringList {QStringLiteral("curl"), QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-u"),
                        TestServers::Account + u':' + TestServers::Password}
        + arguments;
}

QStringList transferOnce(const QString &command)
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/transferonce"), Setup::get().server.url(),
            command};
}

void BM_UploadAgainstCurl(benchmark::State &state)
{
    const Setup &s = Setup::get();
    compareProcesses(state, transferOnce(QStringLiteral("PUT ") + s.source + QStringLiteral(" upload.bin")),
                     curlCommand({QStringLiteral("-T"), s.source, remote(QStringLiteral("upload-curl.bin"))}));
}

void BM_DownloadAgainstCurl(benchmark::State &state)
{
    const Setup &s = Setup::get();
    compareProcesses(state, transferOnce(QStringLiteral("GET remote.bin ") + s.target),
                     curlCommand({QStringLiteral("-o"), s.target, remote(QStringLiteral("remote.bin"))}));
}

BENCHMARK(BM_UploadAgainstCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);
BENCHMARK(BM_DownloadAgainstCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    return runCoreBenchmarks(argc, argv);
}

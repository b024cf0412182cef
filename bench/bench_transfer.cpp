// Upload and download of a 20 MB file to a local FTP server (pyftpdlib on
// 127.0.0.1), by the transfer component and by the curl command line doing
// the same transfer.
#include "../tests/transfer/servers.h"

#include "transfer/inet.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "coremain.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 FileSize = 20 * 1000 * 1000;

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

void runCurl(benchmark::State &state, const QStringList &arguments)
{
    Setup &s = Setup::get();
    const QStringList common {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-u"),
                              TestServers::Account + u':' + TestServers::Password};
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), common + arguments);
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
    Q_UNUSED(s);
}

QString remote(const QString &name)
{
    return QStringLiteral("ftp://") + Setup::get().server.host() + u'/' + name;
}

void BM_InetUpload(benchmark::State &state)
{
    runInet(state, QStringLiteral("PUT ") + Setup::get().source + QStringLiteral(" upload.bin"));
}

void BM_CurlUpload(benchmark::State &state)
{
    runCurl(state, {QStringLiteral("-T"), Setup::get().source, remote(QStringLiteral("upload-curl.bin"))});
}

void BM_InetDownload(benchmark::State &state)
{
    runInet(state, QStringLiteral("GET remote.bin ") + Setup::get().target);
}

void BM_CurlDownload(benchmark::State &state)
{
    runCurl(state, {QStringLiteral("-o"), Setup::get().target, remote(QStringLiteral("remote.bin"))});
}

BENCHMARK(BM_InetUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_CurlUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_InetDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return runCoreBenchmarks(argc, argv);
}

// Publishing the full project (a page of 100 scenarios and its 30 pictures)
// to a local sshd (SFTP) and vsftpd (FTPS, implicit TLS): kurumi-cli
// publish as a whole process, beside one curl process and one sftp process
// uploading the same files into the emptied folder, and a publish with
// nothing changed.
#include "../tests/transfer/secureservers.h"

#include "fullproject.h"

#include "generator/requiredfiles.h"
#include "project/mascotfile.h"

#include <QDirIterator>
#include <QProcessEnvironment>

#include "coremain.h"

#include <benchmark/benchmark.h>

namespace {

// Shared fixture, built once through get(): it starts both servers, writes the full project and a
// picture for each file the project requires, generates the page into built and lists its files.
// ready becomes true only after every step succeeds, ending with a dry-run publish, and each
// benchmark checks it before timing anything.
struct Setup
{
    TestServers::SshServer ssh;
    TestServers::FtpsServer ftps;
    QTemporaryDir project;
    // The path lies inside project, which is declared above, so project is already set up when
    // this initialiser runs.
    QString mascot = project.filePath(QStringLiteral("full.mct"));
    QTemporaryDir built;
    QStringList files; // of the built page folder: the same files publish sends
    // Each early return in the constructor leaves this false, so timed() skips the run instead of
    // timing an incomplete setup.
    bool ready = false;

    Setup()
    {
        MascotProject p;
        FullProject::fill(p);
        // A server that failed to start, or a project file that could not be written, ends setup
        // here.
        if (!ssh.ready() || !ftps.ready() || !writeMascotFile(p, mascot))
            return;
        // Each required file name gets a copy of the same sample picture.
        const QByteArray picture = TestServers::readFile(QStringLiteral(KURUMI_SAMPLE_ASSETS "/mascot_fudan.jpg"));
        for (const QString &name : requiredFileNames(p)) {
            QFile file(project.filePath(name));
            // A file that cannot be opened, or a short write, ends setup with ready still false.
            if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size())
                return;
        }
        if (run(QStringLiteral(KURUMI_CLI_PATH), {QStringLiteral("generate"), mascot, QStringLiteral("-o"), built.path()}) != 0)
            return;
        // QDir::Files keeps only the regular files at the top of the built folder, not its
        // subfolders.
        QDirIterator it(built.path(), QDir::Files);
        while (it.hasNext())
            files.append(QFileInfo(it.next()).fileName());
        // Sorted so that curl's list and sftp's batch name the files in the same order on every
        // run.
        files.sort();
        // The SFTP server's key goes on file once, as an author's first publish does.
        ready = run(QStringLiteral(KURUMI_CLI_PATH), {QStringLiteral("publish"), mascot, ssh.url(),
                                                      QStringLiteral("--accept-new-host-key"), QStringLiteral("--dry-run")})
                == 0;
    }

    // Runs a program to its end and returns its exit code, or -1 if it runs past 300000 ms (five
    // minutes) or does not exit normally. HOME is set to the SSH server's home, so each tool finds
    // the same key and known hosts there, along with the CA file and password variables. Standard
    // output is discarded, and standard error is printed only on a nonzero exit.
    int run(const QString &program, const QStringList &arguments, const QByteArray &input = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), ssh.home());
        env.insert(QStringLiteral("KURUMI_CA_FILE"), ftps.caFile());
        env.insert(QStringLiteral("KURUMI_PASSWORD"), QStringLiteral("guest"));
        process.setProcessEnvironment(env);
        // curl's -T list and sftp's put lines give bare file names, which resolve against this
        // folder.
        process.setWorkingDirectory(built.path());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        // The input is written and then the channel closed, so sftp reading its batch from stdin
        // sees the end of it; with empty input the child just gets end of input.
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        if (process.exitCode() != 0)
            qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return process.exitCode();
    }

    // Removes only the files, hidden ones included, directly inside the folder; subfolders stay,
    // and a failed remove is ignored.
    static void empty(const QString &folder)
    {
        QDir dir(folder);
        for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(entry.filePath());
    }

    // A function-local static: built on first use and shared by every benchmark, so the servers
    // and the page are set up once per run.
    static Setup &get()
    {
        static Setup setup;
        return setup;
    }
};

enum Server { Sftp, Ftps };

QString urlOf(const Setup &s, Server server)
{
    return server == Sftp ? s.ssh.url() : s.ftps.url();
}

// The folder the server writes uploads into. Because the server is local, it is emptied through
// the local file system and also serves as sftp's cd target.
QString siteOf(const Setup &s, Server server)
{
    return server == Sftp ? s.ssh.site() : s.ftps.site();
}

// Each run starts from an empty folder (emptied outside the timing).
template<typename Upload>
void timed(benchmark::State &state, Server server, bool emptyFirst, Upload upload)
{
    Setup &s = Setup::get();
    if (!s.ready) {
        state.SkipWithError("servers or project not ready");
        return;
    }
    // With emptyFirst false the previous upload stays in place, which the unchanged-publish
    // benchmark relies on.
    for (auto _ : state) {
        if (emptyFirst) {
            state.PauseTiming();
            Setup::empty(siteOf(s, server));
            state.ResumeTiming();
        }
        // Both a nonzero exit and run's -1 stop the benchmark, rather than timing a failed upload.
        if (upload(s) != 0) {
            state.SkipWithError("upload failed");
            return;
        }
    }
}

void BM_Publish(benchmark::State &state, Server server)
{
    // The folder is emptied before each iteration, so every publish sends every file.
    timed(state, server, true, [server](Setup &s) {
        return s.run(QStringLiteral(KURUMI_CLI_PATH), {QStringLiteral("publish"), s.mascot, urlOf(s, server)});
    });
}

// One untimed publish fills the folder first; after that, each timed publish finds the site
// matching the project. Its result is not checked.
void BM_PublishUnchanged(benchmark::State &state, Server server)
{
    Setup &s = Setup::get();
    if (s.ready)
        s.run(QStringLiteral(KURUMI_CLI_PATH), {QStringLiteral("publish"), s.mascot, urlOf(s, server)});
    timed(state, server, false, [server](Setup &s) {
        return s.run(QStringLiteral(KURUMI_CLI_PATH), {QStringLiteral("publish"), s.mascot, urlOf(s, server)});
    });
}

// One curl process sends every file over one connection.
void BM_Curl(benchmark::State &state, Server server)
{
    timed(state, server, true, [server](Setup &s) {
        // curl expands the braces into one upload per name, e.g. {a.htm,b.jpg}, and the URL's
        // trailing '/' makes it append each file's name.
        QStringList arguments {QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-T"),
                               u'{' + s.files.join(u',') + u'}'};
        // SFTP logs in with the key kept under the server's home and an empty password; FTPS
        // checks the server against the CA file and logs in as anonymous.
        if (server == Sftp)
            arguments << QStringLiteral("--key") << s.ssh.home() + QStringLiteral("/.ssh/id_ed25519")
                      << QStringLiteral("-u") << TestServers::SshServer::user() + u':';
        else
            arguments << QStringLiteral("--cacert") << s.ftps.caFile() << QStringLiteral("-u")
                      << QStringLiteral("anonymous:guest");
        // The user is dropped from the URL because -u already supplies it.
        return s.run(QStringLiteral("curl"), arguments << urlOf(s, server).replace(QStringLiteral("anonymous@"), QString()) + u'/');
    });
}

// OpenSSH's sftp with a batch of puts.
void BM_SftpBatch(benchmark::State &state)
{
    // -b - reads the batch from stdin. BatchMode blocks prompts, and StrictHostKeyChecking with
    // the server's known-hosts file accepts only a key already on file.
    timed(state, Sftp, true, [](Setup &s) {
        QByteArray batch = "cd " + s.ssh.site().toUtf8() + '\n';
        for (const QString &name : std::as_const(s.files))
            batch += "put \"" + name.toUtf8() + "\"\n";
        return s.run(QStringLiteral("sftp"),
                     {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-"), QStringLiteral("-P"),
                      QString::number(s.ssh.port()), QStringLiteral("-i"), s.ssh.home() + QStringLiteral("/.ssh/id_ed25519"),
                      QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=") + s.ssh.knownHosts(), QStringLiteral("-o"),
                      QStringLiteral("StrictHostKeyChecking=yes"), QStringLiteral("-o"), QStringLiteral("BatchMode=yes"),
                      TestServers::SshServer::user() + QStringLiteral("@127.0.0.1")},
                     batch);
    });
}

// Real time, since the work runs in child processes that this process's CPU time would not count.
// Each unchanged-publish benchmark is registered after the full publish for the same server.
BENCHMARK_CAPTURE(BM_Publish, sftp, Sftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_Curl, sftp, Sftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_SftpBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_PublishUnchanged, sftp, Sftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_Publish, ftps, Ftps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_Curl, ftps, Ftps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(BM_PublishUnchanged, ftps, Ftps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

// QProcess needs the QCoreApplication that runCoreBenchmarks creates.
int main(int argc, char **argv)
{
    return runCoreBenchmarks(argc, argv);
}

#include "watch.h"

#include "clifiles.h"
#include "commands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Ctrl+C reaches the event loop through a socket pair: a signal handler may
// only write a byte.
int interruptPipe[2] = {-1, -1};

void onInterrupt(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(interruptPipe[0], &byte, 1);
}

// What the inputs look like: a build runs only when this changes, so the
// build's own writes into a watched folder start no other build.
QStringList stateOf(const QStringList &inputs)
{
    QStringList state;
    for (const QString &input : inputs) {
        const QFileInfo info(input);
        state.append(info.exists() ? QStringLiteral("%1 %2 %3").arg(input).arg(info.size()).arg(
                                         info.lastModified().toMSecsSinceEpoch())
                                   : input);
    }
    return state;
}

void say(const QString &line)
{
    // A lost line costs nothing: the pages are what the watch is for.
    (void)writeStandardOutput(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss  ")).toUtf8()
                            + line.toUtf8() + '\n',
                        nullptr);
}

} // namespace

int watchGenerate(const WatchedBuild &build)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, interruptPipe) != 0)
        return fail(QStringLiteral("generate: cannot watch: ") + QString::fromLocal8Bit(std::strerror(errno)));
    QSocketNotifier interrupted(interruptPipe[1], QSocketNotifier::Read);
    QObject::connect(&interrupted, &QSocketNotifier::activated, qApp, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    QFileSystemWatcher watcher;
    QTimer settle;
    settle.setSingleShot(true);
    settle.setInterval(200);

    QStringList lastInputs;
    QStringList lastState;
    const auto runBuild = [&] {
        QElapsedTimer clock;
        clock.start();
        int findings = 0;
        QStringList inputs;
        const int code = build(findings, inputs);
        lastInputs = inputs;
        lastState = stateOf(inputs);
        const qint64 took = clock.elapsed();
        // Files are watched again after every build: one replaced by rename
        // is a new file, and a required file may have come or gone. Their
        // folders catch files that appear.
        if (!watcher.files().isEmpty())
            watcher.removePaths(watcher.files());
        if (!watcher.directories().isEmpty())
            watcher.removePaths(watcher.directories());
        QStringList paths;
        for (const QString &input : std::as_const(inputs)) {
            const QFileInfo info(input);
            if (info.exists())
                paths.append(info.absoluteFilePath());
            if (!paths.contains(info.absolutePath()))
                paths.append(info.absolutePath());
        }
        if (!paths.isEmpty())
            watcher.addPaths(paths);
        // A change between the build and the new watches has no event of
        // its own.
        if (stateOf(lastInputs) != lastState)
            settle.start();
        if (code == 0)
            say(QStringLiteral("built in %1 ms, %2 check finding(s)").arg(took).arg(findings));
        else
            say(QStringLiteral("build failed (see above); the last good page stays"));
    };
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &settle, qOverload<>(&QTimer::start));
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &settle, qOverload<>(&QTimer::start));
    QObject::connect(&settle, &QTimer::timeout, [&] {
        if (stateOf(lastInputs) != lastState)
            runBuild();
    });

    runBuild();
    say(QStringLiteral("watching; Ctrl+C ends"));
    QCoreApplication::exec();
    say(QStringLiteral("stopped"));
    ::close(interruptPipe[0]);
    ::close(interruptPipe[1]);
    return 0;
}

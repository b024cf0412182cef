#pragma once

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// Whole processes timed from the benchmark: wall time, and the CPU time the
// kernel counted for the finished process (the figure that other work on a
// shared machine moves least).

// The middle of the runs: a figure that a few runs slowed by other work on
// a shared machine do not move.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct ProcessTime
{
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;  // user + system of the finished process
};

inline ProcessTime runProcess(const QStringList &arguments)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return {};
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark that needs Qt's event loop (timers, processes,
// socket notifiers) but no window.
inline int runCoreBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The main() of the editor benchmarks: Google Benchmark's run inside an
// offscreen QApplication, so widgets can be built without a display.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

inline int runAppBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

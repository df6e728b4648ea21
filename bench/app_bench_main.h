// The main() of the editor benchmarks: Google Benchmark's run inside an
// offscreen QApplication, so widgets can be built without a display; and
// the place of the files they write.
#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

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

// The path of a file `name` in a temporary folder of this run: made at the
// first call, removed with everything in it when the program ends.
inline QString benchFilePath(const QString& name)
{
    static const QTemporaryDir dir;
    return dir.filePath(name);
}

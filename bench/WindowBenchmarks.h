#pragma once

// The main() of a benchmark program that builds windows: they draw
// offscreen, and their settings, recovery files and the spell check's words
// go to a folder of the run's own, never the user's.

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace maplewick::bench {

// Runs the benchmarks named on the command line; aBeforeExit runs while the
// application still exists (to close windows a benchmark kept).
inline int RunWindowBenchmarks(int argc, char **argv, const std::function<void()> &aBeforeExit = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aBeforeExit)
        aBeforeExit();
    return 0;
}

} // namespace maplewick::bench

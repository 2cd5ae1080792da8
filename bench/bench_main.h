#pragma once

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtGlobal>
#include <cstdio>
#include <functional>
#include <type_traits>

#include <benchmark/benchmark.h>

#include "bench_memory.h"

namespace BenchMain {

// What a program sets up before its first benchmark and lets go of before the application
// object goes (sandboxes, screens).
struct Hooks {
    std::function<void()> before;
    std::function<void()> after;
};

// A benchmark program's main: its benchmarks inside an application of type App, with Qt's
// standard paths in test mode. Programs that draw (App is not QCoreApplication) use the
// offscreen platform unless QT_QPA_PLATFORM names another.
template <typename App>
int run(int argc, char** argv, const Hooks& hooks = {}) {
    QStandardPaths::setTestModeEnabled(true);
    if constexpr (!std::is_same_v<App, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (hooks.before) {
        hooks.before();
    }
    benchmark::RunSpecifiedBenchmarks();
    if (hooks.after) {
        hooks.after();
    }
    // The program's own peak, for scripts/bench's scaling table.
    std::fprintf(stderr, "[PEAK] resident %.1f MiB\n", BenchMemory::peakMib());
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchMain

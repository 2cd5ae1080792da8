// Start-up of the terminal binary to its first screen drawn (the splash, painted and flushed),
// beside a bare Qt Widgets window covering the same display: from the moment the process is
// started to the console line each prints once it has drawn.
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "launched_program.h"
#include "support/sandbox_server.h"

namespace {

void measureStart(benchmark::State& state, const QString& program, const QStringList& arguments,
                  const QString& drawnName) {
    // One home for every start: after the first, the terminal finds its database made, as a
    // till does each morning.
    QTemporaryDir home;
    for (auto _ : state) {
        LaunchedProgram launched(program, arguments, freshHome(home.path()));
        const auto drawnAfterNs = launched.waitForLine(drawnLine(drawnName));
        if (!drawnAfterNs) {
            state.SkipWithError("the program never drew its first screen");
            return;
        }
        state.SetIterationTime(static_cast<double>(*drawnAfterNs) / 1e9);
    }
}

void BM_TerminalFirstScreenDrawn(benchmark::State& state) {
    SandboxServer sandbox(sandboxExecutable());
    measureStart(state, besideBenchmark(QStringLiteral("../src/ovanta-dorix")),
                 {QStringLiteral("--base-url"), sandbox.baseUrl()}, QStringLiteral("SplashScreen"));
}

void BM_BareWindowDrawn(benchmark::State& state) {
    measureStart(state, besideBenchmark(QStringLiteral("dorix_bare_window")), {},
                 QStringLiteral("BareWindow"));
}

BENCHMARK(BM_TerminalFirstScreenDrawn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_BareWindowDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(argc, argv);
}

// Memory of the terminal standing at the login screen, started against the sandbox back office
// as a till starts it, beside a bare Qt Widgets window covering the same display. Both are
// read from /proc after they have drawn and stood idle for a while.
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "launched_program.h"
#include "support/sandbox_server.h"

namespace {

constexpr int kIdleMs = 2000;

void measureIdle(benchmark::State& state, const QString& program, const QStringList& arguments,
                 const QString& drawnName) {
    double rss = 0.0;
    double pss = 0.0;
    for (auto _ : state) {
        QTemporaryDir home;
        LaunchedProgram launched(program, arguments, freshHome(home.path()));
        if (!launched.waitForLine(drawnLine(drawnName))) {
            state.SkipWithError("the program never drew its first screen");
            return;
        }
        launched.idleFor(kIdleMs);
        const auto memory = launched.memory();
        if (!memory) {
            state.SkipWithError("the program's memory could not be read");
            return;
        }
        rss += memory->rssMiB;
        pss += memory->pssMiB;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["rss_mib"] = rss / runs;
    state.counters["pss_mib"] = pss / runs;
}

void BM_TerminalIdleAtLogin(benchmark::State& state) {
    SandboxServer sandbox(sandboxExecutable());
    measureIdle(state, besideBenchmark(QStringLiteral("../src/ovanta-dorix")),
                {QStringLiteral("--base-url"), sandbox.baseUrl()}, QStringLiteral("LoginScreen"));
}

void BM_BareWindowIdle(benchmark::State& state) {
    measureIdle(state, besideBenchmark(QStringLiteral("dorix_bare_window")), {},
                QStringLiteral("BareWindow"));
}

// How much of the difference is drawing text at all: Qt's font database, HarfBuzz, FreeType
// and the font files, which the bare window above never loads.
void BM_BareWindowWithTextIdle(benchmark::State& state) {
    measureIdle(state, besideBenchmark(QStringLiteral("dorix_bare_window")),
                {QStringLiteral("--text")}, QStringLiteral("BareWindow"));
}

BENCHMARK(BM_TerminalIdleAtLogin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWindowIdle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWindowWithTextIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(argc, argv);
}

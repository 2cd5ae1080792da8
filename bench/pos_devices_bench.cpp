// A dead device at the counter never delays a scan: scan to the frame that shows the new line,
// with a checkout scale and a pole display configured and one of them not answering, beside the
// same scans on a till without devices. The devices are played on pseudo-terminals: a scale
// that streams its weight every 20 ms or has gone silent, a display that takes what it is sent
// or has stopped taking anything (its line fills up, the till finds it stalled, drops the port
// and opens it again, over and over). The back office refuses every connection, as in
// dorix_bench_pos_scan, so each scan is answered by the product cache.
#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_samples.h"
#include "sale/pos_sale_state.h"
#include "sale_screen_harness.h"
#include "support/pty_pole_display.h"
#include "support/pty_scale_simulator.h"

namespace {

using BenchSamples::reportPercentiles;

constexpr int kProducts = 100'000;

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

enum class Counter { noDevices, scaleSilent, displayStuck };

// The devices of one kind of counter and its sale screen. One at a time: each benchmark builds
// its own and the one before goes.
struct CounterUnderTest {
    explicit CounterUnderTest(Counter counter) {
        SaleScreenHarness::Devices devices;
        if (counter != Counter::noDevices) {
            scale.place(0);
            scale.setBehaviour(counter == Counter::scaleSilent
                                   ? PtyScaleSimulator::Behaviour::Silent
                                   : PtyScaleSimulator::Behaviour::Answer);
            display.setStuck(counter == Counter::displayStuck);
            devices = {scale.setting(), display.setting()};
        }
        screen = std::make_unique<SaleScreenHarness>(
            QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort()), kProducts, devices);
    }

    PtyScaleSimulator scale{ScaleSetting::Protocol::Continuous};
    PtyPoleDisplay display;
    std::unique_ptr<SaleScreenHarness> screen;
};

std::unique_ptr<CounterUnderTest> g_counter;

SaleScreenHarness& screenAt(Counter counter) {
    static std::optional<Counter> built;
    if (!g_counter || built != counter) {
        g_counter.reset();
        g_counter = std::make_unique<CounterUnderTest>(counter);
        built = counter;
    }
    return *g_counter->screen;
}

// A different product each scan, each timed to the frame that shows its new line, at a brisk
// cashier's pace (the screen settled after the last one); the cart emptied every 50 lines.
void timeScans(benchmark::State& state, Counter counter) {
    SaleScreenHarness& sale = screenAt(counter);
    sale.state()._clearCart();
    int turn = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        sale.settle();
        const std::optional<double> elapsed = sale.scanNewLine(turn++);
        if (!elapsed) {
            state.SkipWithError("the scan drew no new line");
            return;
        }
        samples.push_back(*elapsed);
        state.SetIterationTime(*elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}

void BM_ScanDrawnNoDevices(benchmark::State& state) {
    timeScans(state, Counter::noDevices);
}
BENCHMARK(BM_ScanDrawnNoDevices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1000);

void BM_ScanDrawnScaleSilent(benchmark::State& state) {
    timeScans(state, Counter::scaleSilent);
}
BENCHMARK(BM_ScanDrawnScaleSilent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

void BM_ScanDrawnPoleDisplayStuck(benchmark::State& state) {
    timeScans(state, Counter::displayStuck);
}
BENCHMARK(BM_ScanDrawnPoleDisplayStuck)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QApplication>(argc, argv, {{}, [] { g_counter.reset(); }});
}

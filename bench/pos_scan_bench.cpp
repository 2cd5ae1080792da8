// The sale screen's hot paths, measured to the frame that shows them drawn: a scan with the
// back office unreachable (the lookup falls back to a product cache of 100,000 lines), beside the
// bare cache lookup of the same run; the first scan of a sale; and one more line on a cart of 200
// (DORIX_BENCH_CART_LINES sets another length of cart; the benchmarks keep their names).
#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "bench_samples.h"
#include "bench_size.h"
#include "sale/pos_sale_state.h"
#include "sale_screen_harness.h"

namespace {

using BenchSamples::Clock;
using BenchSamples::millisecondsSince;
using BenchSamples::reportPercentiles;

constexpr int kProducts = 100'000;

// A loopback port nobody listens on: every request is refused at once.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Built once for all benchmarks and destroyed before the application object.
std::unique_ptr<SaleScreenHarness> g_screen;

// The sale screen over 100,000 cached products and a back office that refuses every
// connection.
SaleScreenHarness& screen() {
    if (!g_screen) {
        g_screen = std::make_unique<SaleScreenHarness>(
            QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort()), kProducts);
    }
    return *g_screen;
}

// A different product each scan, each timed to the frame that shows its new line; the cart is
// emptied outside the measurement before every scan when `emptyCartFirst`, else every 50. The
// scans come at a brisk cashier's pace: each once the screen has settled after the last one
// (the glide to the cart's end over), not back to back.
void timeNewLineScans(benchmark::State& state, bool emptyCartFirst) {
    SaleScreenHarness& sale = screen();
    sale.state()._clearCart();
    int turn = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        if (emptyCartFirst && !sale.state().saleCart().lines().empty()) {
            sale.state()._clearCart();
        }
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

void BM_ScanDrawnBackOfficeUnreachable(benchmark::State& state) {
    timeNewLineScans(state, false);
}
BENCHMARK(BM_ScanDrawnBackOfficeUnreachable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

// The first line of a sale: the empty-cart message goes and the totals panel appears, so most
// of the screen is laid out and drawn again. The benchmark above has one in 50.
void BM_FirstScanOfASale(benchmark::State& state) {
    timeNewLineScans(state, true);
}
BENCHMARK(BM_FirstScanOfASale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The cache lookup alone, on the same file, the same codes.
void BM_BareCacheLookup(benchmark::State& state) {
    screen();
    int turn = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        const QString code = benchBarcode(benchSpreadIndex(turn++, kProducts));
        const Clock::time_point start = Clock::now();
        const auto row = screen().lookUpLocally(code);
        const double elapsed = millisecondsSince(start);
        if (!row) {
            state.SkipWithError("a cached barcode was not found");
            return;
        }
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_BareCacheLookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);

int cartLines() {
    return BenchSize::fromEnvironment("DORIX_BENCH_CART_LINES", 200);
}

// The 201st line added, then taken off again outside the measurement. Measured to the first
// frame drawn after it, or (newRow) to the new line's own row drawn, which at the end of a long
// cart comes with the first step of the glide to the cart's end.
void addLineTo200LineCart(benchmark::State& state, bool newRow) {
    SaleScreenHarness& sale = screen();
    PosSaleState& pos = sale.state();
    pos._clearCart();
    const int lines = cartLines();
    for (int index = 0; index < lines; ++index) {
        pos._addToCart(benchProduct(index));
    }
    sale.settle();
    const Product added = benchProduct(lines);
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        pos._addToCart(added);
        const bool drawn = newRow ? sale.drawRowOf(added.name) : sale.drawFrame();
        const double elapsed = millisecondsSince(start);
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        if (!drawn || pos.saleCart().lines().size() != static_cast<std::size_t>(lines) + 1) {
            state.SkipWithError("the line was not added");
            return;
        }
        pos._removeItem(lines);
        sale.settle();
    }
    reportPercentiles(state, samples);
    state.counters["cart_lines"] = lines;
}

void BM_AddLineTo200LineCart(benchmark::State& state) {
    addLineTo200LineCart(state, false);
}
BENCHMARK(BM_AddLineTo200LineCart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BM_AddLineTo200LineCartNewRowDrawn(benchmark::State& state) {
    addLineTo200LineCart(state, true);
}
BENCHMARK(BM_AddLineTo200LineCartNewRowDrawn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QApplication>(argc, argv, {{}, [] { g_screen.reset(); }});
}

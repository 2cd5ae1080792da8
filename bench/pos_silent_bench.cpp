// The sale screen with the back office silent (it accepts connections and never answers), to
// the frame that shows the scan drawn: the first scan, which waits out the lookup budget before the
// cache of 100,000 products answers, and the scans after it, beside the same scans with the back
// office refusing connections; then "Complete Sale" to the receipt dialog, first within the
// checkout budget and then with the silence known.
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
#include "support/raw_http_server.h"

namespace {

using BenchSamples::millisecondsSince;
using BenchSamples::reportPercentiles;

constexpr int kProducts = 100'000;
// Enough lines for the payments, cheap to cache afresh for each first payment.
constexpr int kFewProducts = 10;

// A loopback port nobody listens on: every request is refused at once.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A back office that reads every request and never answers.
RawHttpServer& silentBackOffice() {
    static RawHttpServer* server = [] {
        auto* silent = new RawHttpServer;
        silent->setAnswer(std::nullopt);
        return silent;
    }();
    return *server;
}

// Built during the runs and destroyed before the application object.
std::unique_ptr<SaleScreenHarness> g_silent;
std::unique_ptr<SaleScreenHarness> g_refusing;

std::unique_ptr<SaleScreenHarness> silentScreen(int products) {
    return std::make_unique<SaleScreenHarness>(silentBackOffice().baseUrl(), products);
}

void scanSamples(benchmark::State& state, SaleScreenHarness& sale, int firstTurn) {
    int turn = firstTurn;
    std::vector<double> samples;
    for (auto _ : state) {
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

// Each run on a fresh screen, whose back office has not yet been found silent; the last one's
// screen goes on to the next benchmark.
void BM_FirstScanBackOfficeSilent(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        g_silent = silentScreen(kProducts);
        state.ResumeTiming();
        const std::optional<double> elapsed = g_silent->scanNewLine(0);
        if (!elapsed) {
            state.SkipWithError("the scan drew no new line");
            return;
        }
        samples.push_back(*elapsed);
        state.SetIterationTime(*elapsed / 1000.0);
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_FirstScanBackOfficeSilent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The 2,000 scans after the first.
void BM_NextScansBackOfficeSilent(benchmark::State& state) {
    if (!g_silent) {
        g_silent = silentScreen(kProducts);
        g_silent->scanNewLine(0);
    }
    scanSamples(state, *g_silent, 1);
    state.counters["known_silent"] = g_silent->backOffice().isUnreachable() ? 1 : 0;
}
BENCHMARK(BM_NextScansBackOfficeSilent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

// The same 2,000 scans, after a first, with the back office refusing connections.
void BM_NextScansBackOfficeRefusing(benchmark::State& state) {
    g_silent.reset();
    if (!g_refusing) {
        g_refusing = std::make_unique<SaleScreenHarness>(
            QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort()), kProducts);
        g_refusing->scanNewLine(0);
    }
    scanSamples(state, *g_refusing, 1);
}
BENCHMARK(BM_NextScansBackOfficeRefusing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

// One line in the cart and the payment panel open on "Card", "Complete Sale" pressed; the
// milliseconds to the receipt dialog on display, which is then closed with "New Sale".
std::optional<double> completeSale(SaleScreenHarness& sale) {
    sale.state()._addToCart(benchProduct(1));
    sale.settle();
    return sale.payByCard();
}

void paymentSamples(benchmark::State& state, SaleScreenHarness* sale) {
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SaleScreenHarness> fresh = sale ? nullptr : silentScreen(kFewProducts);
        state.ResumeTiming();
        const std::optional<double> elapsed = completeSale(sale ? *sale : *fresh);
        if (!elapsed) {
            state.SkipWithError("no receipt dialog");
            return;
        }
        samples.push_back(*elapsed);
        state.SetIterationTime(*elapsed / 1000.0);
        if (!sale) {
            g_silent = std::move(fresh);
        }
    }
    reportPercentiles(state, samples);
}

// The first payment of a fresh screen: the back office is not yet known silent, so the
// checkout waits out its budget (8 s by default) before the sale is queued.
void BM_CompleteSaleToDialogBackOfficeSilent(benchmark::State& state) {
    g_refusing.reset();
    paymentSamples(state, nullptr);
}
BENCHMARK(BM_CompleteSaleToDialogBackOfficeSilent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The payments after it, the silence known: each sale is queued without a request.
void BM_CompleteSaleToDialogKnownSilent(benchmark::State& state) {
    if (!g_silent || !g_silent->backOffice().isUnreachable()) {
        state.SkipWithError("run after BM_CompleteSaleToDialogBackOfficeSilent");
        return;
    }
    paymentSamples(state, g_silent.get());
}
BENCHMARK(BM_CompleteSaleToDialogKnownSilent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QApplication>(argc, argv, {{}, [] {
                                                         g_silent.reset();
                                                         g_refusing.reset();
                                                     }});
}

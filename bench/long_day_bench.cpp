// A till's long day in one process: 2,000 sales of five scanned lines each, paid by card, over a
// product cache of 100,000, online (the sandbox back office records every sale) and offline (it
// refuses every connection, so each sale is queued). Every 250 sales a line tells the sales so
// far, the resident memory, the heap in use and the scan and payment percentiles of those 250.
// Reported: the heap's growth from the first line to the last, and the scan p99 of the last 250
// against that of the first. DORIX_BENCH_DAY_SALES sets another length of day,
// DORIX_BENCH_PRODUCTS another cache.
#include <QApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "backoffice/api_service.h"
#include "bench_main.h"
#include "bench_memory.h"
#include "bench_samples.h"
#include "bench_size.h"
#include "platform/config.h"
#include "sale/pos_sale_state.h"
#include "sale_screen_harness.h"
#include "storage/sqlite_connection.h"
#include "support/sandbox_server.h"

namespace {

using BenchSamples::Clock;
using BenchSamples::millisecondsSince;
using BenchSamples::percentile;

const int kProducts = BenchSize::fromEnvironment("DORIX_BENCH_PRODUCTS", 100'000);
constexpr int kLinesPerSale = 5;
constexpr int kReportEvery = 250;
const QString kBusiness = QStringLiteral("biz_freshmart");

int daySales() {
    return BenchSize::fromEnvironment("DORIX_BENCH_DAY_SALES", 2000);
}

// A loopback port nobody listens on: every request is refused at once.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// What one stretch of the day measured.
struct Stretch {
    int sales = 0;
    double residentMib = 0;
    double heapMib = 0;
    // SQLite's share of the heap: its page caches, statements and schemas.
    double sqliteMib = 0;
    // Widgets alive in the process: a sale that leaves one behind shows here.
    int widgets = 0;
    double scanP50 = 0;
    double scanP99 = 0;
    double paymentP50 = 0;
    double paymentP99 = 0;
};

Stretch measured(int sales, const std::vector<double>& scans, const std::vector<double>& payments) {
    return {sales,
            BenchMemory::residentMib(),
            BenchMemory::heapInUseMib(),
            static_cast<double>(sqlite3_memory_used()) / (1024.0 * 1024.0),
            static_cast<int>(QApplication::allWidgets().size()),
            percentile(scans, 0.50),
            percentile(scans, 0.99),
            percentile(payments, 0.50),
            percentile(payments, 0.99)};
}

void tell(const char* day, const Stretch& stretch) {
    std::fprintf(stderr,
                 "[DAY] %s: %d sales, resident %.1f MiB, heap %.2f MiB (SQLite %.2f), %d widgets, "
                 "scan p50 %.2f p99 %.2f ms, payment p50 %.1f p99 %.1f ms\n",
                 day, stretch.sales, stretch.residentMib, stretch.heapMib, stretch.sqliteMib,
                 stretch.widgets, stretch.scanP50, stretch.scanP99, stretch.paymentP50,
                 stretch.paymentP99);
}

// Sells the day on the screen, scanning the codes in turn; false when a scan or a payment failed.
bool sellTheDay(benchmark::State& state, const char* day, SaleScreenHarness& sale,
                const std::vector<QString>& codes) {
    PosSaleState& pos = sale.state();
    std::vector<double> scans;
    std::vector<double> payments;
    std::optional<Stretch> first;
    Stretch last;
    std::size_t turn = 0;
    for (int sold = 1; sold <= daySales(); ++sold) {
        for (int line = 0; line < kLinesPerSale; ++line) {
            const QString& code = codes[(turn++ * 7919 + 13) % codes.size()];
            const std::size_t lines = pos.saleCart().lines().size();
            const Clock::time_point start = Clock::now();
            const bool drawn = sale.scan(code);
            scans.push_back(millisecondsSince(start));
            if (!drawn || pos.saleCart().lines().size() != lines + 1) {
                state.SkipWithError("a scan drew no new line");
                return false;
            }
        }
        const std::optional<double> paid = sale.payByCard();
        if (!paid || !pos.saleCart().lines().empty()) {
            state.SkipWithError("a payment did not end in a new sale");
            return false;
        }
        payments.push_back(*paid);
        if (sold % kReportEvery == 0) {
            last = measured(sold, scans, payments);
            tell(day, last);
            if (!first) {
                first = last;
            }
            scans.clear();
            payments.clear();
        }
    }
    if (!first) {
        state.SkipWithError("the day was shorter than one report");
        return false;
    }
    state.counters["sales"] = last.sales;
    state.counters["heap_first_mib"] = first->heapMib;
    state.counters["heap_last_mib"] = last.heapMib;
    state.counters["heap_growth_mib"] = last.heapMib - first->heapMib;
    state.counters["resident_growth_mib"] = last.residentMib - first->residentMib;
    state.counters["scan_p99_first_ms"] = first->scanP99;
    state.counters["scan_p99_last_ms"] = last.scanP99;
    state.counters["scan_p99_last_vs_first"] = last.scanP99 / first->scanP99;
    state.counters["payment_p99_last_ms"] = last.paymentP99;
    return true;
}

// Every barcode the cache holds, in its order.
std::vector<QString> cachedCodes(SaleScreenHarness& sale) {
    SqliteConnection* connection = QCoro::waitFor(sale.terminal().database().database());
    SqliteStatementUse select =
        connection->prepare("SELECT barcode FROM products_cache WHERE barcode IS NOT NULL");
    std::vector<QString> codes;
    while (select->step()) {
        codes.push_back(QString::fromStdString(std::string(select->columnText(0))));
    }
    return codes;
}

void BM_LongDayOffline(benchmark::State& state) {
    for (auto _ : state) {
        SaleScreenHarness sale(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort()),
                               kProducts);
        std::vector<QString> codes;
        for (int index = 0; index < kProducts; ++index) {
            codes.push_back(benchBarcode(index));
        }
        const Clock::time_point start = Clock::now();
        if (!sellTheDay(state, "offline", sale, codes)) {
            return;
        }
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
}
BENCHMARK(BM_LongDayOffline)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The shift the sandbox opens for the till, so that it records the sales under it.
QString openShift(const QString& baseUrl) {
    Config config;
    config.baseUrl = baseUrl;
    ApiService api(config);
    const JsonMap opened = QCoro::waitFor(
        api.post(QStringLiteral("/cash-shifts/open"), {{"business_id", kBusiness.toStdString()},
                                                       {"till_id", "till_1"},
                                                       {"staff_id", "staff_chidi"},
                                                       {"opening_float", 5000.0}}));
    return QString::fromStdString(opened.value("shift_id", std::string()));
}

void BM_LongDayOnline(benchmark::State& state) {
    for (auto _ : state) {
        SandboxServer sandbox(sandboxExecutable(),
                              {QStringLiteral("--products"), QString::number(kProducts),
                               QStringLiteral("--uncompressed")});
        const QString shift = openShift(sandbox.baseUrl());
        SaleScreenHarness sale(sandbox.baseUrl(), 0, {}, shift);
        // The cache as a till has it: the back office's catalogue.
        if (shift.isEmpty() ||
            QCoro::waitFor(sale.terminal().pos().syncProductCache(kBusiness)) != kProducts) {
            state.SkipWithError("the sandbox gave no shift or not its whole catalogue");
            return;
        }
        const std::vector<QString> codes = cachedCodes(sale);
        const Clock::time_point start = Clock::now();
        if (!sellTheDay(state, "online", sale, codes)) {
            return;
        }
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        if (sale.backOffice().isUnreachable()) {
            state.SkipWithError("the back office was lost during the day");
        }
    }
}
BENCHMARK(BM_LongDayOnline)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QApplication>(argc, argv);
}

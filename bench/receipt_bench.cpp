// The 80 mm receipt: the first receipt of a process (font asset read and parsed) apart from the
// receipts after it (the page built and serialised to PDF bytes).
#include <QCoroTask>
#include <QGuiApplication>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "platform/print_service.h"
#include "printing/receipt_service.h"

namespace {

// Asks for the document once, as the system print service does.
class SerialisingPrintService : public PrintService {
public:
    QCoro::Task<> submit(QString, Layout layout) override {
        m_bytes = layout().size();
        co_return;
    }
    qsizetype m_bytes = 0;
};

std::vector<JsonMap> items(int count) {
    std::vector<JsonMap> lines;
    for (int index = 0; index < count; ++index) {
        lines.push_back({{"product_id", "p" + std::to_string(index)},
                         {"product_name", "Golden Penny Semovita 1kg " + std::to_string(index)},
                         {"quantity", 1 + index % 4},
                         {"unit_price", 1250.5 + index},
                         {"discount", index % 5 == 0 ? 25.0 : 0.0}});
    }
    return lines;
}

// The process's one receipt service, as the composition root builds it.
struct ReceiptPrinting {
    SerialisingPrintService service;
    ReceiptService receipts{service};
};

ReceiptPrinting& printing() {
    static ReceiptPrinting one;
    return one;
}

// The print completes without suspending: the service above never waits.
qsizetype printOnce(const std::vector<JsonMap>& lines) {
    const BusinessInfo business{QStringLiteral("biz-1"), QStringLiteral("Mama Put Foods"),
                                QStringLiteral("12 Market Road, Lagos"),
                                QStringLiteral("0800 123 4567"), QStringLiteral("NGN")};
    QCoro::waitFor(printing().receipts.printReceipt(
        business, QStringLiteral("Ada Obi"), lines, QStringLiteral("cash"),
        QStringLiteral("R-1001"), QStringLiteral("Till 2"), 500000.0, 1000.0, 200.0, 480000.0,
        499000.0, 36000.0, 7.5, QStringLiteral("SAVE200")));
    return printing().service.m_bytes;
}

// Runs first, once: the font load of a fresh process, then its first receipt.
void BM_FirstReceiptFontLoad(benchmark::State& state) {
    for (auto _ : state) {
        QCoro::waitFor(printing().receipts._loadFonts());
    }
}

void BM_FirstReceiptAfterFontLoad(benchmark::State& state) {
    const std::vector<JsonMap> lines = items(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(printOnce(lines));
    }
}

// Every later receipt: build the page and serialise it.
void BM_Receipt(benchmark::State& state) {
    const std::vector<JsonMap> lines = items(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = printOnce(lines);
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

// The font asset read and parsed again each time (by a fresh service), for its cost alone.
void BM_FontLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ReceiptService fresh(printing().service);
        state.ResumeTiming();
        QCoro::waitFor(fresh._loadFonts());
    }
}

BENCHMARK(BM_FirstReceiptFontLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstReceiptAfterFontLoad)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receipt)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QGuiApplication>(argc, argv);
}

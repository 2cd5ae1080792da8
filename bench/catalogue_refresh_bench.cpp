// A full catalogue refresh through the terminal: the sandbox back office serves 100,000
// products over loopback, PosService fetches them and writes the product cache. Reported: the
// time end to end, the longest stand-still of the event loop meanwhile (the gap between two
// turns seen by a 1 ms timer, as the login freeze benchmark measures it), and the process's
// peak resident memory during the refresh, from VmHWM after resetting it.
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "bench_main.h"
#include "platform/config.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "support/sandbox_server.h"

namespace {

constexpr int kProducts = 100'000;
const QString kBusiness = QStringLiteral("biz_freshmart");

std::unique_ptr<SandboxServer> g_sandbox;

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
std::int64_t statusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// From here on VmHWM is the peak since this call (Linux 4.0 and later).
bool resetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

void BM_CatalogueRefresh(benchmark::State& state) {
    using namespace std::chrono_literals;
    QTemporaryDir folder;
    DatabaseService database(folder.path());
    Config config;
    config.baseUrl = g_sandbox->baseUrl();
    config.requestTimeout = 120s;
    ApiService api(config);
    BackOfficeStatus backOffice(api);
    PosService pos(api, database, backOffice, config);

    qint64 longestNs = 0;
    qint64 sumOfLongestNs = 0;
    std::int64_t peakKb = 0;
    std::int64_t peakAboveStartKb = 0;
    for (auto _ : state) {
        const std::int64_t startKb = statusKilobytes("VmRSS");
        const bool peakReset = resetPeakMemory();
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        sinceTurn.start();
        ticker.start();
        const std::int64_t cached = QCoro::waitFor(pos.syncProductCache(kBusiness));
        // The stretch after the last tick counts too: a freeze at the end shows only here.
        longest = std::max(longest, sinceTurn.nsecsElapsed());
        ticker.stop();
        if (cached != kProducts) {
            state.SkipWithError("the refresh did not cache the whole catalogue");
            return;
        }
        longestNs = std::max(longestNs, longest);
        sumOfLongestNs += longest;
        if (peakReset) {
            const std::int64_t hwm = statusKilobytes("VmHWM");
            peakKb = std::max(peakKb, hwm);
            peakAboveStartKb = std::max(peakAboveStartKb, hwm - startKb);
        }
    }
    state.counters["products"] = kProducts;
    state.counters["longest_gap_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["mean_longest_gap_ms"] =
        static_cast<double>(sumOfLongestNs) / 1e6 / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["peak_above_start_mb"] = static_cast<double>(peakAboveStartKb) / 1024.0;
}
BENCHMARK(BM_CatalogueRefresh)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(
        argc, argv,
        {[] {
             g_sandbox = std::make_unique<SandboxServer>(
                 sandboxExecutable(),
                 QStringList{QStringLiteral("--products"), QString::number(kProducts),
                             QStringLiteral("--uncompressed")});
         },
         [] { g_sandbox.reset(); }});
}

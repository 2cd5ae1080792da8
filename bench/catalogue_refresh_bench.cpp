// A full catalogue refresh through the terminal: the sandbox back office serves 100,000
// products (DORIX_BENCH_PRODUCTS sets another count) over loopback, PosService fetches them and
// writes the product cache. Reported: the time end to end, the longest stand-still of the event
// loop meanwhile (the gap between two turns seen by a 1 ms timer, as the login freeze benchmark
// measures it), and the process's peak resident memory during the refresh, from VmHWM after
// resetting it. Beside it, the floor under it: a bare fetch of the same answer with
// QNetworkAccessManager, plus raw prepared SQLite writing the same rows into a file of the same
// schema, the name index filled in one pass as the refresh does.
#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "backoffice/catalogue_answer.h"
#include "bench_main.h"
#include "bench_memory.h"
#include "bench_size.h"
#include "platform/config.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "support/sandbox_server.h"

namespace {

using BenchMemory::statusKilobytes;

// Two benchmarks bring the same catalogue from the sandbox into a SQLite file and fail unless the
// count they get equals catalogueSize(), which main also passes to the sandbox. The first runs
// PosService on the event loop, where a timer beside it notes the gaps between turns. The second
// fetches the answer, turns it into RawRow values off the clock and writes them with rawInsert(),
// adding up only the fetch and the insert. Each keeps its file in a temporary folder made before
// its loop, so iterations after the first find the rows of the one before.
const QString kBusiness = QStringLiteral("biz_freshmart");

// Sandbox and checks both ask here, so they agree on the count. A value such as 0 or "many" ends
// the program with status 2.
int catalogueSize() {
    return BenchSize::fromEnvironment("DORIX_BENCH_PRODUCTS", 100'000);
}

std::unique_ptr<SandboxServer> g_sandbox;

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
    const int products = catalogueSize();
    for (auto _ : state) {
        // Read before the peak is reset, as the level that peakAboveStartKb is measured from.
        const std::int64_t startKb = statusKilobytes("VmRSS");
        // When the reset fails, VmHWM still holds the peak of the process's whole life, so the
        // memory figures of this iteration are left out below.
        const bool peakReset = BenchMemory::resetPeak();
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        // Each tick measures the time since the previous one, so an idle loop shows about 1 ms and
        // not 0. With ticks at 1, 2 and 40 ms the longest gap is 38 ms.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        sinceTurn.start();
        ticker.start();
        // waitFor() turns an event loop until the task is done, which is what lets the ticker fire
        // during the refresh.
        const std::int64_t cached = QCoro::waitFor(pos.syncProductCache(kBusiness));
        // The stretch after the last tick counts too: a freeze at the end shows only here.
        longest = std::max(longest, sinceTurn.nsecsElapsed());
        ticker.stop();
        if (cached != products) {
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
    state.counters["products"] = products;
    // With longest gaps of 12, 30 and 18 ms in three iterations, longest_gap_ms is 30 and
    // mean_longest_gap_ms is 20.
    state.counters["longest_gap_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["mean_longest_gap_ms"] =
        static_cast<double>(sumOfLongestNs) / 1e6 / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["peak_above_start_mb"] = static_cast<double>(peakAboveStartKb) / 1024.0;
}
// Wall time, since the thread's CPU time would leave out the wait for the sandbox's answer.
BENCHMARK(BM_CatalogueRefresh)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One product of the answer as raw SQLite writes it.
struct RawRow {
    std::string id;
    std::string name;
    // The optional fields reach SQLite as NULL when they hold nothing; the plain strings are given
    // a fallback in rowsOf().
    std::optional<std::string> barcode;
    std::optional<std::string> sku;
    double sellingPrice = 0;
    double costPrice = 0;
    double stockQuantity = 0;
    std::string unitLabel;
    std::optional<std::string> category;
};

std::optional<std::string> optionalText(const JsonMap& map, const char* key) {
    const auto found = map.find(key);
    // A missing key, a null and a value of another type all count as no text: a sku sent as the
    // number 12 is stored as NULL.
    if (found == map.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

double number(const JsonMap& map, const char* key) {
    const auto found = map.find(key);
    // Integers pass too and become doubles; a number sent as text gives 0.
    return found != map.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The sandbox's answer, fetched as a plain Qt client does; empty when it failed.
QByteArray bareFetch(QNetworkAccessManager& manager) {
    QNetworkRequest request(QUrl(g_sandbox->baseUrl() + "/products?business_id=" + kBusiness));
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

std::vector<RawRow> rowsOf(const QByteArray& answer) {
    std::vector<RawRow> rows;
    bool given = false;
    // The first callback hands over the whole answer once and an empty array from then on; the
    // second is called for the products read from it.
    CatalogueAnswer::read(
        [&answer, &given] { return std::exchange(given, true) ? QByteArray() : answer; },
        [&rows](const JsonMap& product) {
            rows.push_back({optionalText(product, "id").value_or(""),
                            optionalText(product, "name").value_or(""),
                            optionalText(product, "barcode"), optionalText(product, "sku"),
                            number(product, "selling_price"), number(product, "cost_price"),
                            number(product, "stock_quantity"),
                            optionalText(product, "unit_label").value_or("pc"),
                            optionalText(product, "category")});
        });
    return rows;
}

void bindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& value) {
    if (value) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once. Passing a plain std::string builds a
        // temporary optional that is gone soon after this function returns.
        sqlite3_bind_text(statement, index, value->data(), static_cast<int>(value->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void check(sqlite3* db, int result) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// The rows written as the cache holds them, in one transaction, with the name index made anew.
void rawInsert(sqlite3* db, const std::vector<RawRow>& rows) {
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(
                  db,
                  "INSERT OR REPLACE INTO products_cache (id, business_id, name, barcode, sku, "
                  "selling_price, cost_price, stock_quantity, unit_label, category, updated_at) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-05-01T09:30:00.000')",
                  -1, &insert, nullptr));
    const std::string business = kBusiness.toStdString();
    // Takes the write lock at once. A single transaction also means one commit for the whole list,
    // not one for each row.
    check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    for (const RawRow& row : rows) {
        bindText(insert, 1, row.id);
        bindText(insert, 2, business);
        bindText(insert, 3, row.name);
        bindText(insert, 4, row.barcode);
        bindText(insert, 5, row.sku);
        sqlite3_bind_double(insert, 6, row.sellingPrice);
        sqlite3_bind_double(insert, 7, row.costPrice);
        sqlite3_bind_double(insert, 8, row.stockQuantity);
        bindText(insert, 9, row.unitLabel);
        bindText(insert, 10, row.category);
        check(db, sqlite3_step(insert));
        // A stepped statement must be reset before it can be bound again; the old bindings stay
        // until overwritten, and every row binds all ten.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // sqlite3_exec() stops at the first error, so COMMIT is reached only if the rebuild succeeded.
    check(db, sqlite3_exec(db,
                           "INSERT INTO products_name_index(products_name_index) VALUES "
                           "('rebuild'); COMMIT",
                           nullptr, nullptr, nullptr));
}

void BM_BareFetchPlusRawInsert(benchmark::State& state) {
    QTemporaryDir folder;
    {
        // The same schema as the terminal's file.
        DatabaseService schema(folder.path());
        // Waiting for database() creates the file, and the end of the block lets go of the service
        // before the raw connection opens.
        QCoro::waitFor(schema.database());
    }
    sqlite3* db = nullptr;
    const QString path = QDir(folder.path()).filePath(DatabaseService::kFileName);
    // SQLITE_OPEN_CREATE is left out, so a missing file is an error here and not a new empty one.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("the file could not be opened");
        return;
    }
    // The synchronous setting holds for one connection only and has to be made on this one.
    sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL;", nullptr, nullptr,
                 nullptr);
    QNetworkAccessManager manager;
    double fetchMs = 0;
    double insertMs = 0;
    for (auto _ : state) {
        QElapsedTimer fetching;
        fetching.start();
        const QByteArray answer = bareFetch(manager);
        const double fetched = static_cast<double>(fetching.nsecsElapsed()) / 1e6;
        const std::vector<RawRow> rows = rowsOf(answer);
        if (static_cast<int>(rows.size()) != catalogueSize()) {
            state.SkipWithError("the fetch did not bring the whole catalogue");
            // A break and not a return, so that the connection is still closed below.
            break;
        }
        QElapsedTimer inserting;
        inserting.start();
        rawInsert(db, rows);
        const double inserted = static_cast<double>(inserting.nsecsElapsed()) / 1e6;
        fetchMs += fetched;
        insertMs += inserted;
        // Manual time is given in seconds: 400 ms of fetching and 350 ms of inserting count as
        // 0.75.
        state.SetIterationTime((fetched + inserted) / 1000.0);
    }
    sqlite3_close_v2(db);
    state.counters["fetch_ms"] = fetchMs / static_cast<double>(state.iterations());
    state.counters["insert_ms"] = insertMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareFetchPlusRawInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(
        argc, argv,
        {[] {
             g_sandbox = std::make_unique<SandboxServer>(
                 sandboxExecutable(),
                 QStringList{QStringLiteral("--products"), QString::number(catalogueSize()),
                             QStringLiteral("--uncompressed")});
         },
         [] { g_sandbox.reset(); }});
}

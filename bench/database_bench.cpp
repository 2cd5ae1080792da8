// DatabaseService against plain prepared SQLite statements doing the same work on a file
// configured the same way (WAL, synchronous=FULL), in the same run. The cache holds 100,000
// products unless DORIX_BENCH_PRODUCTS says another count.
#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench_main.h"
#include "bench_samples.h"
#include "bench_size.h"
#include "storage/database_service.h"
#include "storage/sqlite_connection.h"

namespace {

// Each job is timed twice, once through DatabaseService and once through hand-written SQLite, so
// that the difference is what the service costs. ServiceFile creates the file and its schema, and
// RawFile opens its own connection to it, so both sides meet the same tables. The caching
// benchmarks each use a file of their own; the lookups, searches and sales share the catalogue
// that CachedCatalogue::shared() fills at its first use. main drops that catalogue while the
// application object still exists. The count is read before main() begins, so a bad
// DORIX_BENCH_PRODUCTS ends the program there.
const int kProducts = BenchSize::fromEnvironment("DORIX_BENCH_PRODUCTS", 100'000);
constexpr int kSaleLines = 20;
const std::string kBusiness = "biz-1";

// Joins texts; GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + std::string.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string result;
    for (std::string_view part : parts) {
        result.append(part);
    }
    return result;
}

// The products from..to of the benchmarks' catalogue.
std::vector<JsonMap> productMaps(int from, int to) {
    std::vector<JsonMap> products;
    products.reserve(static_cast<std::size_t>(to - from));
    for (int index = from; index < to; ++index) {
        // Index 4321 gives id p4321, "Product 4321 Rice", barcode 5900000004321 and a price of 100
        // + 321 = 421. The large stock leaves room for the sales benchmarks, which lower it by one
        // per line.
        products.push_back({{"id", join({"p", std::to_string(index)})},
                            {"name", join({"Product ", std::to_string(index), " Rice"})},
                            {"barcode", std::to_string(5'900'000'000'000 + index)},
                            {"sku", join({"SKU-", std::to_string(index)})},
                            {"selling_price", 100.0 + index % 500},
                            {"cost_price", 80.0},
                            {"stock_quantity", 1'000'000.0},
                            {"unit_label", "pc"},
                            {"category", "Groceries"}});
    }
    return products;
}

const std::vector<JsonMap>& products() {
    // Built by whichever caching benchmark runs first and kept to the end of the program, so both
    // write the same maps.
    static const std::vector<JsonMap> maps = productMaps(0, kProducts);
    return maps;
}

// The tasks never suspend: SQLite runs on the calling thread, so the task is done on return.
template <typename T>
T run(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}
void run(QCoro::Task<> task) {
    QCoro::waitFor(std::move(task));
}

// A service whose file lives in its own temporary folder.
class ServiceFile {
public:
    // Waits until the database is ready, so that path() names a file with its tables when a
    // RawFile opens it.
    ServiceFile() { run(m_service.database()); }
    DatabaseService& service() { return m_service; }
    QString path() const { return QDir(m_folder.path()).filePath(DatabaseService::kFileName); }

private:
    // Declared before the service, which needs its path, and so removed after the service is gone.
    QTemporaryDir m_folder;
    DatabaseService m_service{m_folder.path()};
};

// The baseline: plain sqlite3 calls on the same schema.
class RawFile {
public:
    explicit RawFile(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("open failed");
        }
        // The synchronous setting belongs to the connection, not to the file, so the service's own
        // does not carry over to this one.
        exec("PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL;");
    }
    // Statements go first: a connection closed by sqlite3_close_v2() with statements left lives on
    // until the last is finalized.
    ~RawFile() {
        for (sqlite3_stmt* statement : m_statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(m_db);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
    }
    // Callers prepare once and step many times. The statement stays owned by this object, which
    // finalizes it in its destructor, so callers must not.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
        m_statements.push_back(statement);
        return statement;
    }
    void step(sqlite3_stmt* statement) {
        // For statements whose rows are not wanted. The result is kept across the reset, which
        // comes first so that the statement can be bound again even after an error.
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
    }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

void text(sqlite3_stmt* statement, int index, const std::string& value) {
    // The bytes are copied at once, since callers pass temporaries such as barcode.toStdString()
    // and converted literals.
    sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void rawCacheProducts(RawFile& file, const std::vector<JsonMap>& maps, const std::string& stamp) {
    sqlite3_stmt* insert = file.prepare(
        "INSERT OR REPLACE INTO products_cache (id, business_id, name, barcode, sku, "
        "selling_price, cost_price, stock_quantity, unit_label, category, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // One transaction for the list, so the commit and its sync to disk are paid once, not for
    // every product.
    file.exec("BEGIN IMMEDIATE");
    for (const JsonMap& product : maps) {
        // On a const map operator[] requires the key to be there; productMaps() sets all nine that
        // are read here. get_ref() avoids copying the text.
        text(insert, 1, product["id"].get_ref<const std::string&>());
        text(insert, 2, kBusiness);
        text(insert, 3, product["name"].get_ref<const std::string&>());
        text(insert, 4, product["barcode"].get_ref<const std::string&>());
        text(insert, 5, product["sku"].get_ref<const std::string&>());
        sqlite3_bind_double(insert, 6, product["selling_price"].get<double>());
        sqlite3_bind_double(insert, 7, product["cost_price"].get<double>());
        sqlite3_bind_double(insert, 8, product["stock_quantity"].get<double>());
        text(insert, 9, product["unit_label"].get_ref<const std::string&>());
        text(insert, 10, product["category"].get_ref<const std::string&>());
        text(insert, 11, stamp);
        file.step(insert);
    }
    // The name index made anew in one pass, as the service does for a list this long.
    file.exec("INSERT INTO products_name_index(products_name_index) VALUES ('rebuild')");
    file.exec("COMMIT");
}

// Reads every column of every row into a map, as the service hands rows over.
std::vector<JsonMap> rawRows(sqlite3_stmt* statement) {
    std::vector<JsonMap> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        JsonMap row = JsonMap::object();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            JsonMap& cell = row[sqlite3_column_name(statement, column)];
            // SQLite types each value and not the column, so the type is asked cell by cell, and
            // before sqlite3_column_text(), which may convert the value.
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    cell = sqlite3_column_int64(statement, column);
                    break;
                case SQLITE_FLOAT:
                    cell = sqlite3_column_double(statement, column);
                    break;
                case SQLITE_NULL:
                    cell = nullptr;
                    break;
                default:
                    cell = std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            }
        }
        rows.push_back(std::move(row));
    }
    // A statement that has been stepped refuses new bindings until it is reset, and the benchmarks
    // bind it again for the next query.
    sqlite3_reset(statement);
    return rows;
}

JsonMap saleMap(std::int64_t id) {
    JsonMap lines = JsonMap::array();
    for (int line = 0; line < kSaleLines; ++line) {
        lines.push_back({{"product_id", join({"p", std::to_string(line)})},
                         {"product_name", "Product"},
                         {"quantity", 1.0},
                         {"unit_price", 150.0},
                         {"discount", 0.0}});
    }
    // The figures fit together: 20 lines at 150 make the subtotal of 3000, and 3500 paid for a
    // total of 3225 leaves 275 in change. The lines go in as JSON text, for a single column.
    return {{"id", std::to_string(id)},
            {"business_id", kBusiness},
            {"cashier_id", "staff-1"},
            {"cashier_name", "Ada"},
            {"till_id", "till-1"},
            {"till_name", "Front"},
            {"items_json", lines.dump()},
            {"subtotal", 3000.0},
            {"discount", 0.0},
            {"total", 3225.0},
            {"amount_paid", 3500.0},
            {"change_due", 275.0},
            {"payment_method", "cash"},
            {"customer_name", nullptr},
            {"customer_phone", nullptr},
            {"receipt_number", "OFFLINE-20240501-093000"},
            {"shift_id", "offline_1"}};
}

// ---- caching the whole catalogue in one call

// Each side writes the list once before the clock starts: the maps are built and the heap has
// grown to hold a copy, so neither side pays for what the other left behind or for running
// first, and every timed call replaces 100,000 cached rows.
void BM_CacheProducts_Service(benchmark::State& state) {
    ServiceFile file;
    const std::vector<JsonMap>& maps = products();
    run(file.service().cacheProducts(QString::fromStdString(kBusiness), maps));
    for (auto _ : state) {
        run(file.service().cacheProducts(QString::fromStdString(kBusiness), maps));
    }
    // Counts the timed calls only: 3 iterations of 100,000 products give 300,000 items, from which
    // the library works out items per second.
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_CacheProducts_Service)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CacheProducts_Baseline(benchmark::State& state) {
    ServiceFile file;
    // Opens the file the service has just created with its schema, and is destroyed before the
    // folder is removed.
    RawFile raw(file.path());
    const std::vector<JsonMap>& built = products();
    // A copy and not the shared list itself, because each timed pass makes one too.
    rawCacheProducts(raw, std::vector<JsonMap>(built), "2024-05-01T09:30:00.000");
    for (auto _ : state) {
        // The service copies the list into its task; so does the baseline.
        const std::vector<JsonMap> maps = built;
        rawCacheProducts(raw, maps, "2024-05-01T09:30:00.000");
    }
    state.SetItemsProcessed(state.iterations() * kProducts);
}
BENCHMARK(BM_CacheProducts_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- reads over the cached products

// Cached once for every benchmark below, a part at a time, so that the maps of a large
// catalogue are never all held at once.
class CachedCatalogue {
public:
    CachedCatalogue() {
        constexpr int kPart = 50'000;
        // The last part is cut short: 120,000 products go in as 0 to 50,000, 50,000 to 100,000 and
        // 100,000 to 120,000, each end excluded. The readers count on earlier parts staying cached
        // when a later one is written.
        for (int from = 0; from < kProducts; from += kPart) {
            run(m_file.service().cacheProducts(
                QString::fromStdString(kBusiness),
                productMaps(from, std::min(from + kPart, kProducts))));
        }
    }
    DatabaseService& service() { return m_file.service(); }
    RawFile& raw() { return m_raw; }

    static CachedCatalogue& shared();

private:
    // The order matters: m_raw opens the path of m_file, whose constructor has made the tables by
    // then.
    ServiceFile m_file;
    RawFile m_raw{m_file.path()};
};

// Made at the first benchmark that reads, let go of before the application object.
std::unique_ptr<CachedCatalogue> g_catalogue;

CachedCatalogue& CachedCatalogue::shared() {
    // Callers ask ahead of their loops, so filling is never timed, and a run limited to the
    // caching benchmarks skips it.
    if (!g_catalogue) {
        g_catalogue = std::make_unique<CachedCatalogue>();
    }
    return *g_catalogue;
}

void BM_BarcodeLookup_Service(benchmark::State& state) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    int index = 0;
    for (auto _ : state) {
        const QString barcode = QString::number(5'900'000'000'000 + (index++ * 7919) % kProducts);
        benchmark::DoNotOptimize(run(
            catalogue.service().lookupBarcodeLocal(QString::fromStdString(kBusiness), barcode)));
    }
}
BENCHMARK(BM_BarcodeLookup_Service)->Unit(benchmark::kMicrosecond);

void BM_BarcodeLookup_Baseline(benchmark::State& state) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    // Prepared outside the loop, so the timed part is binding, stepping and building the map.
    sqlite3_stmt* select = catalogue.raw().prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND barcode = ? LIMIT 1");
    int index = 0;
    for (auto _ : state) {
        const QString barcode = QString::number(5'900'000'000'000 + (index++ * 7919) % kProducts);
        text(select, 1, kBusiness);
        text(select, 2, barcode.toStdString());
        benchmark::DoNotOptimize(rawRows(select));
    }
}
BENCHMARK(BM_BarcodeLookup_Baseline)->Unit(benchmark::kMicrosecond);

// "Rice" is in every name: the search stops at 20 rows. "zzz" is in none: the scan reads them
// all. "uct 4321 R" is in one, though each run of three of its letters is in thousands. Each
// search is timed, for its percentiles.
template <typename Search>
void timeSearches(benchmark::State& state, const Search& search) {
    std::vector<double> samples;
    for (auto _ : state) {
        // The clock is read right around the search: binding and copying the rows count, storing
        // the sample does not.
        const BenchSamples::Clock::time_point start = BenchSamples::Clock::now();
        benchmark::DoNotOptimize(search());
        const double elapsed = BenchSamples::millisecondsSince(start);
        samples.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    // With 200 samples in order, p50 is the one at index 99 (0.5 times 199, cut down) and p99 the
    // one at 197. At least one sample is needed, which any run of the loop gives.
    BenchSamples::reportPercentiles(state, samples);
}

void BM_NameSearch_Service(benchmark::State& state, const char* query) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    timeSearches(state, [&catalogue, query] {
        return run(catalogue.service().searchProductsLocal(QString::fromStdString(kBusiness),
                                                           QString::fromLatin1(query)));
    });
}
// UseManualTime() makes the times handed to SetIterationTime() count, also towards the second of
// running that MinTime() asks for.
BENCHMARK_CAPTURE(BM_NameSearch_Service, many_matches, "rice")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NameSearch_Service, no_match, "zzz")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
// Matches "Product 4321 Rice" alone, and nothing when the catalogue is set to 4,321 products or
// fewer, since numbering starts at 0.
BENCHMARK_CAPTURE(BM_NameSearch_Service, one_match, "uct 4321 R")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

void BM_NameSearch_Baseline(benchmark::State& state, const char* query) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    sqlite3_stmt* select = catalogue.raw().prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND name LIKE ? LIMIT 20");
    timeSearches(state, [&catalogue, select, query] {
        text(select, 1, kBusiness);
        // "rice" becomes "%rice%", which finds "Rice" because LIKE ignores the case of ASCII
        // letters. A % or _ in a query would act as a wildcard; the three used here have none.
        text(select, 2, join({"%", query, "%"}));
        return rawRows(select);
    });
}
BENCHMARK_CAPTURE(BM_NameSearch_Baseline, many_matches, "rice")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NameSearch_Baseline, no_match, "zzz")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch_Baseline, one_match, "uct 4321 R")
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// ---- saving an offline sale of 20 lines and lowering their stock

void BM_OfflineSale_Service(benchmark::State& state) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    std::int64_t id = 0;
    for (auto _ : state) {
        run(catalogue.service().saveOfflineSale(saleMap(++id)));
        for (int line = 0; line < kSaleLines; ++line) {
            run(catalogue.service().decrementStock(QString::fromStdString(kBusiness),
                                                   QStringLiteral("p%1").arg(line), 1.0));
        }
    }
}
BENCHMARK(BM_OfflineSale_Service)->Unit(benchmark::kMillisecond);

void BM_OfflineSale_Baseline(benchmark::State& state) {
    CachedCatalogue& catalogue = CachedCatalogue::shared();
    RawFile& raw = catalogue.raw();
    sqlite3_stmt* insert = raw.prepare(
        "INSERT INTO offline_sales (id, business_id, cashier_id, cashier_name, till_id, "
        "till_name, items_json, subtotal, discount, total, amount_paid, change_due, "
        "payment_method, customer_name, customer_phone, receipt_number, voucher_id, "
        "voucher_code, shift_id, created_at, synced) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    sqlite3_stmt* update = raw.prepare(
        "UPDATE products_cache SET stock_quantity = stock_quantity - ? "
        "WHERE business_id = ? AND id = ?");
    // Ids of its own: the queue is shared with the service's run.
    std::int64_t id = 1'000'000'000;
    for (auto _ : state) {
        const JsonMap sale = saleMap(++id);
        // Parameters count from 1 and follow the column list: texts at 1 to 7, amounts at 8 to 12,
        // then 13 to 20 one by one, while synced is a literal 0 in the SQL. A column added there
        // shifts everything after it here.
        int index = 1;
        for (const char* key : {"id", "business_id", "cashier_id", "cashier_name", "till_id",
                                "till_name", "items_json"}) {
            text(insert, index++, sale[key].get_ref<const std::string&>());
        }
        for (const char* key : {"subtotal", "discount", "total", "amount_paid", "change_due"}) {
            sqlite3_bind_double(insert, index++, sale[key].get<double>());
        }
        text(insert, index++, "cash");
        sqlite3_bind_null(insert, index++);
        sqlite3_bind_null(insert, index++);
        text(insert, index++, "OFFLINE-20240501-093000");
        sqlite3_bind_null(insert, index++);
        sqlite3_bind_null(insert, index++);
        text(insert, index++, "offline_1");
        text(insert, index++, "2024-05-01T09:30:00.000");
        // No BEGIN surrounds these statements, so each step commits by itself: one insert and 20
        // updates make 21 commits for a sale.
        raw.step(insert);
        for (int line = 0; line < kSaleLines; ++line) {
            // Bound in the order of the SQL: quantity, business, product. An id that is not cached
            // changes no row and is no error.
            sqlite3_bind_double(update, 1, 1.0);
            text(update, 2, kBusiness);
            text(update, 3, join({"p", std::to_string(line)}));
            raw.step(update);
        }
    }
}
BENCHMARK(BM_OfflineSale_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // There is nothing to do beforehand, so the first hook stays empty and run() passes over it.
    // The reset does nothing when no benchmark made the catalogue.
    return BenchMain::run<QCoreApplication>(argc, argv, {{}, [] { g_catalogue.reset(); }});
}

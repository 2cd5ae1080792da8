#include "storage/catalogue_staging.h"

#include <utility>

#include "storage/database_rows.h"
#include "storage/product_name_index.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_transaction.h"

namespace {

// products_cache's columns and constraints without its key: a product listed twice stays twice,
// in its place, until the copy replaces the first with the second as the cache would have.
constexpr const char* kCreateStaging = R"(CREATE TEMP TABLE catalogue_staging (
    id TEXT,
    business_id TEXT NOT NULL,
    name TEXT NOT NULL,
    barcode TEXT,
    sku TEXT,
    selling_price REAL NOT NULL,
    cost_price REAL DEFAULT 0,
    stock_quantity REAL DEFAULT 0,
    unit_label TEXT DEFAULT 'pc',
    category TEXT,
    updated_at TEXT NOT NULL
))";

// The columns in the order of DatabaseRows::kInsertProduct, which bindProduct binds.
constexpr const char* kStage =
    "INSERT OR REPLACE INTO temp.catalogue_staging (id, business_id, name, barcode, sku, "
    "selling_price, cost_price, stock_quantity, unit_label, category, updated_at) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* kCopy =
    "INSERT OR REPLACE INTO main.products_cache (id, business_id, name, barcode, sku, "
    "selling_price, cost_price, stock_quantity, unit_label, category, updated_at) "
    "SELECT id, business_id, name, barcode, sku, selling_price, cost_price, stock_quantity, "
    "unit_label, category, updated_at FROM temp.catalogue_staging ORDER BY rowid";

SqliteStatementUse preparedStaging(SqliteConnection& connection) {
    // Kept out of memory whatever SQLite was built with: the catalogue may be large.
    connection.execute("PRAGMA temp_store = FILE");
    connection.execute(kCreateStaging);
    // A deferred transaction that writes only the temporary table locks nothing of the file.
    connection.execute("BEGIN");
    return connection.prepare(kStage);
}

}  // namespace

CatalogueStaging::CatalogueStaging(SqliteConnection& connection, std::string businessId,
                                   std::string timestamp)
    : m_connection(connection),
      m_insert(preparedStaging(connection)),
      m_businessId(std::move(businessId)),
      m_timestamp(std::move(timestamp)) {}

void CatalogueStaging::add(const JsonMap& product) {
    DatabaseRows::bindProduct(*m_insert, product, m_businessId, m_timestamp);
    m_insert->step();
    m_insert->reset();
    ++m_count;
}

void CatalogueStaging::copyIntoCache() {
    m_connection.execute("COMMIT");
    SqliteTransaction transaction(m_connection);
    m_connection.execute(kCopy);
    ProductNameIndex::rebuild(m_connection);
    transaction.commit();
}

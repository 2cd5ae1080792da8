#include "storage/product_batch.h"

#include <cstddef>
#include <utility>

#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"

namespace {

// Below this many products a batch keeps the index entry by entry whatever the cache's size.
constexpr std::size_t kSmallBatch = 1000;

// Rebuilding reads every cached name once; per row, each replaced entry is read and dropped and
// each new one added, several times the work of a name read. Past a quarter of the cache, the
// rebuild is the cheaper.
ProductBatch::NameIndexUpkeep upkeepFor(SqliteConnection& connection, std::size_t products) {
    if (products < kSmallBatch) {
        return ProductBatch::NameIndexUpkeep::PerRow;
    }
    SqliteStatementUse count = connection.prepare("SELECT COUNT(*) FROM products_cache");
    const auto cached = static_cast<std::size_t>(DatabaseValues::readCount(*count));
    return products * 4 >= cached ? ProductBatch::NameIndexUpkeep::Rebuild
                                  : ProductBatch::NameIndexUpkeep::PerRow;
}

}  // namespace

ProductBatch::ProductBatch(SqliteConnection& connection, std::string businessId,
                           std::string timestamp, NameIndexUpkeep upkeep)
    : m_connection(connection),
      m_transaction(connection),
      m_findReplaced(connection.prepare("SELECT rowid, name FROM products_cache WHERE id = ?")),
      m_insert(connection.prepare(DatabaseRows::kInsertProduct)),
      m_businessId(std::move(businessId)),
      m_timestamp(std::move(timestamp)),
      m_upkeep(upkeep) {}

void ProductBatch::add(const JsonMap& product) {
    DatabaseRows::bindProduct(*m_insert, product, m_businessId, m_timestamp);
    std::optional<ProductNameIndex::Entry> replaced;
    if (m_upkeep == NameIndexUpkeep::PerRow) {
        DatabaseRows::bindProductId(*m_findReplaced, 1, product);
        if (m_findReplaced->step()) {
            replaced = ProductNameIndex::Entry{m_findReplaced->columnInteger(0),
                                               std::string(m_findReplaced->columnText(1))};
        }
        m_findReplaced->reset();
    }
    m_insert->step();
    m_insert->reset();
    if (m_upkeep == NameIndexUpkeep::PerRow) {
        // A row this batch wrote itself is not in the index yet: telling the index to drop an
        // entry it does not hold would break it.
        if (replaced && m_written.erase(replaced->rowid) == 0) {
            m_replaced.push_back(std::move(*replaced));
        }
        m_written.insert(m_connection.lastInsertRowid());
    }
}

void ProductBatch::commit() {
    if (m_upkeep == NameIndexUpkeep::Rebuild) {
        ProductNameIndex::rebuild(m_connection);
    } else {
        // Dropped first: every rowid written is above those it replaced.
        ProductNameIndex::forget(m_connection, std::exchange(m_replaced, {}));
        ProductNameIndex::add(m_connection,
                              std::vector<std::int64_t>(m_written.begin(), m_written.end()));
    }
    m_transaction.commit();
}

void ProductBatch::write(SqliteConnection& connection, std::string businessId,
                         std::string timestamp, const std::vector<JsonMap>& products) {
    ProductBatch batch(connection, std::move(businessId), std::move(timestamp),
                       upkeepFor(connection, products.size()));
    for (const JsonMap& product : products) {
        batch.add(product);
    }
    batch.commit();
}

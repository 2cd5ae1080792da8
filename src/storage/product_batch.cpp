#include "storage/product_batch.h"

#include <utility>

#include "storage/database_rows.h"
#include "storage/sqlite_connection.h"

ProductBatch::ProductBatch(SqliteConnection& connection, std::string businessId,
                           std::string timestamp)
    : m_transaction(connection),
      m_insert(connection.prepare(DatabaseRows::kInsertProduct)),
      m_businessId(std::move(businessId)),
      m_timestamp(std::move(timestamp)) {}

void ProductBatch::add(const JsonMap& product) {
    DatabaseRows::bindProduct(*m_insert, product, m_businessId, m_timestamp);
    m_insert->step();
    m_insert->reset();
}

void ProductBatch::commit() {
    m_transaction.commit();
}

void ProductBatch::write(SqliteConnection& connection, std::string businessId,
                         std::string timestamp, const std::vector<JsonMap>& products) {
    ProductBatch batch(connection, std::move(businessId), std::move(timestamp));
    for (const JsonMap& product : products) {
        batch.add(product);
    }
    batch.commit();
}

#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "storage/product_name_index.h"
#include "storage/sqlite_statement.h"
#include "storage/sqlite_transaction.h"
#include "utils/json_map.h"

class SqliteConnection;

// Product rows of one business written in one transaction with one time stamp, the name index
// with them: all of them once committed, none when the batch ends first. One statement serves the
// whole batch, rewound after each row.
class ProductBatch {
public:
    // How the batch keeps the name index: entry by entry, or made anew at the end, which is
    // cheaper once the batch replaces a good part of the cache.
    enum class NameIndexUpkeep { PerRow, Rebuild };

    ProductBatch(SqliteConnection& connection, std::string businessId, std::string timestamp,
                 NameIndexUpkeep upkeep = NameIndexUpkeep::PerRow);
    ProductBatch(const ProductBatch&) = delete;
    ProductBatch& operator=(const ProductBatch&) = delete;

    // Throws RecordTypeError for a map, or a value in it, of the wrong type.
    void add(const JsonMap& product);
    void commit();

    // Writes the list as one batch.
    static void write(SqliteConnection& connection, std::string businessId, std::string timestamp,
                      const std::vector<JsonMap>& products);

private:
    SqliteConnection& m_connection;
    SqliteTransaction m_transaction;
    // Declared after the transaction: the statements let go of the file before it ends.
    SqliteStatementUse m_findReplaced;
    SqliteStatementUse m_insert;
    std::string m_businessId;
    std::string m_timestamp;
    NameIndexUpkeep m_upkeep;
    // The index's entries of the rows replaced so far, and the rows written that are still there.
    std::vector<ProductNameIndex::Entry> m_replaced;
    std::set<std::int64_t> m_written;
};

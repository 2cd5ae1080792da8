#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/sqlite_statement.h"
#include "storage/sqlite_transaction.h"
#include "utils/json_map.h"

class SqliteConnection;

// Product rows of one business written in one transaction with one time stamp: all of them once
// committed, none when the batch ends first. One statement serves the whole batch, rewound after
// each row: a catalogue refresh writes tens of thousands of rows.
class ProductBatch {
public:
    ProductBatch(SqliteConnection& connection, std::string businessId, std::string timestamp);
    ProductBatch(const ProductBatch&) = delete;
    ProductBatch& operator=(const ProductBatch&) = delete;

    // Throws RecordTypeError for a map, or a value in it, of the wrong type.
    void add(const JsonMap& product);
    void commit();

    // Writes the list as one batch.
    static void write(SqliteConnection& connection, std::string businessId, std::string timestamp,
                      const std::vector<JsonMap>& products);

private:
    SqliteTransaction m_transaction;
    // Declared after the transaction: the statement lets go of the file before it ends.
    SqliteStatementUse m_insert;
    std::string m_businessId;
    std::string m_timestamp;
};

#pragma once

#include <cstdint>
#include <string>

#include "storage/sqlite_statement.h"
#include "utils/json_map.h"

class SqliteConnection;

// A catalogue kept aside as it is read, in a temporary table of the reading connection, until it
// is whole; then copied into the product cache in one transaction. The table is the connection's
// own, so staging takes no lock on the database file: the terminal's other writes go on meanwhile,
// however long the catalogue takes to arrive.
class CatalogueStaging {
public:
    // Starts the staging transaction on the connection, which must be the reader's own.
    CatalogueStaging(SqliteConnection& connection, std::string businessId, std::string timestamp);
    CatalogueStaging(const CatalogueStaging&) = delete;
    CatalogueStaging& operator=(const CatalogueStaging&) = delete;

    // Throws RecordTypeError for a map, or a value in it, of the wrong type, as the cache does.
    void add(const JsonMap& product);
    std::int64_t count() const { return m_count; }
    // The staged rows replace the cached ones in the order they were read, and the name index is
    // made anew, in one transaction: readers see the old rows until it commits.
    void copyIntoCache();

private:
    SqliteConnection& m_connection;
    SqliteStatementUse m_insert;
    std::string m_businessId;
    std::string m_timestamp;
    std::int64_t m_count = 0;
};

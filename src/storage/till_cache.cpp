/*
 * Keeps a local copy of each business's tills and reads back the active ones. Writes wait for
 * their turn before asking for the connection, while reads ask for it directly. Rows are bound by
 * DatabaseRows going in and read by DatabaseValues coming out.
 */
#include "storage/till_cache.h"

#include <string>

#include "storage/database_connection.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"

TillCache::TillCache(DatabaseConnection& database) : m_database(database) {}

QCoro::Task<> TillCache::cacheTills(QString businessId, std::vector<JsonMap> tills) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    const std::string business = businessId.toStdString();
    // Taken once before the loop, so all tills of a call get the same stamp.
    const std::string stamp = DatabaseRows::timestampNow();
    for (const JsonMap& till : tills) {
        // The use ends with each pass and resets the cached statement; SQLite refuses new bindings
        // on a stepped statement until then.
        SqliteStatementUse insert = connection->prepare(DatabaseRows::kInsertTill);
        DatabaseRows::bindTill(*insert, till, business, stamp);
        insert->step();
    }
}

QCoro::Task<std::vector<JsonMap>> TillCache::getCachedTills(QString businessId) {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM tills_cache WHERE business_id = ? AND is_active = 1 "
        "ORDER BY till_number ASC");
    select->bindText(1, businessId.toStdString());
    co_return DatabaseValues::readRows(*select);
}

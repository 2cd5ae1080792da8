#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "utils/json_map.h"

class DatabaseConnection;

// The cached tills of every business ("tills_cache"), listed when the back office cannot be
// reached. Each write replaces the row with the same id.
class TillCache {
public:
    explicit TillCache(DatabaseConnection& database);
    TillCache(const TillCache&) = delete;
    TillCache& operator=(const TillCache&) = delete;

    // One write per till, no transaction: a failure keeps the tills written before it.
    QCoro::Task<> cacheTills(QString businessId, std::vector<JsonMap> tills);
    // Active tills by till number.
    QCoro::Task<std::vector<JsonMap>> getCachedTills(QString businessId);

private:
    DatabaseConnection& m_database;
};

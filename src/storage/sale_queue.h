#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "utils/json_map.h"
#include "utils/timestamp.h"

class DatabaseConnection;

// The sales made without the back office ("offline_sales"), of every business, waiting to be
// sent. Rows are never deleted: a sent sale stays, marked.
class SaleQueue {
public:
    explicit SaleQueue(DatabaseConnection& database);
    SaleQueue(const SaleQueue&) = delete;
    SaleQueue& operator=(const SaleQueue&) = delete;

    // Throws OfflineSaleIdClash when a queued sale already has the id; nothing is written.
    // A disk that refuses the row (full, failing) fails with a message naming the file.
    QCoro::Task<> saveOfflineSale(JsonMap sale);
    // Unsent sales of every business, in the order they were queued.
    QCoro::Task<std::vector<JsonMap>> getUnsyncedSales();
    QCoro::Task<std::int64_t> getUnsyncedCount();
    // When the oldest sale still waiting to be sent was queued; none when every sale is sent.
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> markSaleSynced(QString saleId);
    // Rewrites the shift id of every queued sale that carries the old one, sent or not.
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

private:
    DatabaseConnection& m_database;
};

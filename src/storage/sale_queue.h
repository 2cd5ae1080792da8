#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "utils/json_map.h"
#include "utils/timestamp.h"

class DatabaseConnection;
class SqliteConnection;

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
    // The number after a receipt number that is taken.
    using NextReceiptNumber = std::function<QString(const QString& taken)>;
    // saveOfflineSale under the first receipt number, from the sale's own on, that no queued
    // sale of its till ("till_id", null a till of its own) has, so that a number names one sale
    // of a till. A till's numbers must sort as texts in the order `next` makes them. Gives the
    // number the sale was queued under.
    QCoro::Task<QString> saveOfflineSaleUnderFreeNumber(JsonMap sale, NextReceiptNumber next);
    // The queued sale of the till with the receipt number, sent or not; none when there is
    // none. Two tills may give the same number, each to a sale of its own.
    QCoro::Task<std::optional<JsonMap>> saleByReceiptNumber(std::optional<QString> tillId,
                                                            QString receiptNumber);
    // Unsent sales of every business, in the order they were queued.
    QCoro::Task<std::vector<JsonMap>> getUnsyncedSales();
    QCoro::Task<std::int64_t> getUnsyncedCount();
    // When the oldest sale still waiting to be sent was queued; none when every sale is sent.
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> markSaleSynced(QString saleId);
    // The receipt number the back office recorded a sent sale under ("recorded_receipt_number").
    QCoro::Task<> noteRecordedReceipt(QString saleId, QString receiptNumber);
    // Rewrites the shift id of every queued sale that carries the old one, sent or not.
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

private:
    // Inserts the row; the caller holds the write turn.
    static void insert(SqliteConnection& connection, const JsonMap& sale);

    DatabaseConnection& m_database;
};

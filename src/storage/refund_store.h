#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "models/refund.h"

class DatabaseConnection;

// What this till's refunds took back of one sale.
struct LocalReturns {
    // Units per product id.
    std::map<QString, std::int64_t> units;
    double paidBack = 0.0;
};

// The returns this till made ("refunds"): those recorded online, kept marked as sent, and
// those queued offline, waiting to be sent under their keys. Rows are never deleted.
class RefundStore {
public:
    explicit RefundStore(DatabaseConnection& database);
    RefundStore(const RefundStore&) = delete;
    RefundStore& operator=(const RefundStore&) = delete;

    // Flushed before it returns; fails with a message naming the file when the disk refuses it.
    QCoro::Task<> saveRefund(Refund refund, bool sent);
    // Unsent refunds of every business, in the order they were made.
    QCoro::Task<std::vector<Refund>> unsentRefunds();
    QCoro::Task<std::int64_t> unsentCount();
    // The back office recorded the refund under its number.
    QCoro::Task<> markRefundSent(QString refundKey, QString refundNumber);
    // What came back of the sale at this till; only what the back office does not hold yet
    // when unsentOnly.
    QCoro::Task<LocalReturns> returnsOf(QString businessId, QString receiptNumber, bool unsentOnly);
    // Rewrites the shift id of every refund that carries the old one.
    QCoro::Task<> relinkShiftId(QString oldShiftId, QString newShiftId);

private:
    DatabaseConnection& m_database;
};

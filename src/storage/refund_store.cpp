/*
 * Keeps refunds as rows of the refunds table and reads them back, both to send them and to sum up
 * what a receipt has already had returned. The synced column drives the sending: saveRefund sets
 * it to 0 or 1, unsentRefunds and unsentCount look for 0, and markRefundSent turns it to 1. A
 * refund's lines travel as one JSON text in items_json, written by linesJson and read by linesOf.
 * Each method that writes awaits the write turn before it takes the connection.
 */
#include "storage/refund_store.h"

#include <optional>
#include <string>
#include <string_view>

#include "models/map_fields.h"
#include "storage/database_connection.h"
#include "storage/database_values.h"
#include "storage/sqlite_connection.h"
#include "storage/unflushed_write.h"
#include "utils/json_map.h"

namespace {

std::string text(const QString& value) {
    return value.toStdString();
}

// An unset value is stored as SQL NULL rather than as an empty text, so the two stay distinct in
// the table.
void bindOptionalText(SqliteStatement& statement, int index, const std::optional<QString>& value) {
    if (value) {
        statement.bindText(index, text(*value));
    } else {
        statement.bindNull(index);
    }
}

// The keys must stay those that linesOf reads: rows already stored keep the old names, so renaming
// one here would make them unreadable or need both spellings there. A refund without lines is
// stored as an empty array.
std::string linesJson(const std::vector<RefundLine>& lines) {
    JsonMap list = JsonMap::array();
    for (const RefundLine& line : lines) {
        list.push_back({{"product_id", text(line.productId)},
                        {"product_name", text(line.productName)},
                        {"quantity", line.quantity},
                        {"unit_price", line.unitPrice},
                        {"discount", line.discount},
                        {"pay_back", line.payBack}});
    }
    return list.dump();
}

// Broken JSON, a missing number or a text in a number's place throws, so one damaged row ends the
// caller's whole read instead of passing as a line of zeros.
std::vector<RefundLine> linesOf(const QString& json) {
    std::vector<RefundLine> lines;
    for (const JsonMap& item : JsonMap::parse(json.toStdString())) {
        RefundLine line;
        line.productId = MapFields::text(item, "product_id");
        line.productName = MapFields::text(item, "product_name");
        line.quantity = item.at("quantity").get<std::int64_t>();
        line.unitPrice = item.at("unit_price").get<double>();
        line.discount = item.at("discount").get<double>();
        line.payBack = item.at("pay_back").get<double>();
        lines.push_back(line);
    }
    return lines;
}

// Rebuilds a refund from a full row, the reverse of saveRefund, except that synced has no field
// here. Inside this function text means MapFields::text, which reads a column; the using
// declaration hides the file's own text, which converts a QString for binding.
Refund refundOf(const JsonMap& row) {
    using MapFields::text;
    Refund refund;
    refund.refundKey = text(row, "refund_key");
    refund.businessId = text(row, "business_id");
    refund.tillId = text(row, "till_id");
    refund.tillName = text(row, "till_name");
    refund.shiftId = text(row, "shift_id");
    refund.staffId = text(row, "staff_id");
    refund.staffName = text(row, "staff_name");
    refund.approverId = MapFields::optionalText(row, "approver_id");
    refund.originalReceiptNumber = text(row, "original_receipt_number");
    refund.lines = linesOf(text(row, "items_json"));
    refund.method = text(row, "refund_method");
    refund.total = DatabaseValues::toDouble(MapFields::valueOrNull(row, "total"), "total");
    refund.reason = text(row, "reason");
    refund.createdAt = text(row, "created_at");
    refund.refundNumber = text(row, "refund_number");
    // The flag is stored as the integer 0 or 1; a null counts as 0, so the refund then reads as
    // not offline.
    refund.isOffline = MapFields::optionalInteger(row, "is_offline").value_or(0) != 0;
    return refund;
}

}  // namespace

RefundStore::RefundStore(DatabaseConnection& database) : m_database(database) {}

// The refund is taken by value because the coroutine may be suspended before it binds anything,
// and a reference could outlive the caller's object. With sent false the row starts at synced 0,
// and unsentRefunds gives it until it is marked.
QCoro::Task<> RefundStore::saveRefund(Refund refund, bool sent) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse insert = connection->prepare(
        "INSERT INTO refunds (refund_key, business_id, till_id, till_name, shift_id, staff_id,"
        " staff_name, approver_id, original_receipt_number, items_json, refund_method, total,"
        " reason, created_at, refund_number, is_offline, synced)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Positions count from 1 and follow the column list above. A column added in the middle shifts
    // every later bind, so list, placeholders and numbers must change together.
    insert->bindText(1, text(refund.refundKey));
    insert->bindText(2, text(refund.businessId));
    insert->bindText(3, text(refund.tillId));
    insert->bindText(4, text(refund.tillName));
    insert->bindText(5, text(refund.shiftId));
    insert->bindText(6, text(refund.staffId));
    insert->bindText(7, text(refund.staffName));
    bindOptionalText(*insert, 8, refund.approverId);
    insert->bindText(9, text(refund.originalReceiptNumber));
    insert->bindText(10, linesJson(refund.lines));
    insert->bindText(11, text(refund.method));
    insert->bindDouble(12, refund.total);
    insert->bindText(13, text(refund.reason));
    insert->bindText(14, text(refund.createdAt));
    insert->bindText(15, text(refund.refundNumber));
    insert->bindInteger(16, refund.isOffline ? 1 : 0);
    insert->bindInteger(17, sent ? 1 : 0);
    insert->step();
}

QCoro::Task<std::vector<Refund>> RefundStore::unsentRefunds() {
    SqliteConnection* connection = co_await m_database.connection();
    // Rowid order is the order they were made (rows are never deleted).
    SqliteStatementUse select =
        connection->prepare("SELECT * FROM refunds WHERE synced = 0 ORDER BY rowid");
    std::vector<Refund> refunds;
    for (const JsonMap& row : DatabaseValues::readRows(*select)) {
        refunds.push_back(refundOf(row));
    }
    co_return refunds;
}

// Counts in SQL without parsing any lines, so a row whose items_json cannot be read is still
// counted.
QCoro::Task<std::int64_t> RefundStore::unsentCount() {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse count = connection->prepare("SELECT COUNT(*) FROM refunds WHERE synced = 0");
    co_return DatabaseValues::readCount(*count);
}

// Replaces the refund number stored by saveRefund and clears the row from the unsent ones in one
// statement, so neither change can be seen without the other. Repeating the call with the same
// values changes nothing more, and an unknown key updates no row.
QCoro::Task<> RefundStore::markRefundSent(QString refundKey, QString refundNumber) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse update = connection->prepare(
        "UPDATE refunds SET synced = 1, refund_number = ? WHERE refund_key = ?");
    update->bindText(1, text(refundNumber));
    update->bindText(2, text(refundKey));
    // A mark lost to a power cut sends the refund once more under its key, which the back
    // office records once.
    const UnflushedWrite unflushed(*connection);
    // Must run while unflushed is alive: the guard is declared before the step and lasts to the
    // end of the method.
    update->step();
}

// Sums a receipt's refunds, units by product and money over all of them. With unsentOnly, refunds
// already marked as sent are left out; a receipt without matching refunds gives the result as it
// was first constructed.
QCoro::Task<LocalReturns> RefundStore::returnsOf(QString businessId, QString receiptNumber,
                                                 bool unsentOnly) {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse select = connection->prepare(
        unsentOnly ? "SELECT items_json, total FROM refunds WHERE business_id = ? AND"
                     " original_receipt_number = ? AND synced = 0"
                   : "SELECT items_json, total FROM refunds WHERE business_id = ? AND"
                     " original_receipt_number = ?");
    select->bindText(1, text(businessId));
    select->bindText(2, text(receiptNumber));
    LocalReturns returns;
    while (select->step()) {
        // The view points into the statement's current row and is good only until the next step,
        // so the text is copied into a QString and parsed within this pass.
        const std::string_view items = select->columnText(0);
        for (const RefundLine& line :
             linesOf(QString::fromUtf8(items.data(), static_cast<qsizetype>(items.size())))) {
            // Lines of one product add up within a refund and across refunds: 2 units in one and 1
            // in another give 3.
            returns.units[line.productId] += line.quantity;
        }
        // Added once per refund, outside the line loop: a total of 12 on a refund with three lines
        // must count as 12, not 36.
        returns.paidBack += select->columnDouble(1);
    }
    co_return returns;
}

// Moves the refunds of a shift to its new id, sent and unsent alike; when none carries the old id,
// nothing changes.
QCoro::Task<> RefundStore::relinkShiftId(QString oldShiftId, QString newShiftId) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse update =
        connection->prepare("UPDATE refunds SET shift_id = ? WHERE shift_id = ?");
    // The new id is bound first because SET comes before WHERE, the opposite of the parameter
    // order; swapped, the update would look for the wrong shift.
    update->bindText(1, text(newShiftId));
    update->bindText(2, text(oldShiftId));
    update->step();
}

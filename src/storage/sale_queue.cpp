#include "storage/sale_queue.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "models/map_fields.h"
#include "storage/database_connection.h"
#include "storage/database_file_problem.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/offline_sale_id_clash.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_failure.h"
#include "storage/sqlite_statement.h"
#include "storage/unflushed_write.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

// A till id as the queue compares it: text, or null for a sale queued without a till.
void bindTill(SqliteStatement& statement, int index, const JsonMap& tillId) {
    if (tillId.is_string()) {
        statement.bindText(index, tillId.get_ref<const std::string&>());
    } else {
        statement.bindNull(index);
    }
}

}  // namespace

SaleQueue::SaleQueue(DatabaseConnection& database) : m_database(database) {}

QCoro::Task<> SaleQueue::saveOfflineSale(JsonMap sale) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    insert(*connection, sale);
}

QCoro::Task<QString> SaleQueue::saveOfflineSaleUnderFreeNumber(JsonMap sale,
                                                               NextReceiptNumber next) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    // Between this read and the insert nothing waits, so no other write comes in between.
    const JsonMap& own = MapFields::valueOrNull(sale, "receipt_number");
    if (!own.is_string()) {
        throw Failure(QStringLiteral("Offline sale has no receipt number"));
    }
    QString number = QString::fromStdString(own.get<std::string>());
    SqliteStatementUse taken = connection->prepare(
        "SELECT receipt_number FROM offline_sales WHERE till_id IS ? AND receipt_number >= ? "
        "ORDER BY receipt_number");
    bindTill(*taken, 1, MapFields::valueOrNull(sale, "till_id"));
    taken->bindText(2, number.toStdString());
    while (taken->step()) {
        const std::string_view text = taken->columnText(0);
        if (QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) != number) {
            break;
        }
        number = next(number);
    }
    sale["receipt_number"] = number.toStdString();
    insert(*connection, sale);
    co_return number;
}

QCoro::Task<std::optional<JsonMap>> SaleQueue::saleByReceiptNumber(std::optional<QString> tillId,
                                                                   QString receiptNumber) {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM offline_sales WHERE till_id IS ? AND receipt_number = ? ORDER BY rowid "
        "LIMIT 1");
    bindTill(*select, 1, tillId ? JsonMap(tillId->toStdString()) : JsonMap());
    select->bindText(2, receiptNumber.toStdString());
    co_return DatabaseValues::readFirstRow(*select);
}

void SaleQueue::insert(SqliteConnection& connection, const JsonMap& sale) {
    SqliteStatementUse insert = connection.prepare(DatabaseRows::kInsertOfflineSale);
    DatabaseRows::bindOfflineSale(*insert, sale, DatabaseRows::timestampNow());
    try {
        insert->step();
    } catch (const SqliteFailure& failure) {
        // SQLite keeps no error number for a failed write to the log; the one the write left
        // behind tells a full disk from a failing one, and nothing since has touched it.
        const int systemError = errno;
        if (failure.extendedCode() != SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw DatabaseFileProblem::saleNotSaved(DatabaseFileProblem::pathOf(connection),
                                                    failure, systemError);
        }
        const JsonMap& id = sale.at("id");
        const QString saleId =
            QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
        qCWarning(databaseLog).noquote().nospace()
            << "Offline sale " << saleId << " is already queued";
        throw OfflineSaleIdClash(saleId);
    }
}

QCoro::Task<std::vector<JsonMap>> SaleQueue::getUnsyncedSales() {
    SqliteConnection* connection = co_await m_database.connection();
    // Rowid order is insertion order (rows are never deleted): sales go out as they were made.
    SqliteStatementUse select =
        connection->prepare("SELECT * FROM offline_sales WHERE synced = 0 ORDER BY rowid");
    co_return DatabaseValues::readRows(*select);
}

QCoro::Task<std::int64_t> SaleQueue::getUnsyncedCount() {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse count =
        connection->prepare("SELECT COUNT(*) as count FROM offline_sales WHERE synced = 0");
    co_return DatabaseValues::readCount(*count);
}

QCoro::Task<std::optional<Timestamp>> SaleQueue::oldestUnsyncedSaleTime() {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse select = connection->prepare(
        "SELECT created_at FROM offline_sales WHERE synced = 0 ORDER BY rowid LIMIT 1");
    if (!select->step()) {
        co_return std::nullopt;
    }
    const std::string_view text = select->columnText(0);
    co_return Timestamp::parseIso(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QCoro::Task<> SaleQueue::markSaleSynced(QString saleId) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse update =
        connection->prepare("UPDATE offline_sales SET synced = 1 WHERE id = ?");
    update->bindText(1, saleId.toStdString());
    // A mark lost to a power cut sends the sale once more under its key, which the back office
    // records once: not worth a flush of the disk for every sale a sync run sends.
    const UnflushedWrite unflushed(*connection);
    update->step();
}

QCoro::Task<> SaleQueue::noteRecordedReceipt(QString saleId, QString receiptNumber) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse update =
        connection->prepare("UPDATE offline_sales SET recorded_receipt_number = ? WHERE id = ?");
    update->bindText(1, receiptNumber.toStdString());
    update->bindText(2, saleId.toStdString());
    // Lost to a power cut, the number comes back with the next answer to the same key.
    const UnflushedWrite unflushed(*connection);
    update->step();
}

QCoro::Task<> SaleQueue::relinkOfflineShiftId(QString oldShiftId, QString newShiftId) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse update =
        connection->prepare("UPDATE offline_sales SET shift_id = ? WHERE shift_id = ?");
    update->bindText(1, newShiftId.toStdString());
    update->bindText(2, oldShiftId.toStdString());
    update->step();
}

/*
 * Stores vouchers per business and judges one by its code from local data alone. A lookup finds
 * the active cached row, counts the unsent sales that used the voucher, and passes both with the
 * subtotal and the current time to OfflineVoucherRules. The count reads offline_sales, so a sale
 * weighs on the voucher from being queued until it is marked synced.
 */
#include "storage/voucher_cache.h"

#include "platform/clock.h"
#include "storage/database_connection.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/offline_voucher_rules.h"
#include "storage/sqlite_connection.h"

VoucherCache::VoucherCache(DatabaseConnection& database) : m_database(database) {}

QCoro::Task<> VoucherCache::cacheVoucher(QString businessId, JsonMap voucher) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse insert = connection->prepare(DatabaseRows::kInsertVoucher);
    DatabaseRows::bindVoucher(*insert, voucher, businessId.toStdString(),
                              DatabaseRows::timestampNow());
    insert->step();
}

QCoro::Task<std::optional<JsonMap>> VoucherCache::lookupVoucherLocal(QString businessId,
                                                                     QString code,
                                                                     double subtotal) {
    SqliteConnection* connection = co_await m_database.connection();
    // Declared outside the block so that the row outlives the select, which is reset at the
    // closing brace before the second query starts.
    std::optional<JsonMap> row;
    {
        SqliteStatementUse select = connection->prepare(
            "SELECT * FROM vouchers_cache WHERE business_id = ? AND code = ? AND is_active = 1 "
            "LIMIT 1");
        select->bindText(1, businessId.toStdString());
        // A code typed as "save10" is looked up as "SAVE10", so the match relies on cached codes
        // being upper case.
        select->bindText(2, code.toUpper().toStdString());
        row = DatabaseValues::readFirstRow(*select);
    }
    if (!row) {
        co_return std::nullopt;
    }
    // The back office has not counted the uses still in the queue.
    SqliteStatementUse queued = connection->prepare(
        "SELECT COUNT(*) as count FROM offline_sales WHERE synced = 0 AND business_id = ? AND "
        "(voucher_id = ? OR upper(voucher_code) = ?)");
    queued->bindText(1, businessId.toStdString());
    const JsonMap& id = row->at("id");
    queued->bindText(2, id.is_string() ? id.get<std::string>() : std::string());
    queued->bindText(3, code.toUpper().toStdString());
    // A sale matching by both id and code is still one row: three unsent sales with the voucher
    // give 3, not 6.
    const std::int64_t queuedUses = DatabaseValues::readCount(*queued);
    co_return OfflineVoucherRules::judge(*row, subtotal, Clock::now(), queuedUses);
}

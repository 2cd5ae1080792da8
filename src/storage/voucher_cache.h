#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "utils/json_map.h"

class DatabaseConnection;

// The cached vouchers of every business ("vouchers_cache"), judged by the offline rules when the
// back office cannot be reached. Each write replaces the row with the same id.
class VoucherCache {
public:
    explicit VoucherCache(DatabaseConnection& database);
    VoucherCache(const VoucherCache&) = delete;
    VoucherCache& operator=(const VoucherCache&) = delete;

    QCoro::Task<> cacheVoucher(QString businessId, JsonMap voucher);
    // The validation map of an active cached voucher that passes the offline rules, or none.
    QCoro::Task<std::optional<JsonMap>> lookupVoucherLocal(QString businessId, QString code,
                                                           double subtotal);

private:
    DatabaseConnection& m_database;
};

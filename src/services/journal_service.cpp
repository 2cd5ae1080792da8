#include "services/journal_service.h"

#include <exception>
#include <utility>

#include "platform/clock.h"
#include "services/journal_records.h"
#include "storage/database_service.h"
#include "storage/journal_row.h"
#include "utils/log_categories.h"

namespace {

JournalRow rowOf(const char* kind, const JournalService::Origin& origin, JsonMap record) {
    JournalRow row;
    row.kind = QString::fromLatin1(kind);
    row.businessId = origin.businessId;
    row.tillId = origin.tillId;
    row.shiftId = origin.shiftId;
    row.staffId = origin.staffId;
    row.staffName = origin.staffName;
    row.record = std::move(record);
    return row;
}

}  // namespace

JournalService::JournalService(DatabaseService& database, std::chrono::days keepFor)
    : m_database(database), m_keepFor(keepFor) {}

QCoro::Task<> JournalService::recordSale(Sale sale) {
    const Origin origin{sale.businessId, sale.tillId, sale.shiftId, sale.cashierId,
                        sale.cashierName};
    JournalRow row = rowOf(JournalRecords::kSale, origin, JournalRecords::saleRecord(sale));
    row.receiptNumber = sale.receiptNumber;
    co_await m_database.journal().append(std::move(row));
}

QCoro::Task<std::int64_t> JournalService::prune() {
    const std::int64_t keptSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(m_keepFor).count();
    std::int64_t pruned = 0;
    try {
        pruned =
            co_await m_database.journal().pruneBefore(Clock::now().toLocal().addSecs(-keptSeconds));
    } catch (const std::exception& failure) {
        qCWarning(databaseLog).noquote().nospace() << "Journal not pruned: " << failure.what();
        co_return 0;
    }
    if (pruned > 0) {
        qCInfo(databaseLog).noquote().nospace() << "Journal: " << pruned << " entries older than "
                                                << m_keepFor.count() << " days pruned";
    }
    co_return pruned;
}

/*
 * Files what happens at the till as journal rows and reads them back for reports, reprints and the
 * audit trail. Every write follows one path: a record is made as JSON, wrapped in a row with its
 * kind and origin, and appended to the store. Readers ask the store for rows by business, shift,
 * till or kind, decode the record, and take who and when from the row's columns where the record
 * leaves them out. Write errors reach the caller; only pruning catches its own.
 */
#include "services/journal_service.h"

#include <QStringList>
#include <exception>
#include <utility>

#include "platform/clock.h"
#include "services/journal_records.h"
#include "services/shift_figures.h"
#include "storage/database_service.h"
#include "storage/journal_row.h"
#include "utils/log_categories.h"

namespace {

// Fills what all kinds share. The receipt number stays unset, so a caller whose entry belongs to a
// receipt must add it before appending. The kind must be one of the JournalRecords constants, as
// the readers search by that same text.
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
    // Repeated outside the record because journaledSale searches for a sale by this column.
    row.receiptNumber = sale.receiptNumber;
    co_await m_database.journal().append(std::move(row));
}

QCoro::Task<> JournalService::recordRefund(Refund refund) {
    const Origin origin{refund.businessId, refund.tillId, refund.shiftId, refund.staffId,
                        refund.staffName};
    JournalRow row = rowOf(JournalRecords::kRefund, origin, JournalRecords::refundRecord(refund));
    // The refund is filed under its own number. That of the sale it comes back from is only inside
    // the record.
    row.receiptNumber = refund.refundNumber;
    co_await m_database.journal().append(std::move(row));
}

QCoro::Task<> JournalService::recordReceipt(Origin origin, PrintedReceipt receipt) {
    // The kind keeps originals and copies apart: journaledSale searches for kReceipt alone, so a
    // copy filed as kReprint cannot be taken for the first print.
    JournalRow row = rowOf(receipt.isCopy ? JournalRecords::kReprint : JournalRecords::kReceipt,
                           origin, JournalRecords::receiptRecord(receipt));
    row.receiptNumber = receipt.sale.receiptNumber;
    co_await m_database.journal().append(std::move(row));
}

// Stores the laid-out document in place of a PrintedReceipt. Entries of kind kReprint thus come in
// two shapes, and receiptOf throws on this one because it has no "business" or "sale".
QCoro::Task<> JournalService::recordSaleCopy(Origin origin, QString receiptNumber,
                                             RollDocument document) {
    JournalRow row =
        rowOf(JournalRecords::kReprint, origin, JsonMap{{"document", document.toJson()}});
    row.receiptNumber = std::move(receiptNumber);
    co_await m_database.journal().append(std::move(row));
}

QCoro::Task<> JournalService::recordMovement(Origin origin, CashMovement movement) {
    co_await m_database.journal().append(
        rowOf(JournalRecords::kCashMovement, origin, JournalRecords::movementRecord(movement)));
}

QCoro::Task<> JournalService::recordDrawerOpening(Origin origin, DrawerOccasion occasion,
                                                  QString detail) {
    co_await m_database.journal().append(
        rowOf(JournalRecords::kDrawer, origin, JournalRecords::drawerRecord(occasion, detail)));
}

// Who, where and in which shift go into the row through the origin, and the rest into the record.
// shiftAudit joins the two halves again.
QCoro::Task<> JournalService::recordAudit(QString businessId, AuditEntry entry) {
    const Origin origin{std::move(businessId), entry.tillId, entry.shiftId, entry.cashierId,
                        entry.cashierName};
    co_await m_database.journal().append(
        rowOf(JournalRecords::kAudit, origin, JournalRecords::auditRecord(entry)));
}

// Passes no till, so the rows are asked for by business and shift alone, and each entry gets its
// till from its own row.
QCoro::Task<std::vector<AuditEntry>> JournalService::shiftAudit(QString businessId,
                                                                QString shiftId) {
    const QStringList kinds{QString::fromLatin1(JournalRecords::kAudit)};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<std::vector<JournalRow>> read =
        m_database.journal().shiftRows(businessId, std::nullopt, QStringList{shiftId}, kinds);
    std::vector<AuditEntry> entries;
    for (const JournalRow& row : co_await std::move(read)) {
        // A row that cannot be decoded throws and ends the whole read, so a list with an entry
        // silently left out is not returned.
        AuditEntry entry = JournalRecords::auditOf(row.record);
        entry.cashierId = row.staffId;
        entry.cashierName = row.staffName;
        entry.shiftId = row.shiftId;
        entry.tillId = row.tillId;
        entries.push_back(std::move(entry));
    }
    co_return entries;
}

QCoro::Task<std::vector<CashMovement>> JournalService::shiftMovements(QString businessId,
                                                                      QString tillId,
                                                                      QStringList shiftIds) {
    const QStringList kinds{QString::fromLatin1(JournalRecords::kCashMovement)};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<std::vector<JournalRow>> read =
        m_database.journal().shiftRows(businessId, tillId, shiftIds, kinds);
    std::vector<CashMovement> movements;
    for (const JournalRow& row : co_await std::move(read)) {
        // The decoded movement lacks its maker and time until the next two lines copy them from
        // the row.
        CashMovement movement = JournalRecords::movementOf(row.record);
        movement.staffName = row.staffName;
        movement.madeAt = row.recordedAt;
        movements.push_back(std::move(movement));
    }
    co_return movements;
}

// The report comes in by value, has the journal's figures added to it and is handed back, so the
// caller's own copy is unchanged. No kinds are named in the query, unlike in the two readers
// above.
QCoro::Task<ShiftReport> JournalService::shiftFigures(ShiftReport report, QString businessId,
                                                      QString tillId, QStringList shiftIds) {
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<std::vector<JournalRow>> read =
        m_database.journal().shiftRows(businessId, tillId, shiftIds, QStringList{});
    const std::vector<JournalRow> rows = co_await std::move(read);
    ShiftFigures::addRows(report, rows);
    co_return report;
}

QCoro::Task<std::int64_t> JournalService::takeZNumber(QString businessId, QString tillId) {
    co_return co_await m_database.journal().takeZNumber(businessId, tillId);
}

QCoro::Task<> JournalService::recordReport(Origin origin, RollDocument document,
                                           std::optional<std::int64_t> zNumber) {
    // The number alone decides the type: with 12 the record says "z" and has a "z_number" of 12,
    // and without one it says "x" and has no such key.
    JsonMap record{{"report", zNumber ? "z" : "x"}, {"document", document.toJson()}};
    if (zNumber) {
        record["z_number"] = *zNumber;
    }
    co_await m_database.journal().append(rowOf(JournalRecords::kReport, origin, std::move(record)));
}

// Finds a sale and, if there is one, the receipt first printed for it. The result is empty only
// when no sale matches; a sale without a usable print still comes back, with firstPrint empty.
QCoro::Task<std::optional<JournalService::JournaledSale>> JournalService::journaledSale(
    QString businessId, QString tillId, std::optional<QString> receiptNumber) {
    JournalStore& journal = m_database.journal();
    // Named before the awaits: GCC 12 mishandles temporaries in a co_await.
    const QStringList sales{QString::fromLatin1(JournalRecords::kSale)};
    const QStringList prints{QString::fromLatin1(JournalRecords::kReceipt)};
    QCoro::Task<std::optional<JournalRow>> findSale =
        journal.latest(businessId, tillId, sales, receiptNumber);
    const std::optional<JournalRow> saleRow = co_await std::move(findSale);
    if (!saleRow) {
        co_return std::nullopt;
    }
    JournaledSale found{JournalRecords::saleOf(saleRow->record), std::nullopt};
    // Searches by the number of the sale just found, since the one passed in may be absent.
    QCoro::Task<std::optional<JournalRow>> findPrint =
        journal.latest(businessId, tillId, prints, found.sale.receiptNumber);
    const std::optional<JournalRow> printRow = co_await std::move(findPrint);
    // The print must come after its sale in the journal. For a sale at sequence 40, a print at 41
    // is its own, while one at 12 under the same number is older than the sale and is ignored.
    if (printRow && printRow->sequence > saleRow->sequence) {
        found.firstPrint = JournalRecords::receiptOf(printRow->record);
    }
    co_return found;
}

QCoro::Task<std::int64_t> JournalService::prune() {
    // The cutoff is set in seconds: keeping 30 days means 2,592,000 seconds before now, so it
    // falls at the present time of day and not at midnight.
    const std::int64_t keptSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(m_keepFor).count();
    std::int64_t pruned = 0;
    try {
        pruned =
            co_await m_database.journal().pruneBefore(Clock::now().toLocal().addSecs(-keptSeconds));
    } catch (const std::exception& failure) {
        // A failed pruning is logged and not passed on, so it cannot stop the caller's work. The
        // caller gets 0, the same as when nothing was old enough.
        qCWarning(databaseLog).noquote().nospace() << "Journal not pruned: " << failure.what();
        co_return 0;
    }
    if (pruned > 0) {
        qCInfo(databaseLog).noquote().nospace() << "Journal: " << pruned << " entries older than "
                                                << m_keepFor.count() << " days pruned";
    }
    co_return pruned;
}

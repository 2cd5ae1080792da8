#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/cash_movement.h"
#include "models/printed_receipt.h"
#include "models/refund.h"
#include "models/sale.h"
#include "models/shift_report.h"
#include "printing/roll_document.h"
#include "services/journal_records.h"

class DatabaseService;

// The electronic journal of this terminal, in its own database: every sale and return it
// completes, every receipt printed or reprinted, every cash movement, drawer opening and report,
// each with the whole value as it was, the staff member, till, shift and local time. Entries are
// only added; those older than the keeping time go at the start. Built once for the process.
//
// Every write fails with a Failure saying why the entry was not written; a caller whose work is
// already done (a sale recorded, a receipt printed) tells the cashier and goes on.
class JournalService {
public:
    // Who made an entry and where: the business, till and shift of the counter, and the
    // staff member at it.
    struct Origin {
        QString businessId;
        std::optional<QString> tillId;
        std::optional<QString> shiftId;
        QString staffId;
        QString staffName;
    };

    // A sale of this terminal as the journal holds it, with its receipt as first printed when
    // it was printed.
    struct JournaledSale {
        Sale sale;
        std::optional<PrintedReceipt> firstPrint;
    };

    using DrawerOccasion = JournalRecords::DrawerOccasion;

    static constexpr std::chrono::days kDefaultKeepFor{90};

    JournalService(DatabaseService& database, std::chrono::days keepFor = kDefaultKeepFor);
    JournalService(const JournalService&) = delete;
    JournalService& operator=(const JournalService&) = delete;

    // A sale recorded at the back office or queued, with the figures and receipt number it
    // was recorded under; made by its cashier at its till and shift.
    QCoro::Task<> recordSale(Sale sale);
    // A return recorded at the back office or queued, under the number it was recorded under;
    // made by its staff member at its till and shift.
    QCoro::Task<> recordRefund(Refund refund);
    // A receipt printed, or reprinted when it is a copy.
    QCoro::Task<> recordReceipt(Origin origin, PrintedReceipt receipt);
    // The copy of a sale that only the back office holds, as printed.
    QCoro::Task<> recordSaleCopy(Origin origin, QString receiptNumber, RollDocument document);

    // Cash paid in, paid out or dropped into the safe, made now.
    QCoro::Task<> recordMovement(Origin origin, CashMovement movement);
    // The drawer opened, with what it was opened for ("cash sale RCP-000012", "Open Drawer").
    QCoro::Task<> recordDrawerOpening(Origin origin, DrawerOccasion occasion, QString detail);

    // A correction or cash action of the business and who allowed it; its cashier, till,
    // shift and time are the entry's.
    QCoro::Task<> recordAudit(QString businessId, AuditEntry entry);
    // The audit rows of the business's shift, oldest first.
    QCoro::Task<std::vector<AuditEntry>> shiftAudit(QString businessId, QString shiftId);

    // The cash movements of the till's shifts, oldest first, each with who made it and when.
    QCoro::Task<std::vector<CashMovement>> shiftMovements(QString businessId, QString tillId,
                                                          QStringList shiftIds);

    // The report with the figures of the till's shifts added, as the journal holds them.
    QCoro::Task<ShiftReport> shiftFigures(ShiftReport report, QString businessId, QString tillId,
                                          QStringList shiftIds);
    // The till's next Z report number; never given twice, across restarts and shifts.
    QCoro::Task<std::int64_t> takeZNumber(QString businessId, QString tillId);
    // A shift report as printed; a Z report with its number.
    QCoro::Task<> recordReport(Origin origin, RollDocument document,
                               std::optional<std::int64_t> zNumber);

    // The till's newest sale, or its newest sale under the receipt number; none when the
    // journal holds no such sale.
    QCoro::Task<std::optional<JournaledSale>> journaledSale(QString businessId, QString tillId,
                                                            std::optional<QString> receiptNumber);

    // Deletes the entries older than the keeping time; gives how many went. Never fails: a
    // journal that cannot be pruned now is pruned at the next start, and the console says why.
    QCoro::Task<std::int64_t> prune();

private:
    DatabaseService& m_database;
    std::chrono::days m_keepFor;
};

/*
 * Prints a copy of an earlier receipt and journals that copy. Both public entries lead to one
 * coroutine, which looks for the sale in the journal first and turns to the back office only when
 * given a history record with an id. The printing flag is raised before the first await and
 * lowered after the last, which keeps a second reprint out meanwhile. The outcome is gathered in
 * local variables and announced in one notice at the end.
 */
#include "sale/receipt_reprints.h"

#include <QPointer>
#include <exception>
#include <utility>

#include "platform/clock.h"
#include "printing/receipt_printer.h"
#include "printing/sale_copy_document.h"
#include "sale/failure_text.h"
#include "sale/journal_attempt.h"
#include "sale/sale_session.h"
#include "services/journal_service.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"

ReceiptReprints::ReceiptReprints(Services services, const SaleSession& session, QObject* parent)
    : QObject(parent),
      m_pos(services.pos),
      m_journal(services.journal),
      m_printer(services.printer),
      m_session(session) {}

void ReceiptReprints::setPrinting(bool printing) {
    m_printing = printing;
    emit printingChanged();
}

// Without a receipt number the journal is asked for the newest sale, and without a record there is
// no back office sale to fall back on.
QCoro::Task<> ReceiptReprints::reprintLast() {
    return reprintOf(std::nullopt, std::nullopt);
}

QCoro::Task<> ReceiptReprints::reprint(SalesHistoryRecord record) {
    // The number is copied out first because the record is moved away in the call below, and the
    // order in which arguments are evaluated is not fixed.
    const QString receiptNumber = record.receiptNumber;
    return reprintOf(receiptNumber, std::move(record));
}

QCoro::Task<> ReceiptReprints::reprintOf(std::optional<QString> receiptNumber,
                                         std::optional<SalesHistoryRecord> record) {
    const std::optional<BusinessInfo>& business = m_session.business();
    const std::optional<QString>& tillId = m_session.shift().tillId;
    // A call while a copy is printing, or without a business or till, ends without a notice. No
    // await lies between this check and setPrinting(true), so a second call cannot slip in
    // between.
    if (m_printing || !business || !tillId) {
        co_return;
    }
    QPointer<ReceiptReprints> self(this);
    // The printer and the journal outlive the screen: a copy under way is printed and kept.
    JournalService& journal = m_journal;
    ReceiptPrinter& printer = m_printer;
    PosService& pos = m_pos;
    // Shop and origin are copied before the first await, so the copy belongs to the business and
    // origin in force when it was asked for, even if the session changes meanwhile.
    const BusinessInfo shop = *business;
    const JournalService::Origin origin = m_session.journalOrigin();
    setPrinting(true);
    QString printed;
    QString failed;
    std::optional<QString> journalProblem;
    try {
        // Every task is named before its await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<std::optional<JournalService::JournaledSale>> lookup =
            journal.journaledSale(shop.id, *tillId, receiptNumber);
        const std::optional<JournalService::JournaledSale> local = co_await std::move(lookup);
        if (local) {
            // A sale journaled without its first print gets a receipt built from the current
            // business details and the present time.
            PrintedReceipt copy =
                local->firstPrint.value_or(PrintedReceipt{shop, local->sale, Clock::now(), false});
            copy.isCopy = true;
            QCoro::Task<> job = printer.print(copy);
            co_await std::move(job);
            // Reached only once the print has completed: if printing throws, no number is set and
            // no copy is journaled.
            printed = copy.sale.receiptNumber;
            QCoro::Task<std::optional<QString>> entry = journalAttempt(
                journal.recordReceipt(origin, copy),
                QStringLiteral("Copy of receipt ") + printed + QStringLiteral(" printed but"));
            journalProblem = co_await std::move(entry);
        } else if (record && record->id) {
            QCoro::Task<SaleDetail> fetch = pos.saleDetail(*record->id);
            const SaleDetail detail = co_await std::move(fetch);
            const RollDocument copy = SaleCopyDocument::of(shop, *record, detail);
            QCoro::Task<> job = printer.printDocument(copy);
            co_await std::move(job);
            printed = record->receiptNumber;
            QCoro::Task<std::optional<QString>> entry = journalAttempt(
                journal.recordSaleCopy(origin, printed, copy),
                QStringLiteral("Copy of receipt ") + printed + QStringLiteral(" printed but"));
            journalProblem = co_await std::move(entry);
        } else {
            // Also the outcome for a history record that has no id and is not in the journal.
            failed = tr("No sale of this till to reprint");
        }
    } catch (...) {
        const QString reason = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote() << QStringLiteral("Receipt copy not printed: ") + reason;
        failed = tr("Receipt not printed: %1").arg(FailureTranslation::translated(reason));
    }
    // By now the printing and journaling are over; without this object only the flag and the
    // notice are dropped.
    if (!self) {
        co_return;
    }
    // Lowered before the notice, so a listener may start the next reprint from it.
    setPrinting(false);
    if (!failed.isEmpty()) {
        // Here the paper copy exists but its journal entry failed, so this notice takes the place
        // of the success message.
        emit noticeRequested(failed, true);
    } else if (journalProblem) {
        emit noticeRequested(journalNotice(*journalProblem), true);
    } else {
        emit noticeRequested(tr("Copy of receipt %1 printed").arg(printed), false);
    }
}

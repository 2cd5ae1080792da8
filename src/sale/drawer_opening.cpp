/*
 * Opens the drawer for an occasion such as a cash movement, then writes the opening to the console
 * log and the journal. Trouble comes back as a text for the cashier, so a caller can carry on with
 * its own work; an empty result means that it opened and was journaled, or that there is no
 * drawer.
 */
#include "sale/drawer_opening.h"

#include <QCoreApplication>
#include <exception>
#include <utility>

#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"
#include "sale/failure_text.h"
#include "sale/journal_attempt.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"

// Origin and detail are taken by value because they are used again after an await, when a caller's
// temporaries may be gone. Printer and journal are references and must outlive the task.
QCoro::Task<std::optional<QString>> openCashDrawer(ReceiptPrinter& printer, JournalService& journal,
                                                   JournalService::Origin origin,
                                                   JournalService::DrawerOccasion occasion,
                                                   QString detail) {
    CashDrawer* drawer = printer.cashDrawer();
    if (drawer == nullptr) {
        co_return std::nullopt;
    }
    const QString staffName =
        origin.staffName.isEmpty() ? QStringLiteral("(no staff)") : origin.staffName;
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> job = drawer->open();
        co_await std::move(job);
    } catch (...) {
        const QString reason = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote().nospace()
            << "Cash drawer not opened by " << staffName << " (" << detail << "): " << reason;
        // Leaves before the journal entry, so only a drawer that did open is journaled.
        co_return QCoreApplication::translate("PosSaleState", "Cash drawer did not open: %1")
            .arg(FailureTranslation::translated(reason));
    }
    qCInfo(posLog).noquote().nospace()
        << "Cash drawer opened by " << staffName << " (" << detail << ")";
    QCoro::Task<std::optional<QString>> entry =
        journalAttempt(journal.recordDrawerOpening(origin, occasion, detail),
                       QStringLiteral("Cash drawer opening (") + detail + QLatin1Char(')'));
    const std::optional<QString> problem = co_await std::move(entry);
    // The drawer is already open here, so this notice is about the missing entry alone.
    if (problem) {
        co_return journalNotice(*problem);
    }
    co_return std::nullopt;
}

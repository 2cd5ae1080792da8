/*
 * Carries a cash movement from the cashier's entry to the journal, the drawer and the slip, and
 * sums up a shift's movements for its notes. record() checks session and input, builds one
 * CashMovement and passes it along; a failed journal entry ends the chain, while later failures
 * only change the closing notice. m_recording turns a second call away until the first is through.
 * This object may be gone after an await, so record() works from locals and checks a QPointer
 * before it touches a member again. shiftSummary() reads the movements back and leaves the wording
 * to summaryOf().
 */
#include "sale/cash_movements.h"

#include <QPointer>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "platform/clock.h"
#include "printing/cash_slip_document.h"
#include "printing/receipt_printer.h"
#include "sale/drawer_opening.h"
#include "sale/failure_text.h"
#include "sale/sale_session.h"
#include "services/journal_service.h"
#include "utils/constants.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "utils/number_text.h"

// Journal, printer and session are kept as references and not owned, so they must outlive this
// object. The reasons are its own copy.
CashMovements::CashMovements(Services services, const SaleSession& session, Reasons reasons,
                             QObject* parent)
    : QObject(parent),
      m_journal(services.journal),
      m_printer(services.printer),
      m_session(session),
      m_reasons(std::move(reasons)) {}

// The three lists follow the order of the fields in Reasons: paid in, paid out, safe drop.
// Swapping them would offer the wrong reasons for a kind without any error.
CashMovements::Reasons CashMovements::defaultReasons() {
    return {{tr("Float top-up"), tr("Change from the bank")},
            {tr("Supplier payment"), tr("Petty cash"), tr("Staff expense")},
            {tr("Excess cash")}};
}

QString CashMovements::titleOf(CashMovement::Kind kind) {
    switch (kind) {
        case CashMovement::Kind::PaidIn:
            return tr("Paid In");
        case CashMovement::Kind::PaidOut:
            return tr("Paid Out");
        case CashMovement::Kind::SafeDrop:
            return tr("Safe Drop");
    }
    return {};
}

// Returns a reference to a list held by this object, so it is valid only as long as the object is.
const QStringList& CashMovements::reasonsFor(CashMovement::Kind kind) const {
    if (kind == CashMovement::Kind::PaidIn) {
        return m_reasons.paidIn;
    }
    return kind == CashMovement::Kind::PaidOut ? m_reasons.paidOut : m_reasons.safeDrop;
}

std::optional<QString> CashMovements::summaryOf(const std::vector<CashMovement>& movements,
                                                const QString& currencySymbol) {
    struct Sum {
        CashMovement::Kind kind;
        const char* text;
        double amount = 0.0;
        int count = 0;
    };
    // The order of this array is the order of the parts in the line, whatever order the movements
    // came in. QT_TR_NOOP only marks the texts for translation; tr() looks them up below.
    Sum sums[] = {{CashMovement::Kind::PaidIn, QT_TR_NOOP("paid in %1 (%2)")},
                  {CashMovement::Kind::PaidOut, QT_TR_NOOP("paid out %1 (%2)")},
                  {CashMovement::Kind::SafeDrop, QT_TR_NOOP("safe drops %1 (%2)")}};
    for (const CashMovement& movement : movements) {
        for (Sum& sum : sums) {
            if (sum.kind == movement.kind) {
                sum.amount += movement.amount;
                ++sum.count;
            }
        }
    }
    QStringList parts;
    for (const Sum& sum : sums) {
        // Tests the count, not the sum, so a kind is left out only when it had no movement.
        if (sum.count > 0) {
            parts.append(tr(sum.text).arg(formatMoney(currencySymbol, sum.amount)).arg(sum.count));
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    QString line = parts.join(QStringLiteral(", "));
    // The parts are lower case because any of them may come first; only the first letter of the
    // joined line is raised. The return above makes sure there is at least one part.
    line[0] = line[0].toUpper();
    return line;
}

QCoro::Task<std::optional<QString>> CashMovements::shiftSummary() const {
    const std::optional<BusinessInfo>& business = m_session.business();
    const JournalService::Origin origin = m_session.journalOrigin();
    // Without a business, a till or an open shift there is nothing to ask the journal for, and the
    // values read below would be empty optionals.
    if (!business || !origin.tillId || !origin.shiftId) {
        co_return std::nullopt;
    }
    // Worked out before the await, so that nothing of the session is needed once the journal has
    // answered.
    const QString symbol = AppConstants::currencySymbol(business->currency);
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<std::vector<CashMovement>> read =
            m_journal.shiftMovements(business->id, *origin.tillId, QStringList{*origin.shiftId});
        const std::vector<CashMovement> movements = co_await std::move(read);
        co_return summaryOf(movements, symbol);
    } catch (...) {
        // The shift closes all the same; its notes go without the summary.
        qCWarning(posLog).noquote()
            << QStringLiteral("Cash movements not summed for the shift's notes: ") +
                   stripExceptionPrefix(failureText(std::current_exception()));
    }
    co_return std::nullopt;
}

// The flag changes before the signal goes out, so a slot that asks isRecording() gets the new
// value.
void CashMovements::setRecording(bool recording) {
    m_recording = recording;
    emit recordingChanged();
}

QCoro::Task<> CashMovements::record(CashMovement::Kind kind, double amount, QString reason) {
    // A second call is dropped without a notice. No await lies between this test and
    // setRecording(true), so two calls on the same thread cannot both get past it.
    if (m_recording) {
        co_return;
    }
    const std::optional<BusinessInfo>& business = m_session.business();
    const JournalService::Origin origin = m_session.journalOrigin();
    reason = reason.trimmed();
    if (!business || !origin.tillId || !origin.shiftId) {
        emit noticeRequested(tr("No active shift"), true);
        co_return;
    }
    // Tests the amount as rounded to hundredths: 0.004 becomes 0 and is refused, 0.006 becomes
    // 0.01 and passes. The isfinite test is needed because NaN and infinity would not compare
    // below 1.
    if (!std::isfinite(amount) || std::round(amount * 100.0) < 1.0) {
        emit noticeRequested(tr("Enter an amount above zero"), true);
        co_return;
    }
    if (reason.isEmpty()) {
        emit noticeRequested(tr("Pick or type a reason"), true);
        co_return;
    }
    QPointer<CashMovements> self(this);
    // The journal and the printer outlive the screen: a movement under way is kept and printed.
    JournalService& journal = m_journal;
    ReceiptPrinter& printer = m_printer;
    // Copied, because the session's business may change or go away while the calls below are
    // awaited.
    const BusinessInfo shop = *business;
    const QString tillName = m_session.shift().tillName.value_or(QString());
    CashMovement movement;
    movement.kind = kind;
    // Kept to two decimals, so journal, slip and notice carry the same amount: 12.346 is recorded
    // as 12.35.
    movement.amount = std::round(amount * 100.0) / 100.0;
    movement.reason = reason;
    movement.staffName = origin.staffName;
    movement.madeAt = Clock::now();
    const QString amountText =
        formatMoney(AppConstants::currencySymbol(shop.currency), movement.amount);
    const QString what = titleOf(kind) + QLatin1Char(' ') + amountText;
    setRecording(true);
    std::optional<QString> failed;
    std::optional<QString> later;
    try {
        // Every task is named before its await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> entry = journal.recordMovement(origin, movement);
        co_await std::move(entry);
    } catch (...) {
        const QString why = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote() << QStringLiteral("Cash movement not recorded (") +
                                           CashMovement::keyOf(kind) + QLatin1Char(' ') +
                                           QString::number(movement.amount, 'f', 2) +
                                           QStringLiteral("): ") + why;
        failed = tr("%1 not recorded: %2").arg(what, FailureTranslation::translated(why));
    }
    // The drawer opens and the slip prints only for a movement the journal has taken. A drawer
    // that fails does not stop the slip, because openCashDrawer() hands its problem back as text.
    if (!failed) {
        QCoro::Task<std::optional<QString>> kick =
            openCashDrawer(printer, journal, origin, JournalService::DrawerOccasion::CashMovement,
                           CashMovement::keyOf(kind) + QLatin1Char(' ') +
                               QString::number(movement.amount, 'f', 2));
        later = co_await std::move(kick);
        try {
            QCoro::Task<> slip =
                printer.printDocument(CashSlipDocument::of(shop, movement, tillName));
            co_await std::move(slip);
        } catch (...) {
            const QString why = stripExceptionPrefix(failureText(std::current_exception()));
            qCWarning(posLog).noquote() << QStringLiteral("Cash slip not printed: ") + why;
            later = tr("%1 recorded, but the slip was not printed: %2")
                        .arg(what, FailureTranslation::translated(why));
        }
    }
    // The movement is done by now; only the flag and the notice are left, and both need this
    // object. If it is gone, the coroutine ends without touching a member.
    if (!self) {
        co_return;
    }
    // Cleared before the notice, so a slot that reacts to the notice can already start the next
    // movement.
    setRecording(false);
    if (failed) {
        emit noticeRequested(*failed, true);
    } else if (later) {
        emit noticeRequested(*later, true);
    } else {
        emit noticeRequested(tr("%1 recorded").arg(what), false);
    }
}

/*
 * Makes the X and Z reports of a shift through one shared path, print(). It collects the figures
 * from the sale queue and the journal, lays out the document, enters it in the journal and then
 * prints it. Failures end in a notice instead of reaching the caller. What is needed from the
 * session is taken before the first await, since the screen may be gone afterwards.
 */
#include "sale/shift_reports.h"

#include <QPointer>
#include <utility>

#include "models/shift_report.h"
#include "platform/clock.h"
#include "printing/receipt_printer.h"
#include "printing/shift_report_document.h"
#include "sale/failure_text.h"
#include "sale/journal_attempt.h"
#include "sale/sale_session.h"
#include "services/journal_service.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"

ShiftReports::ShiftReports(Services services, const SaleSession& session, QObject* parent)
    : QObject(parent),
      m_pos(services.pos),
      m_journal(services.journal),
      m_printer(services.printer),
      m_session(session) {}

void ShiftReports::setPrinting(bool printing) {
    m_printing = printing;
    emit printingChanged();
}

QCoro::Task<> ShiftReports::printX() {
    // Only an X report is turned away while another report is under way; printZ() has no such
    // check.
    if (m_printing) {
        co_return;
    }
    co_await print(std::nullopt);
}

QCoro::Task<> ShiftReports::printZ(Closed closed) {
    co_await print(std::move(closed));
}

QCoro::Task<> ShiftReports::print(std::optional<Closed> closed) {
    const std::optional<BusinessInfo> business = m_session.business();
    const JournalService::Origin origin = m_session.journalOrigin();
    // Both ids are dereferenced further down, so this check has to come first.
    if (!business || !origin.tillId || !origin.shiftId) {
        emit noticeRequested(tr("No active shift"), true);
        co_return;
    }
    QPointer<ShiftReports> self(this);
    // The services outlive the screen: a Z report under way prints after the logout.
    PosService& pos = m_pos;
    JournalService& journal = m_journal;
    ReceiptPrinter& printer = m_printer;
    // A reference into the session, so it is read in full before the first await and not used
    // after it.
    const ShiftSession& shift = m_session.shift();
    ShiftReport report;
    report.kind = closed ? ShiftReport::Kind::Z : ShiftReport::Kind::X;
    report.tillName = shift.tillName.value_or(QString());
    report.cashierName = origin.staffName;
    if (shift.shiftOpenedAt) {
        report.openedAt = Timestamp::parseIso(*shift.shiftOpenedAt);
    }
    report.openingFloat = shift.openingFloat;
    // A Z report covers the shifts named in the closing, an X report only the current one.
    const QStringList shiftIds = closed ? closed->shiftIds : QStringList{*origin.shiftId};
    if (closed) {
        report.countedCash = closed->countedCash;
        report.reconciliation = closed->reconciliation;
    }
    const QString what = closed ? tr("Z report") : tr("X report");
    // Set after the early return above, which would otherwise leave it on.
    setPrinting(true);
    std::optional<QString> failed;
    std::optional<QString> later;
    RollDocument document;
    try {
        // Every task is named before its await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<QStringList> unsent = pos.unsentReceiptNumbers(business->id, *origin.tillId);
        report.unsentReceipts = co_await std::move(unsent);
        // The report is moved into shiftFigures() and replaced by its answer, so the Z number and
        // the time are set on the one that comes back.
        QCoro::Task<ShiftReport> figures =
            journal.shiftFigures(std::move(report), business->id, *origin.tillId, shiftIds);
        report = co_await std::move(figures);
        if (closed) {
            // Taken after the figures have been read, so a failure up to there uses up no number.
            // An X report takes none.
            QCoro::Task<std::int64_t> number = journal.takeZNumber(business->id, *origin.tillId);
            report.zNumber = co_await std::move(number);
        }
        report.madeAt = Clock::now();
        document = ShiftReportDocument::of(*business, report);
    } catch (...) {
        const QString why = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote() << QStringLiteral("Shift report not made: ") + why;
        failed = tr("%1 not printed: %2").arg(what, FailureTranslation::translated(why));
    }
    // A report that could not be made is neither entered nor printed; only its notice remains.
    if (!failed) {
        // The journal comes before the paper, so a report whose printing fails has already been
        // put to the journal. A reason returned from there is kept for the notice and does not
        // stop the printing.
        QCoro::Task<std::optional<QString>> entry = journalAttempt(
            journal.recordReport(origin, document, report.zNumber), QStringLiteral("Shift report"));
        if (const std::optional<QString> reason = co_await std::move(entry)) {
            later = journalNotice(*reason);
        }
        try {
            QCoro::Task<> paper = printer.printDocument(document);
            co_await std::move(paper);
        } catch (...) {
            const QString why = stripExceptionPrefix(failureText(std::current_exception()));
            qCWarning(posLog).noquote() << QStringLiteral("Shift report not printed: ") + why;
            failed = tr("%1 not printed: %2").arg(what, FailureTranslation::translated(why));
        }
    }
    // The work above needs only the services and locals; from here on members and signals are
    // used, so the object must still exist.
    if (!self) {
        co_return;
    }
    setPrinting(false);
    // One notice per report: a failure to make or print it goes before a journal problem, and
    // success is said only without either.
    if (failed) {
        emit noticeRequested(*failed, true);
    } else if (later) {
        emit noticeRequested(*later, true);
    } else {
        emit noticeRequested(tr("%1 printed").arg(what), false);
    }
}

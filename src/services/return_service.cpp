/*
 * Finds the sale that goods come back from and turns the cashier's choice into a refund, recorded
 * at the back office or queued on this till. findSale joins the sale, from the till's queue or the
 * back office, with the returns this till holds of it, and the result travels in the ReturnRequest
 * to refund. There _refundOf checks and prices the choice, the approval is asked for,
 * _recordOrQueue stores the refund, and the journal entry and audit row follow. Problems in the
 * journal or the audit come back as text beside the refund instead of being thrown.
 */
#include "services/return_service.h"

#include <QDateTime>
#include <QUuid>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "backoffice/back_office_status.h"
#include "backoffice/lost_connection.h"
#include "backoffice/refund_client.h"
#include "models/map_fields.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "services/approval_prompt.h"
#include "services/approval_service.h"
#include "services/audit_trail.h"
#include "services/journal_service.h"
#include "storage/database_service.h"
#include "storage/database_values.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"
#include "utils/number_text.h"

namespace {

const FailurePattern kSaleNotFound(QT_TRANSLATE_NOOP("Failure", "Sale %1 not found"));
// The units left come first, then the product: "Only 2 of Soap can still be returned".
const FailurePattern kOnlyLeft(QT_TRANSLATE_NOOP("Failure", "Only %1 of %2 can still be returned"));
// QT_TRANSLATE_NOOP only marks a text for translation and leaves it as written, so a Failure made
// from one of these carries the English source text.
const char* const kNoReceipt = QT_TRANSLATE_NOOP("Failure", "Enter the receipt number");
const char* const kNothingChosen = QT_TRANSLATE_NOOP("Failure", "Choose what comes back");
const char* const kNoReason = QT_TRANSLATE_NOOP("Failure", "Give a reason for the return");
const char* const kNotApproved = QT_TRANSLATE_NOOP("Failure", "The return was not approved");
const char* const kUnknownMethod =
    QT_TRANSLATE_NOOP("Failure", "Choose cash, card or transfer to pay back");

// A shift id that starts like this belongs to a shift the back office has not been sent, so
// _recordOrQueue queues its refunds without trying to send them.
const QString kOfflineShiftPrefix = QStringLiteral("offline_");

// A queued sale's lines and figures, as the till queued them.
ReturnableSale queuedSaleOf(const JsonMap& row) {
    using MapFields::text;
    ReturnableSale sale;
    sale.receiptNumber = text(row, "receipt_number");
    sale.tillId = text(row, "till_id");
    sale.paymentMethod = text(row, "payment_method", QStringLiteral("cash"));
    sale.subtotal = DatabaseValues::toDouble(MapFields::valueOrNull(row, "subtotal"), "subtotal");
    sale.total = DatabaseValues::toDouble(MapFields::valueOrNull(row, "total"), "total");
    // A line without a quantity or unit price, or with one of another type, throws and fails the
    // whole sale, so no amount is ever worked out from a guess. A missing discount counts as 0,
    // and a missing name falls back to the product id.
    for (const JsonMap& item : JsonMap::parse(text(row, "items_json").toStdString())) {
        ReturnableLine line;
        line.productId = text(item, "product_id");
        line.productName = text(item, "product_name", line.productId);
        line.quantity = item.at("quantity").get<std::int64_t>();
        line.unitPrice = item.at("unit_price").get<double>();
        line.discount = item.value("discount", 0.0);
        sale.lines.push_back(line);
    }
    return sale;
}

// Adds to what the sale already counts as returned and replaces nothing, so findSale can call it
// once for each number the sale goes by.
void addReturns(ReturnableSale& sale, const LocalReturns& returns) {
    for (const auto& [productId, units] : returns.units) {
        sale.markReturned(productId, units);
    }
    sale.refunded += returns.paidBack;
}

// An exact match: "Cash" or an empty text is refused.
bool isMethod(const QString& method) {
    return method == QStringLiteral("cash") || method == QStringLiteral("card") ||
           method == QStringLiteral("transfer");
}

QString localNowText() {
    return Clock::now().toIsoText();
}

}  // namespace

ReturnService::ReturnService(ApiService& api, DatabaseService& database,
                             BackOfficeStatus& backOffice, ApprovalService& approvals,
                             AuditTrail& audit, JournalService& journal, const Config& config)
    : m_client(std::make_unique<RefundClient>(api)),
      m_database(database),
      m_backOffice(backOffice),
      m_approvals(approvals),
      m_audit(audit),
      m_journal(journal),
      m_budget(config.checkoutBudget) {}

// Defined here, where RefundClient is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
ReturnService::~ReturnService() = default;

QString ReturnService::newRefundKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The till's own queue is asked first. A sale still waiting there is answered locally; a sent or
// unknown one is looked up at the back office, and the queued copy steps in if that gives nothing.
QCoro::Task<ReturnableSale> ReturnService::findSale(QString businessId, QString tillId,
                                                    QString receiptNumber) {
    receiptNumber = receiptNumber.trimmed();
    if (receiptNumber.isEmpty()) {
        throw Failure(QString::fromUtf8(kNoReceipt));
    }
    RefundStore& refunds = m_database.refundStore();
    std::optional<JsonMap> queued =
        co_await m_database.saleQueue().saleByReceiptNumber(tillId, receiptNumber);
    // The queue is searched by till and number alone, so a sale of another business can turn up;
    // it is treated as if nothing had been queued.
    if (queued && MapFields::text(*queued, "business_id") != businessId) {
        queued.reset();
    }
    // The coroutine reads its captures through this closure, so the closure has to be a named
    // local that outlives each await of it.
    const auto fromQueue = [&]() -> QCoro::Task<ReturnableSale> {
        ReturnableSale sale = queuedSaleOf(*queued);
        // A row without the flag counts as not sent. refund passes this on as mustQueue, which
        // keeps the refund behind its sale.
        sale.awaitsSending = MapFields::optionalInteger(*queued, "synced").value_or(0) == 0;
        // With false, the refunds already sent count as well: no back office figures are in this
        // sale, so nothing is counted twice.
        addReturns(sale, co_await refunds.returnsOf(businessId, receiptNumber, false));
        co_return sale;
    };
    // Not at the back office yet: only this till knows what came back of it.
    if (queued && MapFields::optionalInteger(*queued, "synced").value_or(0) == 0) {
        co_return co_await fromQueue();
    }
    std::optional<ReturnableSale> recorded;
    try {
        // Thrown inside the try so that a known outage takes the same way out as a failed call:
        // the queued copy if there is one, else this failure to the caller.
        if (m_backOffice.isUnreachable()) {
            throw Failure(m_backOffice.failure());
        }
        // Sent: the back office knows it by its own number.
        const std::optional<QString> recordedNumber =
            queued ? MapFields::optionalText(*queued, "recorded_receipt_number") : std::nullopt;
        recorded =
            co_await m_client->findSale(businessId, recordedNumber.value_or(receiptNumber), tillId);
    } catch (const Failure& failure) {
        if (!queued) {
            throw;
        }
        qCInfo(posLog).noquote().nospace()
            << "Sale " << receiptNumber
            << " returned as this till queued it: " << failure.message();
    }
    // The back office answered but does not know the sale. That is a failure only if this till has
    // no copy either.
    if (!recorded) {
        if (queued) {
            co_return co_await fromQueue();
        }
        throw Failure(kSaleNotFound.arg(receiptNumber));
    }
    // The back office counts what it recorded; what this till has not sent yet comes on top,
    // under whichever number it named the sale by.
    addReturns(*recorded, co_await refunds.returnsOf(businessId, recorded->receiptNumber, true));
    // Skipped when both numbers are the same, or the same unsent refunds would be added twice.
    if (receiptNumber != recorded->receiptNumber) {
        addReturns(*recorded, co_await refunds.returnsOf(businessId, receiptNumber, true));
    }
    co_return *recorded;
}

// Checks and prices the request without storing anything, and runs before the approval, so nobody
// is asked to approve a return that cannot be made.
Refund ReturnService::_refundOf(const ReturnRequest& request) {
    if (!isMethod(request.method)) {
        throw Failure(QString::fromUtf8(kUnknownMethod));
    }
    if (request.reason.trimmed().isEmpty()) {
        throw Failure(QString::fromUtf8(kNoReason));
    }
    Refund refund;
    // Fixed before the first attempt to send, so that a refund queued after a lost connection
    // carries the key the back office may already have seen.
    refund.refundKey = request.refundKey.isEmpty() ? newRefundKey() : request.refundKey;
    refund.businessId = request.till.businessId;
    refund.tillId = request.till.tillId;
    refund.tillName = request.till.tillName;
    refund.shiftId = request.till.shiftId;
    refund.staffId = request.till.staffId;
    refund.staffName = request.till.staffName;
    refund.originalReceiptNumber = request.sale.receiptNumber;
    refund.method = request.method;
    refund.reason = request.reason.trimmed();
    const std::vector<ReturnableProduct> products = request.sale.products();
    for (const auto& [productId, units] : request.units) {
        // Products left at zero are passed over; if that leaves no line at all, the request fails
        // below as nothing chosen.
        if (units <= 0) {
            continue;
        }
        const auto product =
            std::find_if(products.begin(), products.end(),
                         [&](const ReturnableProduct& p) { return p.productId == productId; });
        // With 2 units left, a request for 3 fails and names the 2. A product that is not in the
        // sale is reported with 0 left, under its id because there is no name for it.
        if (product == products.end() || units > product->left()) {
            throw Failure(
                kOnlyLeft.arg(QString::number(product == products.end() ? 0 : product->left()),
                              product == products.end() ? productId : product->productName));
        }
        RefundLine line;
        line.productId = productId;
        line.productName = product->productName;
        line.quantity = units;
        line.unitPrice = product->unitPrice;
        line.discount = request.sale.discountOf(productId, units);
        line.payBack = request.sale.payBack(productId, units);
        refund.total += line.payBack;
        refund.lines.push_back(line);
    }
    if (refund.lines.empty()) {
        throw Failure(QString::fromUtf8(kNothingChosen));
    }
    // Never more in all than the customer paid.
    refund.total = std::min(refund.total, request.sale.leftToPayBack());
    // The cap touches the total only; the lines keep their own amounts. Lines of 6.00 and 4.00
    // with 9.50 left to pay back give a total of 9.50.
    return refund;
}

QCoro::Task<std::optional<RecordedRefund>> ReturnService::refund(ReturnRequest request,
                                                                 ApprovalPrompt& prompt) {
    Refund refund = _refundOf(request);
    // The approver sees the capped total, the amount that will be paid back.
    ApprovalRequest asked{ApprovalAction::saleReturn, QString(),
                          formatMoney(request.currencySymbol, refund.total), request.reason};
    // Named before the awaits: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = m_approvals.approve(std::move(asked), prompt);
    const ApprovalOutcome approval = co_await std::move(gate);
    // Cancelling is an ordinary outcome and gives no refund; a refusal is thrown below with its
    // own text, or a general one when it has none.
    if (approval.kind == ApprovalOutcome::Kind::cancelled) {
        co_return std::nullopt;
    }
    if (!approval.granted()) {
        throw Failure(approval.refusal.isEmpty() ? QString::fromUtf8(kNotApproved)
                                                 : approval.refusal);
    }
    if (approval.approver) {
        refund.approverId = approval.approver->id;
    }
    // Taken after the approval, since the prompt may stay open for some time.
    refund.createdAt = localNowText();
    QCoro::Task<Refund> recording = _recordOrQueue(std::move(refund), request.sale.awaitsSending);
    Refund done = co_await std::move(recording);
    RecordedRefund recorded{std::move(done), std::nullopt, std::nullopt};
    QCoro::Task<std::optional<QString>> journalling = _journal(recorded.refund);
    recorded.journalProblem = co_await std::move(journalling);

    // Filled from the refund as stored, and written even when the journal entry failed: neither
    // problem holds back the other.
    AuditEntry entry;
    entry.action = ApprovalAction::saleReturn;
    entry.at = Clock::now();
    entry.cashierId = recorded.refund.staffId;
    entry.cashierName = recorded.refund.staffName;
    entry.approver = approval.approver;
    entry.shiftId = recorded.refund.shiftId;
    entry.tillId = recorded.refund.tillId;
    entry.after = recorded.refund.total;
    entry.reason = recorded.refund.reason;
    QCoro::Task<std::optional<QString>> auditing = _audit(std::move(entry));
    recorded.auditProblem = co_await std::move(auditing);
    co_return recorded;
}

QCoro::Task<Refund> ReturnService::_recordOrQueue(Refund refund, bool mustQueue) {
    // The back office refuses a sale or a shift it has not been sent yet: the refund waits
    // behind them in the queue.
    if (mustQueue || refund.shiftId.startsWith(kOfflineShiftPrefix) ||
        m_backOffice.isUnreachable()) {
        co_return co_await _queue(std::move(refund));
    }
    try {
        // If this throws, refundNumber stays empty, and the check after the catch takes that as
        // the sign to queue.
        refund.refundNumber = co_await m_client->record(refund, m_budget);
    } catch (const Failure& failure) {
        // Only a back office that could not be reached may still record it: the queue sends it
        // under the same key. A refusal, or no returns at all, pays nothing back.
        if (!LostConnection::meansSyncNetworkFailure(failure.toString())) {
            throw;
        }
        qCInfo(posLog).noquote().nospace()
            << "Refund " << refund.refundKey << " queued: " << failure.message();
    }
    if (refund.refundNumber.isEmpty()) {
        co_return co_await _queue(std::move(refund));
    }
    // Recorded at the back office: a local failure from here on must not fail the return.
    try {
        // Marked as sent, so findSale does not add it on top of the back office's own count.
        co_await m_database.refundStore().saveRefund(refund, true);
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "Refund " << refund.refundNumber
            << " recorded but not kept on this till: " << failure.what();
    }
    co_return refund;
}

QCoro::Task<Refund> ReturnService::_queue(Refund refund) {
    refund.isOffline = true;
    refund.refundNumber = QStringLiteral("OFFLINE-RFD-") +
                          Clock::now().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The queue is the one record of it: a failure here pays nothing back.
    co_await m_database.refundStore().saveRefund(refund, false);
    co_return refund;
}

// Gives the reason as text where others would throw, because the refund is already stored and a
// thrown failure would make a completed return look failed.
QCoro::Task<std::optional<QString>> ReturnService::_journal(Refund refund) {
    try {
        QCoro::Task<> writing = m_journal.recordRefund(refund);
        co_await std::move(writing);
    } catch (const std::exception& failure) {
        const QString reason = stripExceptionPrefix(QString::fromUtf8(failure.what()));
        qCWarning(posLog).noquote().nospace() << "Refund " << refund.refundNumber
                                              << " is recorded but not in the journal: " << reason;
        co_return reason;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> ReturnService::_audit(AuditEntry entry) {
    try {
        QCoro::Task<> writing = m_audit.record(std::move(entry));
        co_await std::move(writing);
    } catch (const std::exception& failure) {
        const QString reason = stripExceptionPrefix(QString::fromUtf8(failure.what()));
        qCWarning(posLog).noquote() << QStringLiteral("Audit row not written: ") + reason;
        co_return reason;
    }
    co_return std::nullopt;
}

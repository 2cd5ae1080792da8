#include "sale/sale_checkout.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "sale/failure_text.h"
#include "sale/journal_attempt.h"
#include "sale/sale_cart.h"
#include "services/journal_service.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace SaleCheckout {

namespace {

QCoro::Task<Recorded> recordedOrQueued(PosService& pos, Sale sale);

}  // namespace

Sale snapshot(const SaleCart& cart, const BusinessInfo& business, const StaffInfo& staff,
              const ShiftSession& shift, const PaymentInputs& payment) {
    const SaleTotals totals = cart.totals();
    Sale sale;
    sale.saleKey = cart.saleKey();
    sale.businessId = business.id;
    sale.cashierId = staff.id;
    sale.cashierName = staff.fullName;
    sale.customerName = payment.customerName;
    sale.customerPhone = payment.customerPhone;
    sale.items = cart.lines();
    sale.paymentMethod = payment.method;
    sale.amountPaid = payment.amountPaid;
    // Never negative: "Exact" writes the total to the cent, which can lie a fraction of a cent
    // below an unrounded total.
    sale.changeDue = payment.method == QStringLiteral("cash")
                         ? std::max(payment.amountPaid - totals.total, 0.0)
                         : 0.0;
    sale.discount = cart.voucherDiscount();
    sale.subtotal = totals.subtotal;
    sale.total = totals.total;
    sale.vatAmount = totals.vat;
    sale.vatRate = cart.vatEnabled() ? cart.vatRate() : 0.0;
    sale.shiftId = shift.shiftId;
    sale.tillId = shift.tillId;
    sale.tillName = shift.tillName;
    sale.voucherCode = cart.voucherCode();
    sale.voucherId = cart.voucherId();
    return sale;
}

QCoro::Task<Recorded> record(PosService& pos, JournalService& journal, Sale sale) {
    // Named before the awaits: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<Recorded> job = recordedOrQueued(pos, std::move(sale));
    Recorded done = co_await std::move(job);
    // The sale is recorded whatever becomes of its entry.
    QCoro::Task<std::optional<QString>> entry = journalAttempt(
        journal.recordSale(done.sale),
        QStringLiteral("Sale ") + done.sale.receiptNumber + QStringLiteral(" is recorded but"));
    done.journalProblem = co_await std::move(entry);
    co_return done;
}

namespace {

QCoro::Task<Recorded> recordedOrQueued(PosService& pos, Sale sale) {
    std::optional<CheckoutAnswer> answer;
    try {
        answer = co_await pos.checkout(sale);
    } catch (...) {
        qCWarning(posLog).noquote() << QStringLiteral("Checkout failed, queuing the sale: ") +
                                           failureText(std::current_exception());
    }
    if (answer) {
        Recorded recorded{std::move(sale), std::nullopt, std::nullopt};
        Sale& online = recorded.sale;
        online.receiptNumber = answer->receiptNumber.value_or(QString());
        // Change is never negative, whatever fraction of a cent the back office worked out.
        online.changeDue = std::max(answer->changeDue.value_or(online.changeDue), 0.0);
        online.discount = answer->discount.value_or(online.discount);
        online.subtotal = answer->subtotal.value_or(online.subtotal);
        online.total = answer->total.value_or(online.total);
        online.vatAmount = answer->vatAmount.value_or(0.0);
        online.vatRate = answer->vatRate.value_or(0.0);
        co_return recorded;
    }
    // The number printed is the number stored, so that a receipt can be traced in the queue.
    const QString receiptNumber = co_await pos.saveOfflineSale(sale);
    Recorded recorded{std::move(sale), std::nullopt, std::nullopt};
    recorded.sale.receiptNumber = receiptNumber;
    recorded.sale.isOffline = true;
    // The sale is queued: a count that cannot be read leaves the badge as it was.
    try {
        recorded.unsyncedCount = co_await pos.getUnsyncedCount();
    } catch (...) {
        qCWarning(posLog).noquote()
            << QStringLiteral("Queued sales not counted: ") + failureText(std::current_exception());
    }
    co_return recorded;
}

}  // namespace

}  // namespace SaleCheckout

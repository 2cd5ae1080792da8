#include "sale/sale_checkout.h"

#include <exception>
#include <utility>

#include "platform/clock.h"
#include "sale/failure_text.h"
#include "sale/sale_cart.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "utils/log_categories.h"

namespace {

double numberOr(const JsonMap& answer, const char* key, double fallback) {
    const auto found = answer.find(key);
    return found != answer.end() && found->is_number() ? found->get<double>() : fallback;
}

QString textOr(const JsonMap& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

}  // namespace

namespace SaleCheckout {

Sale snapshot(const SaleCart& cart, const BusinessInfo& business, const StaffInfo& staff,
              const ShiftSession& shift, const PaymentInputs& payment) {
    const SaleTotals totals = cart.totals();
    Sale sale;
    sale.saleKey = PosSale::newSaleKey();
    sale.businessId = business.id;
    sale.cashierId = staff.id;
    sale.cashierName = staff.fullName;
    sale.customerName = payment.customerName;
    sale.customerPhone = payment.customerPhone;
    sale.items = cart.lines();
    sale.paymentMethod = payment.method;
    sale.amountPaid = payment.amountPaid;
    sale.changeDue =
        payment.method == QStringLiteral("cash") ? payment.amountPaid - totals.total : 0.0;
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

QCoro::Task<Recorded> record(PosService& pos, Sale sale) {
    std::optional<JsonMap> answer;
    try {
        answer = co_await pos.checkout(sale);
    } catch (...) {
        qCWarning(posLog).noquote() << QStringLiteral("[POS] Checkout failed, queuing the sale: ") +
                                           failureText(std::current_exception());
    }
    if (answer) {
        Recorded recorded{std::move(sale), std::nullopt};
        Sale& online = recorded.sale;
        online.receiptNumber = textOr(*answer, "receipt_number");
        online.changeDue = numberOr(*answer, "change_due", online.changeDue);
        online.discount = numberOr(*answer, "discount", online.discount);
        online.subtotal = numberOr(*answer, "subtotal", online.subtotal);
        online.total = numberOr(*answer, "total", online.total);
        online.vatAmount = numberOr(*answer, "vat_amount", 0.0);
        online.vatRate = numberOr(*answer, "vat_rate", 0.0);
        co_return recorded;
    }
    co_await pos.saveOfflineSale(sale);
    const std::int64_t count = co_await pos.getUnsyncedCount();
    Recorded recorded{std::move(sale), count};
    recorded.sale.receiptNumber =
        QStringLiteral("OFFLINE-") + QString::number(Clock::now().microsSinceEpoch() / 1000);
    recorded.sale.isOffline = true;
    co_return recorded;
}

}  // namespace SaleCheckout

/*
 * Turns the cart into a recorded sale and later prints its receipt. Payment copies what it needs
 * from the cart and the inputs, tries the online checkout, and if that fails puts the same copy in
 * the offline queue; either way a CompletedSale goes out through receiptReady. Printing is a
 * separate step that clears the cart once it succeeds, so the cart is left standing until then.
 * Both coroutines may outlast this object, so they check a guarded pointer before using its
 * members after an await.
 */
#include <QPointer>
#include <exception>
#include <iostream>
#include <utility>

#include "platform/clock.h"
#include "screens/pos/pos_failure_text.h"
#include "screens/pos/pos_sale_state.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "stores/cart_store.h"
#include "utils/failure.h"

namespace {

// A missing key gives the fallback, and so does a value of another type: the text "5.00" is not
// read as a number.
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

// The amount as the "Exact" chip writes it: a cash payment of that much always passes.
double roundedToCents(double amount) {
    return QString::number(amount, 'f', 2).toDouble();
}

// Blank input becomes no value at all, so a field holding just spaces is recorded as not given.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

// Whatever checkout throws leads to the offline queue, not to an error notice. The notice is left
// for the case where queuing fails as well.
QCoro::Task<> PosSaleState::_processPayment() {
    // One payment at a time, whichever control started it.
    if (m_isProcessing || m_cart->empty()) {
        co_return;
    }
    const double paid = amountPaid();
    const double total = _total();
    const bool cash = m_paymentMethod == QStringLiteral("cash");
    // Compared in whole cents: a total of 10.004 rounds to 10.00, so 10.00 in cash passes, while
    // the raw total would refuse it. Other methods are not checked against the total.
    if (cash && paid < roundedToCents(total)) {
        _showNotice(QStringLiteral("Amount paid is less than total"), true);
        co_return;
    }
    QPointer<PosSaleState> self(this);
    // Held by the coroutine itself, because saving offline needs the service even after this
    // object has gone.
    const std::shared_ptr<PosService> pos = m_posService;
    CartStore& cartStore = m_cartStore;
    // Set before the first await, so a second call during the payment returns at the top. Each
    // later path on which this object still exists must clear it again, or no further payment
    // could start.
    m_isProcessing = true;
    emit paymentChanged();

    // The one snapshot of this payment: what is sent, queued, shown and printed. Cart
    // changes made while the payment runs do not reach it.
    const double change = cash ? paid - total : 0.0;
    // A sale needs both a business and a cashier. Without them checkout is skipped, and the queue
    // step below throws to reach the failure notice.
    const bool sessionLoaded = m_business && m_staff;
    SaleInputs sale;
    if (sessionLoaded) {
        sale.businessId = m_business->id;
        sale.cashierId = m_staff->id;
        sale.cashierName = m_staff->fullName;
    }
    sale.customerName = trimmedOrNone(m_customerName);
    sale.customerPhone = trimmedOrNone(m_customerPhone);
    sale.amountPaid = paid;
    sale.changeDue = change;
    sale.discount = m_voucherDiscount;
    sale.subtotal = _subtotal();
    sale.total = total;
    sale.items = *m_cart;
    sale.paymentMethod = m_paymentMethod;
    sale.shiftId = m_shiftId;
    sale.tillId = m_tillId;
    sale.tillName = m_tillName;
    sale.voucherCode = m_voucherCode;
    sale.voucherId = m_voucherId;
    // Made once, before anything is sent, so the online attempt and the queued copy carry the same
    // key.
    sale.saleKey = PosSale::newSaleKey();

    CompletedSale completed;
    for (const CartItem& item : sale.items) {
        completed.items.push_back(item.toCheckoutJson());
    }
    completed.voucherCode = sale.voucherCode;
    completed.amountPaid = paid;
    completed.paymentMethod = sale.paymentMethod;
    // Worked out before the await, because the VAT settings can change while checkout runs. These
    // two values are used for an offline receipt; an online one takes its VAT from the answer.
    const double vatAmount = _vatAmount();
    const double vatRate = m_vatEnabled ? m_vatRate : 0.0;

    // Still empty after the try block means not recorded online. The queuing comes after that
    // block and not in its handler, because C++ does not allow co_await inside a catch.
    std::optional<JsonMap> answer;
    if (sessionLoaded) {
        try {
            answer = co_await pos->checkout(sale);
        } catch (...) {
            std::cerr << "[POS] Checkout failed, queuing the sale: "
                      << failureText(std::current_exception()).toStdString() << '\n';
        }
    }
    if (answer) {
        if (!self) {
            co_return;
        }
        // Figures in the answer win over the local ones, which stand in where a field is missing
        // or not a number. VAT falls back to zero instead.
        completed.receiptNumber = textOr(*answer, "receipt_number");
        completed.changeDue = numberOr(*answer, "change_due", change);
        completed.discount = numberOr(*answer, "discount", sale.discount);
        completed.subtotal = numberOr(*answer, "subtotal", sale.subtotal);
        completed.total = numberOr(*answer, "total", sale.total);
        completed.vatAmount = numberOr(*answer, "vat_amount", 0.0);
        completed.vatRate = numberOr(*answer, "vat_rate", 0.0);
        cartStore.displayThankYou(completed.changeDue, completed.total);
        emit receiptReady(completed);
        m_isProcessing = false;
        emit paymentChanged();
        co_return;
    }

    // Queued even when the screen has gone meanwhile: the customer has paid.
    std::optional<std::int64_t> count;
    QString error;
    try {
        if (!sessionLoaded) {
            throw Failure(QStringLiteral("No business or staff loaded"));
        }
        co_await pos->saveOfflineSale(sale);
        count = co_await pos->getUnsyncedCount();
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (count) {
        m_unsyncedCount = *count;
        emit headerChanged();
        // Microseconds divided by 1000 give milliseconds, so 1714554300000000 becomes
        // OFFLINE-1714554300000.
        completed.receiptNumber =
            QStringLiteral("OFFLINE-") + QString::number(Clock::now().microsSinceEpoch() / 1000);
        completed.changeDue = change;
        completed.discount = sale.discount;
        completed.subtotal = sale.subtotal;
        completed.total = sale.total;
        completed.vatAmount = vatAmount;
        completed.vatRate = vatRate;
        completed.isOffline = true;
        cartStore.displayThankYou(change, sale.total);
        emit receiptReady(completed);
    } else {
        _showNotice(QStringLiteral("Failed to process sale: ") + error, true);
    }
    m_isProcessing = false;
    emit paymentChanged();
}

// The sale is taken by value, so the coroutine keeps its own copy through the await whatever the
// caller does with its own. Without a loaded business an empty BusinessInfo is printed.
QCoro::Task<> PosSaleState::printReceipt(CompletedSale sale) {
    QPointer<PosSaleState> self(this);
    // Every argument is made before the await: GCC 12 mishandles temporaries in a co_await.
    BusinessInfo business = m_business.value_or(BusinessInfo{});
    std::optional<QString> cashierName;
    if (m_staff) {
        cashierName = m_staff->fullName;
    }
    std::optional<QString> tillName = m_tillName;
    try {
        QCoro::Task<> job = m_printReceipt(
            std::move(business), std::move(cashierName), sale.items, sale.paymentMethod,
            sale.receiptNumber, std::move(tillName), sale.amountPaid, sale.changeDue, sale.discount,
            sale.subtotal, sale.total, sale.vatAmount, sale.vatRate, sale.voucherCode);
        co_await std::move(job);
    } catch (...) {
        // No notice: the cart left standing shows that nothing was printed.
        std::cerr << "[POS] Receipt " << sale.receiptNumber.toStdString()
                  << " not printed: " << failureText(std::current_exception()).toStdString()
                  << '\n';
        co_return;
    }
    // Reached after a successful print, since the handler above returns. This is where a finished
    // sale leaves the cart.
    if (self) {
        _clearCart();
    }
}

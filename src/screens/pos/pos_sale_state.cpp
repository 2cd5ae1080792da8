/*
 * Holds one sale in progress: cart, voucher, payment input, barcode lookup and product search.
 * Adding, changing or removing a line follows one path: edit the cart, signal the line, raise the
 * cart revision, recheck an applied voucher and send the totals to the cart store. Totals are
 * worked out when asked for and not stored. Service calls are coroutines that may finish late, so
 * a guarded pointer tells whether this object still exists, and for vouchers a request number
 * tells whether the answer still counts.
 */
#include "screens/pos/pos_sale_state.h"

#include <QPointer>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "screens/pos/pos_failure_text.h"
#include "screens/pos/pos_totals.h"
#include "services/api_service.h"
#include "services/pos_service.h"
#include "stores/cart_store.h"
#include "utils/constants.h"
#include "utils/failure.h"
#include "utils/number_text.h"

using namespace std::chrono_literals;

namespace {

// A missing key, a null and a value of another type all give no value, unlike an empty string,
// which is kept.
std::optional<QString> textOf(const JsonMap& answer, const char* key) {
    const auto found = answer.find(key);
    if (found == answer.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

// An accepted voucher whose answer has no numeric amount takes nothing off.
double discountOf(const JsonMap& answer) {
    const auto found = answer.find("discount_amount");
    return found != answer.end() && found->is_number() ? found->get<double>() : 0.0;
}

}  // namespace

// The timers are set up here but not started: open() starts the two repeating ones, and typing a
// search starts the debounce. The service is held by shared pointer so that a running coroutine
// can keep it beyond this object's end.
PosSaleState::PosSaleState(Services services, QObject* parent)
    : QObject(parent),
      m_auth(std::move(services.auth)),
      m_api(services.api),
      m_preferences(services.preferences),
      m_cartStore(services.cartStore),
      m_printReceipt(std::move(services.printReceipt)),
      m_posService(std::make_shared<PosService>(services.api)) {
    m_syncTimer.setInterval(30s);
    m_shiftTimer.setInterval(60s);
    m_searchDebounce.setInterval(300ms);
    m_searchDebounce.setSingleShot(true);
    connect(&m_syncTimer, &QTimer::timeout, this, &PosSaleState::syncTick);
    connect(&m_shiftTimer, &QTimer::timeout, this, &PosSaleState::_checkShiftEnd);
    // Reads the pending text when the wait ends, so the search runs for what was typed last.
    connect(&m_searchDebounce, &QTimer::timeout, this, [this] { _runSearch(m_pendingQuery); });
}

PosSaleState::~PosSaleState() = default;

// Worked out from the current cart, discount and VAT settings at each call, so there is no stored
// total to keep in step. totalsChanged just tells listeners to ask again.
PosTotals PosSaleState::totals() const {
    return PosTotals::of(*m_cart, m_voucherDiscount, m_vatEnabled, m_vatRate);
}

double PosSaleState::_subtotal() const {
    return totals().subtotal;
}

double PosSaleState::_taxableAmount() const {
    return totals().taxable;
}

double PosSaleState::_vatAmount() const {
    return totals().vat;
}

double PosSaleState::_total() const {
    return totals().total;
}

// NGN is the currency used until a business is loaded.
QString PosSaleState::_currencySymbol() const {
    return AppConstants::currencySymbol(m_business ? m_business->currency : QStringLiteral("NGN"));
}

QString PosSaleState::title() const {
    QString text = m_business ? m_business->businessName : QStringLiteral("Ovanta Dorix");
    if (m_tillName) {
        text += QStringLiteral(" \u2014 ") + *m_tillName;
    }
    return text;
}

void PosSaleState::setBarcodeText(const QString& text) {
    m_barcodeText = text;
}

void PosSaleState::setSearchText(const QString& text) {
    m_searchText = text;
    _searchProducts(text);
}

void PosSaleState::setAmountPaidText(const QString& text) {
    m_amountPaidText = text;
    emit paymentChanged();
}

void PosSaleState::setCustomerName(const QString& text) {
    m_customerName = text;
}

void PosSaleState::setCustomerPhone(const QString& text) {
    m_customerPhone = text;
}

void PosSaleState::setVoucherText(const QString& text) {
    m_voucherText = text;
}

// Unreadable text counts as 0, and so do infinity and NaN. A NaN must not get through: it compares
// false with everything, so the "paid less than total" test for cash would let it pass.
double PosSaleState::amountPaid() const {
    const double value = parseDecimal(m_amountPaidText).value_or(0.0);
    return std::isfinite(value) ? value : 0.0;
}

// Loading is started, not awaited, so focus and timers do not wait for it. A sync tick that comes
// before the business is loaded simply returns.
void PosSaleState::open() {
    _loadData();
    emit barcodeFocusRequested();
    _startSyncTimer();
    _startShiftTimer();
}

// Must follow each change to the cart: _applyVoucher compares the revision to learn whether the
// cart changed while its request was out.
void PosSaleState::cartChanged() {
    ++m_cartRevision;
    emit totalsChanged();
    emit paymentChanged();
}

// A product already in the cart, matched by id, gains one on its line; otherwise a line is added
// at the end. With two other products in the cart the loop ends with index 2, which equals the
// size, and the new line is then at position 2.
void PosSaleState::_addToCart(const Product& product) {
    int index = 0;
    for (CartItem& item : *m_cart) {
        if (item.product.id == product.id) {
            ++item.quantity;
            break;
        }
        ++index;
    }
    if (index == static_cast<int>(m_cart->size())) {
        m_cart->push_back(CartItem{product, 1, 0.0});
        emit lineInserted(index);
    } else {
        emit lineChanged(index);
    }
    cartChanged();
    // The voucher recheck reads the subtotal, so it comes after the edit. The store update below
    // still uses the old discount; when the recheck is answered, the totals are sent again.
    _revalidateVoucherIfNeeded();
    _updateCartStore();
    emit scrollToBottomRequested();
}

// An index outside the cart is ignored, here and in the two methods below, so a row that no longer
// exists does no harm.
void PosSaleState::_incrementQty(int index) {
    if (index < 0 || index >= static_cast<int>(m_cart->size())) {
        return;
    }
    ++(*m_cart)[static_cast<std::size_t>(index)].quantity;
    emit lineChanged(index);
    cartChanged();
    _revalidateVoucherIfNeeded();
    _updateCartStore();
}

void PosSaleState::_decrementQty(int index) {
    if (index < 0 || index >= static_cast<int>(m_cart->size())) {
        return;
    }
    CartItem& item = (*m_cart)[static_cast<std::size_t>(index)];
    // The last unit goes by removing the line, so a quantity does not drop to 0 here. _removeItem
    // sends its own signals and updates, hence the return.
    if (item.quantity <= 1) {
        _removeItem(index);
        return;
    }
    --item.quantity;
    emit lineChanged(index);
    cartChanged();
    _revalidateVoucherIfNeeded();
    _updateCartStore();
}

// Removing the last line does not drop the voucher by itself: an applied one is rechecked, now
// against an empty cart.
void PosSaleState::_removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_cart->size())) {
        return;
    }
    m_cart->erase(m_cart->begin() + index);
    emit lineRemoved(index);
    cartChanged();
    _revalidateVoucherIfNeeded();
    _updateCartStore();
}

// Starts the next sale: lines, amount, customer and voucher go, while the payment method, barcode
// and search fields stay. The lines go first, so the signals and the store update that follow see
// an empty cart.
void PosSaleState::_clearCart() {
    m_cart->clear();
    m_showPayment = false;
    m_amountPaidText.clear();
    m_customerName.clear();
    m_customerPhone.clear();
    _resetVoucher();
    emit cartCleared();
    emit inputsChanged();
    cartChanged();
    _updateCartStore();
    emit barcodeFocusRequested();
}

void PosSaleState::_resetVoucher() {
    // Raising the number makes the answer to any validation still under way count as out of date,
    // so it cannot bring the voucher back.
    ++m_voucherRequest;
    m_voucherId.reset();
    m_voucherCode.reset();
    m_voucherDiscount = 0.0;
    m_voucherApplied = false;
    m_voucherText.clear();
    emit inputsChanged();
    emit totalsChanged();
    emit paymentChanged();
}

// The total is subtotal less discount plus VAT: 100 with 10 off and 6.75 VAT gives 96.75. The code
// is passed on just while the voucher is applied.
void PosSaleState::_updateCartStore() {
    m_cartStore.update(m_cart, m_voucherApplied ? m_voucherCode : std::nullopt, _subtotal(),
                       _subtotal() - m_voucherDiscount + _vatAmount(), m_voucherDiscount);
}

void PosSaleState::_showNotice(const QString& text, bool isError) {
    emit noticeRequested(text, isError);
}

// Throwing lets callers treat a missing business like a failed request, within the same try block.
QString PosSaleState::businessIdOrThrow() const {
    if (!m_business) {
        throw Failure(QStringLiteral("No business loaded"));
    }
    return m_business->id;
}

// Checks the typed code and applies it if it is accepted for the cart as it stands when the answer
// arrives. Until then the discount in force is left alone.
QCoro::Task<> PosSaleState::_applyVoucher() {
    const QString code = m_voucherText.trimmed();
    if (code.isEmpty() || m_cart->empty()) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    ++m_applyingVouchers;
    emit totalsChanged();

    std::optional<JsonMap> answer;
    bool refused = false;
    // Starts as the current number, so that a missing business, which throws before the loop takes
    // a new one, still passes the check below and shows the notice.
    std::uint64_t request = m_voucherRequest;
    try {
        const QString businessId = businessIdOrThrow();
        for (;;) {
            // Each round takes a new number. A reset or a newer validation raises it further, and
            // this run then gives way.
            request = ++m_voucherRequest;
            // If the revision is 7 when the request goes out and a scan makes it 8, the answer for
            // 7 is dropped and the code is sent again with the new subtotal.
            const std::uint64_t revision = m_cartRevision;
            JsonMap result = co_await pos->validateVoucher(businessId, code, _subtotal());
            // Leaves the answer empty. When a newer request is the cause, the comparison after the
            // loop fails too, so nothing is applied and no notice appears.
            if (!self || request != m_voucherRequest) {
                break;
            }
            if (revision == m_cartRevision) {
                answer = std::move(result);
                break;
            }
            // The cart changed while the voucher was judged: judge it again for this cart.
        }
    } catch (const std::exception&) {
        refused = true;
    }
    if (!self) {
        co_return;
    }
    // Guards failures as well as answers: a refusal of an overtaken request is not shown.
    if (request == m_voucherRequest) {
        if (answer) {
            m_voucherId = textOf(*answer, "voucher_id");
            m_voucherCode = textOf(*answer, "voucher_code");
            m_voucherDiscount = discountOf(*answer);
            m_voucherApplied = true;
            emit totalsChanged();
            emit paymentChanged();
            _updateCartStore();
            _showNotice(QStringLiteral("Voucher ") + m_voucherCode.value_or(QString()) +
                        QStringLiteral(" applied \u2014 You saved ") +
                        formatMoney(_currencySymbol(), m_voucherDiscount));
        } else if (refused) {
            _showNotice(QStringLiteral("Invalid or expired voucher code"), true);
        }
    }
    // Counted, because more than one application can be under way. It is reached whether the
    // voucher was applied, refused or overtaken.
    --m_applyingVouchers;
    emit totalsChanged();
}

void PosSaleState::_removeVoucher() {
    _resetVoucher();
    _updateCartStore();
    _showNotice(QStringLiteral("Voucher removed"));
}

void PosSaleState::_revalidateVoucherIfNeeded() {
    if (m_voucherApplied && m_voucherCode) {
        _applyVoucherSilently();
    }
}

// Rechecks an applied voucher after a cart change. Success updates just the discount and shows no
// notice; the voucher's id and code stay. A failure takes the voucher off and says so.
QCoro::Task<> PosSaleState::_applyVoucherSilently() {
    if (!m_voucherCode || !m_business) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    // Taken before the request goes out, so after three quick changes the third answer counts and
    // the first two are ignored.
    const std::uint64_t request = ++m_voucherRequest;
    std::optional<JsonMap> answer;
    try {
        answer = co_await pos->validateVoucher(m_business->id, *m_voucherCode, _subtotal());
    } catch (const std::exception&) {
        answer.reset();
    }
    // A newer validation, or a reset, has taken over: this answer is for another cart.
    if (!self || request != m_voucherRequest) {
        co_return;
    }
    if (answer) {
        m_voucherDiscount = discountOf(*answer);
        emit totalsChanged();
        emit paymentChanged();
        _updateCartStore();
        co_return;
    }
    _resetVoucher();
    _updateCartStore();
    _showNotice(QStringLiteral("Voucher removed \u2014 cart no longer meets requirements"), true);
}

// Looks up the scanned code and adds the product found, or shows a notice for an error or an
// unknown code. Focus goes back to the barcode field in each of these cases.
QCoro::Task<> PosSaleState::_onScan() {
    const QString code = m_barcodeText.trimmed();
    if (code.isEmpty()) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    // Emptied before the await, so the next scan can start while this one is looked up. The
    // notices below use the local copy of the code.
    m_barcodeText.clear();
    emit inputsChanged();
    ++m_lookups;
    emit lookupChanged();

    std::optional<Product> product;
    QString error;
    try {
        const QString businessId = businessIdOrThrow();
        product = co_await pos->lookupBarcode(businessId, code);
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (!error.isEmpty()) {
        _showNotice(QStringLiteral("Error looking up barcode: ") + error, true);
    } else if (!product) {
        _showNotice(QStringLiteral("No product found for barcode: ") + code, true);
    } else {
        _addToCart(*product);
    }
    // The first lookup or search to finish ends the busy look, as one flag would.
    m_lookups = 0;
    emit lookupChanged();
    emit barcodeFocusRequested();
}

// Each non-blank change restarts the 300 ms wait, so "m", "mi" and "mil" typed in quick succession
// cause one search, for "mil". Blank text starts no search: it cancels the pending one and clears
// the results at once.
void PosSaleState::_searchProducts(const QString& text) {
    m_searchDebounce.stop();
    if (!text.trimmed().isEmpty()) {
        m_pendingQuery = text;
        m_searchDebounce.start();
        return;
    }
    m_searchResults.clear();
    m_searchMessage.reset();
    m_hasSearched = false;
    emit searchChanged();
}

// The query is a copy, because typing may overwrite m_pendingQuery during the await, and the
// message for no matches quotes it.
QCoro::Task<> PosSaleState::_runSearch(QString query) {
    QPointer<PosSaleState> self(this);
    const std::shared_ptr<PosService> pos = m_posService;
    ++m_lookups;
    m_searchMessage.reset();
    m_hasSearched = false;
    emit lookupChanged();
    emit searchChanged();

    std::optional<SearchResult> result;
    QString error;
    try {
        const QString businessId = businessIdOrThrow();
        result = co_await pos->searchProducts(businessId, query);
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    m_searchResults.clear();
    m_hasSearched = true;
    if (result) {
        for (const Product& product : result->products) {
            // Inactive products are left out, so a search that finds nothing else ends with the
            // message for no matches.
            if (product.isActive) {
                m_searchResults.push_back(product);
            }
        }
        if (m_searchResults.empty()) {
            // An error reported with the result goes before the general text. It is shown just
            // when no active product was found.
            m_searchMessage = result->error.value_or(QStringLiteral("No products found for \"") +
                                                     query + QStringLiteral("\""));
        }
    } else {
        m_searchMessage = QStringLiteral("Search failed: ") + error;
    }
    emit searchChanged();
    m_lookups = 0;
    emit lookupChanged();
}

void PosSaleState::pickSearchResult(int index) {
    if (index < 0 || index >= static_cast<int>(m_searchResults.size())) {
        return;
    }
    // A copy, so the product does not depend on the result list, which is emptied below.
    const Product product = m_searchResults[static_cast<std::size_t>(index)];
    _addToCart(product);
    m_searchText.clear();
    // A search still waiting for its turn would otherwise bring results back after the pick.
    m_searchDebounce.stop();
    m_searchResults.clear();
    m_searchMessage.reset();
    m_hasSearched = false;
    emit inputsChanged();
    emit searchChanged();
    emit barcodeFocusRequested();
}

void PosSaleState::setShowPayment(bool show) {
    m_showPayment = show;
    emit paymentChanged();
}

// The text is stored as given. _processPayment compares it with lower-case "cash" exactly, and
// that alone turns on the amount check and the change.
void PosSaleState::setPaymentMethod(const QString& method) {
    m_paymentMethod = method;
    emit paymentChanged();
}

// Without a face value this fills in the total to two decimals, so 42.5 becomes "42.50".
// _processPayment rounds the total the same way, so the exact amount is accepted.
void PosSaleState::quickCash(std::optional<double> faceValue) {
    m_amountPaidText = QString::number(faceValue.value_or(_total()), 'f', 2);
    emit inputsChanged();
    emit paymentChanged();
}

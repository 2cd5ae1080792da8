/*
 * Runs the sale screen: scans, search picks and weighed goods end in addToCart(), reductions and
 * corrections pass through approve() and recordAudit(), and payment, printing and holding run as
 * coroutines over the same cart. m_recorded marks a paid cart still on display, which takes no
 * line changes and gives way to the next product. After a wait the screen may be gone or the cart
 * may have changed, so a coroutine tests its QPointer and then the line, the cart's revision,
 * m_saleSerial or m_scanSale. m_isProcessing admits one payment at a time and makes scan results
 * wait for its end.
 */
#include "sale/pos_sale_state.h"

#include <QPointer>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/clock.h"
#include "printing/cash_drawer.h"
#include "printing/receipt_printer.h"
#include "sale/drawer_opening.h"
#include "sale/failure_text.h"
#include "sale/journal_attempt.h"
#include "sale/quantity_prefix.h"
#include "sale/sale_checkout.h"
#include "sale/sale_weighing.h"
#include "services/approval_service.h"
#include "services/audit_trail.h"
#include "services/journal_service.h"
#include "services/pos_service.h"
#include "stores/cart_store.h"
#include "utils/constants.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "utils/number_text.h"

namespace {

const FailurePattern kReceiptNotPrinted(QT_TRANSLATE_NOOP("Failure", "Receipt %1 not printed: %2"));

// The amount as the "Exact" chip writes it: a cash payment of that much always passes.
double roundedToCents(double amount) {
    // Goes through the same two-decimal text that quickCash() writes, so a total of 10.004 is
    // compared as 10.00.
    return QString::number(amount, 'f', 2).toDouble();
}

// A customer field holding nothing but spaces counts as absent, so no blank name or phone number
// goes into a sale.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

const char* const kCartChanged = QT_TRANSLATE_NOOP(
    "Failure", "The cart changed while the approval was asked. Please try again.");
const FailurePattern kNotAudited(QT_TRANSLATE_NOOP("Failure",
                                                   "Done, but not written to the audit trail: %1"));

const QString kArrow = QStringLiteral(" \u2192 ");

// The line an approval was asked for is still the one in the cart.
bool sameLine(const CartItem& line, const CartItem& asked) {
    // The index alone does not prove it: during the wait another line may have taken that place,
    // or the quantity, price or discount may have changed, and the approval was given for the old
    // figures.
    return line.product.id == asked.product.id && line.quantity == asked.quantity &&
           line.product.sellingPrice == asked.product.sellingPrice &&
           line.discount == asked.discount;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// m_cart and m_session are handed to objects listed after them, so their place in the class
// matters.
PosSaleState::PosSaleState(Services services, ApprovalPrompt& approvalPrompt, QObject* parent)
    : QObject(parent),
      m_pos(services.pos),
      m_cartStore(services.cartStore),
      m_receiptPrinter(services.receiptPrinter),
      m_approvals(services.approvals),
      m_audit(services.audit),
      m_approvalPrompt(approvalPrompt),
      m_journal(services.journal),
      m_unsentThresholds(services.unsentAlarm),
      m_cart(services.pos),
      m_lookup(services.pos),
      m_session({services.auth, services.pos, services.preferences}),
      m_held(services.pos, m_cart),
      m_reprints({services.pos, services.journal, services.receiptPrinter}, m_session),
      m_cashMovements({services.journal, services.receiptPrinter}, m_session,
                      std::move(services.cashReasons)),
      m_shiftReports({services.pos, services.journal, services.receiptPrinter}, m_session) {
    // Must come before the weighing is built, which is given the rules held by m_lookup.
    m_lookup.setScaleLabelRules(std::move(services.scaleLabelRules));
    // Without a scale m_weighing stays null, and the methods that use it test for that.
    if (services.scale) {
        m_weighing = std::make_unique<SaleWeighing>(*services.scale, m_lookup.scaleLabelRules());
        connect(m_weighing.get(), &SaleWeighing::changed, this, &PosSaleState::weighingChanged);
        // A weighed product goes in as one piece marked like a scale label's line, so a hold and
        // resume leaves its price alone.
        connect(m_weighing.get(), &SaleWeighing::weighed, this,
                [this](const Product& line) { addToCart(line, 1, true); });
        connect(m_weighing.get(), &SaleWeighing::noticeRequested, this,
                &PosSaleState::noticeRequested);
    }
    connect(&m_cart, &SaleCart::lineInserted, this, &PosSaleState::lineInserted);
    connect(&m_cart, &SaleCart::lineChanged, this, &PosSaleState::lineChanged);
    connect(&m_cart, &SaleCart::lineRemoved, this, &PosSaleState::lineRemoved);
    connect(&m_cart, &SaleCart::cleared, this, &PosSaleState::cartCleared);
    // The change due is worked out from the total, so the payment side is told as well.
    connect(&m_cart, &SaleCart::totalsChanged, this, [this] {
        emit totalsChanged();
        emit paymentChanged();
    });
    connect(&m_cart, &SaleCart::voucherReset, this, [this] {
        m_voucherText.clear();
        emit inputsChanged();
    });
    connect(&m_cart, &SaleCart::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_cart, &SaleCart::customerViewChanged, this, &PosSaleState::_updateCartStore);

    connect(&m_lookup, &ProductLookup::lookupChanged, this, &PosSaleState::lookupChanged);
    connect(&m_lookup, &ProductLookup::searchChanged, this, &PosSaleState::searchChanged);
    connect(&m_lookup, &ProductLookup::lookupEnded, this, &PosSaleState::barcodeFocusRequested);
    connect(&m_lookup, &ProductLookup::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_lookup, &ProductLookup::scanRefused, this, &PosSaleState::scanRefused);

    connect(&m_held, &HeldSales::listChanged, this, &PosSaleState::heldSalesChanged);
    connect(&m_held, &HeldSales::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_reprints, &ReceiptReprints::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_shiftReports, &ShiftReports::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_cashMovements, &CashMovements::noticeRequested, this,
            &PosSaleState::noticeRequested);

    connect(&m_session, &SaleSession::headerChanged, this, &PosSaleState::sessionLoaded);
    connect(&m_session, &SaleSession::businessLoaded, this, &PosSaleState::businessLoaded);
    connect(&m_session, &SaleSession::vatLoaded, &m_cart, &SaleCart::setVat);
    connect(&m_session, &SaleSession::shiftWarningDue, this, &PosSaleState::shiftWarningDue);
    connect(&m_session, &SaleSession::shiftOver, this, &PosSaleState::shiftOver);
    connect(&m_session, &SaleSession::loggedOut, this, &PosSaleState::loggedOut);
    // Goes through _logout() and not straight to the session, so that holdLogout() can put this
    // logout off too.
    connect(&m_session, &SaleSession::staffWithdrawn, this, [this] { _logout(); });
    connect(&m_session, &SaleSession::tillSwitchRequested, this,
            &PosSaleState::tillSwitchRequested);
    connect(&m_session, &SaleSession::noticeRequested, this, &PosSaleState::noticeRequested);
    connect(&m_pos.reachability(), &BackOfficeReachability::reachabilityChanged, this,
            &PosSaleState::headerChanged);
    // The queued count changes with every sale queued or sent; the age grows by the minute.
    connect(&m_session, &SaleSession::headerChanged, this, [this] { refreshUnsentAlarm(); });
    // The timer sets off no database read: unsentAlarm() works the age out from m_oldestUnsent and
    // the clock, so it is enough that the screen asks again.
    connect(&m_session.shiftTimer(), &QTimer::timeout, this, &PosSaleState::unsentAlarmChanged);
}

PosSaleState::~PosSaleState() = default;

void PosSaleState::sessionLoaded() {
    const std::optional<BusinessInfo>& business = m_session.business();
    const std::optional<QString> businessId =
        business ? std::optional<QString>(business->id) : std::nullopt;
    m_cart.setBusiness(businessId, _currencySymbol());
    m_lookup.setBusinessId(businessId);
    // Has to come before refresh(), which reads the list of the till set here and does nothing
    // without one.
    m_held.setTill(businessId, m_session.shift().tillId);
    m_held.refresh();
    emit headerChanged();
    emit totalsChanged();
    emit paymentChanged();
}

// Fills the part of the customer view that does not depend on the cart. customerView() starts from
// this header, so the store is updated at once for the new names and currency to show.
void PosSaleState::businessLoaded() {
    const std::optional<StaffInfo>& staff = m_session.staff();
    m_customerHeader.businessName =
        m_session.business() ? m_session.business()->businessName : QString();
    m_customerHeader.staffName = staff ? std::optional<QString>(staff->fullName) : std::nullopt;
    m_customerHeader.currencySymbol = _currencySymbol();
    // The same fallback as in _currencySymbol(), so that the code and the symbol name one currency
    // before a business is loaded.
    m_customerHeader.currencyCode =
        m_session.business() ? m_session.business()->currency : QStringLiteral("NGN");
    _updateCartStore();
}

CustomerView PosSaleState::customerView() const {
    const SaleTotals amounts = m_cart.totals();
    // A copy of the header, completed with the cart's figures as they are now. The voucher code is
    // shown only once it is applied, and a recorded sale makes the view a paid one.
    CustomerView view = m_customerHeader;
    view.lines = m_cart.sharedLines();
    view.subtotal = amounts.subtotal;
    view.total = amounts.total;
    view.voucherCode = m_cart.voucherApplied() ? m_cart.voucherCode() : std::nullopt;
    view.discount = m_cart.voucherDiscount();
    view.paid = m_recorded.has_value();
    return view;
}

void PosSaleState::_updateCartStore() {
    m_cartStore.update(customerView());
}

bool PosSaleState::backOfficeUnreachable() const {
    return m_pos.reachability().isUnreachable();
}

QString PosSaleState::_currencySymbol() const {
    const std::optional<BusinessInfo>& business = m_session.business();
    return AppConstants::currencySymbol(business ? business->currency : QStringLiteral("NGN"));
}

QString PosSaleState::title() const {
    const std::optional<BusinessInfo>& business = m_session.business();
    QString text = business ? business->businessName : QStringLiteral("Ovanta Dorix");
    const std::optional<QString>& tillName = m_session.shift().tillName;
    if (tillName) {
        text += QStringLiteral(" \u2014 ") + *tillName;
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

double PosSaleState::amountPaid() const {
    // Text that is not a number counts as nothing paid. An infinite amount does as well, since it
    // would otherwise pass the cash check against the total.
    const double value = parseDecimal(m_amountPaidText).value_or(0.0);
    return std::isfinite(value) ? value : 0.0;
}

// Negative while the customer still owes money. With a total of 10.004, paying 10.00 gives 0 and
// not -0.004, paying 12.00 gives 1.996, and paying 9.00 gives -1.004.
double PosSaleState::changeFor(double amountPaid) const {
    const double total = _total();
    if (amountPaid >= roundedToCents(total)) {
        // "Exact" writes the total to the cent, a fraction below an unrounded total.
        return std::max(amountPaid - total, 0.0);
    }
    return amountPaid - total;
}

void PosSaleState::open() {
    // Not awaited: the scanner's field gets the keyboard while the session is still loading.
    _loadData();
    emit barcodeFocusRequested();
    m_session.startTimers();
}

void PosSaleState::_showNotice(const QString& text, bool isError) {
    emit noticeRequested(text, isError);
}

void PosSaleState::_addToCart(const Product& product) {
    addToCart(product, 1, false);
}

// Scans, search picks and weighed goods meet here, so the rule for a paid cart holds for all
// three. resumeHeldSale() fills the cart by itself and applies the same rule there.
void PosSaleState::addToCart(const Product& product, qint64 quantity, bool fromScaleLabel) {
    if (m_recorded) {
        // The paid cart stays as it was recorded: a new product begins the next sale.
        _clearCart();
    }
    m_cart.add(product, quantity, fromScaleLabel);
    emit scrollToBottomRequested();
}

bool PosSaleState::soldByWeight(const Product& product) const {
    if (m_weighing) {
        return m_weighing->weighs(product);
    }
    return WeighingSession::soldByWeight(product, m_lookup.scaleLabelRules(), {});
}

// A product read from a scale label goes straight in, even when it is sold by weight. Another
// product sold by weight opens the weighing instead, and a quantity typed before its code is not
// passed on.
void PosSaleState::productScanned(const Product& product, qint64 quantity, bool fromScaleLabel) {
    if (fromScaleLabel || !soldByWeight(product)) {
        addToCart(product, quantity, fromScaleLabel);
    } else if (m_weighing) {
        m_weighing->open(product);
    } else {
        // Its price is per kilogram: without a scale only its label can sell it.
        _showNotice(tr("%1 is sold by weight: scan the label its scale printed").arg(product.name),
                    true);
        emit scanRefused();
    }
}

void PosSaleState::openWeighing() {
    if (m_weighing) {
        m_weighing->open(std::nullopt);
    }
}

void PosSaleState::closeWeighing() {
    if (m_weighing) {
        m_weighing->close();
    }
}

void PosSaleState::takeWeight() {
    // Silent on purpose of its caller: _onScan() comes here whenever Enter is pressed in an empty
    // field, whether or not anything is being weighed.
    if (!m_weighing || !m_weighing->isOpen()) {
        return;
    }
    if (m_isProcessing) {
        // Not taken: a line added now would not be in what the customer is paying for, and the
        // weight stays on the scale for the next sale.
        _showNotice(tr("Please wait: the payment is being recorded"), true);
        emit scanRefused();
    } else if (!m_weighing->take()) {
        emit scanRefused();
    }
}

void PosSaleState::_incrementQty(int index) {
    // Raising a quantity asks for no approval and leaves no audit row, unlike lowering it in
    // shrinkLine().
    if (!m_recorded) {
        m_cart.increment(index);
    }
}

QCoro::Task<> PosSaleState::_decrementQty(int index) {
    return shrinkLine(index, false);
}

QCoro::Task<> PosSaleState::_removeItem(int index) {
    return shrinkLine(index, true);
}

// Lowers a line by one or takes it off, with an approval before and an audit row after. A quantity
// of 3 is asked as going from 3 to 2. A quantity of 1 cannot be lowered, so it is treated as a
// removal and goes to 0, as wholeLine does for whatever quantity there is.
QCoro::Task<> PosSaleState::shrinkLine(int index, bool wholeLine) {
    if (m_recorded || index < 0 || index >= static_cast<int>(m_cart.lines().size())) {
        co_return;
    }
    // A copy and not a reference: the cart may change while the approval is asked, and this is
    // what the line is compared with and what the audit row describes.
    const CartItem asked = m_cart.lines()[static_cast<std::size_t>(index)];
    const bool removes = wholeLine || asked.quantity <= 1;
    const ApprovalAction action =
        removes ? ApprovalAction::removeLine : ApprovalAction::lowerQuantity;
    const std::int64_t left = removes ? 0 : asked.quantity - 1;
    QPointer<PosSaleState> self(this);
    ApprovalRequest request{action, asked.product.name,
                            QString::number(asked.quantity) + kArrow + QString::number(left),
                            std::nullopt};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
    const ApprovalOutcome outcome = co_await std::move(gate);
    if (!self || !outcome.granted()) {
        co_return;
    }
    // The opening checks are made again after the wait, since the sale may have been paid or the
    // lines changed. Without this the approval could fall on another line that now has the same
    // index.
    if (m_recorded || index >= static_cast<int>(m_cart.lines().size()) ||
        !sameLine(m_cart.lines()[static_cast<std::size_t>(index)], asked)) {
        _showNotice(QString::fromUtf8(kCartChanged), true);
        co_return;
    }
    if (removes) {
        m_cart.remove(index);
    } else {
        m_cart.decrement(index);
    }
    // Written after the cart has changed and filled from the copy, because a removed line can no
    // longer be read from the cart.
    AuditEntry entry = auditEntry(action, outcome);
    entry.productId = asked.product.id;
    entry.productName = asked.product.name;
    entry.before = static_cast<double>(asked.quantity);
    entry.after = static_cast<double>(left);
    QCoro::Task<> recording = recordAudit(std::move(entry));
    co_await std::move(recording);
}

QCoro::Task<> PosSaleState::correctLine(int index, LineCorrection correction) {
    if (m_recorded || index < 0 || index >= static_cast<int>(m_cart.lines().size())) {
        co_return;
    }
    const CartItem asked = m_cart.lines()[static_cast<std::size_t>(index)];
    // Tested before the approval, so that nobody is asked to approve a correction the line cannot
    // take.
    const QString refusal = correction.refusalFor(asked);
    if (!refusal.isEmpty()) {
        _showNotice(refusal, true);
        co_return;
    }
    // Serves the request and the audit row only. The cart makes the correction itself further
    // down, once the line has been checked again.
    const CartItem corrected = correction.appliedTo(asked);
    const ApprovalAction action = correction.action();
    const bool price = action == ApprovalAction::priceOverride;
    // A price override is asked and audited in unit prices, a discount in line totals. Both
    // figures are taken before the wait, so the audit row holds the ones that were approved.
    const double before = price ? asked.product.sellingPrice : asked.lineTotal();
    const double after = price ? corrected.product.sellingPrice : corrected.lineTotal();
    QPointer<PosSaleState> self(this);
    ApprovalRequest request{action, asked.product.name, money(before) + kArrow + money(after),
                            correction.reason};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
    const ApprovalOutcome outcome = co_await std::move(gate);
    if (!self || !outcome.granted()) {
        co_return;
    }
    if (m_recorded || index >= static_cast<int>(m_cart.lines().size()) ||
        !sameLine(m_cart.lines()[static_cast<std::size_t>(index)], asked)) {
        _showNotice(QString::fromUtf8(kCartChanged), true);
        co_return;
    }
    m_cart.correct(index, correction);
    AuditEntry entry = auditEntry(action, outcome);
    entry.productId = asked.product.id;
    entry.productName = asked.product.name;
    entry.before = before;
    entry.after = after;
    entry.reason = correction.reason;
    QCoro::Task<> recording = recordAudit(std::move(entry));
    co_await std::move(recording);
}

QCoro::Task<> PosSaleState::clearSale() {
    // An empty cart, or one already paid and recorded, gives up no sale, so it is cleared without
    // approval or audit row.
    if (m_recorded || m_cart.lines().empty()) {
        _clearCart();
        co_return;
    }
    const double subtotal = _subtotal();
    // The whole cart is what gets approved here, so its revision is compared after the wait and
    // not a single line.
    const std::uint64_t revision = m_cart.revision();
    QPointer<PosSaleState> self(this);
    ApprovalRequest request{ApprovalAction::clearCart, QString(),
                            money(subtotal) + kArrow + money(0.0), std::nullopt};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
    const ApprovalOutcome outcome = co_await std::move(gate);
    if (!self || !outcome.granted()) {
        co_return;
    }
    if (m_recorded || m_cart.revision() != revision) {
        _showNotice(QString::fromUtf8(kCartChanged), true);
        co_return;
    }
    _clearCart();
    AuditEntry entry = auditEntry(ApprovalAction::clearCart, outcome);
    entry.before = subtotal;
    entry.after = 0.0;
    QCoro::Task<> recording = recordAudit(std::move(entry));
    co_await std::move(recording);
}

// The common way to an approval: it passes the request on with the prompt and looks after the
// screen. A refusal is shown as a notice, and when no approval was needed nothing happens on the
// screen. The caller still has to test its own QPointer before it acts on the outcome.
QCoro::Task<ApprovalOutcome> PosSaleState::approve(ApprovalRequest request) {
    QPointer<PosSaleState> self(this);
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = m_approvals.approve(std::move(request), m_approvalPrompt);
    ApprovalOutcome outcome = co_await std::move(gate);
    if (!self) {
        co_return outcome;
    }
    if (outcome.kind == ApprovalOutcome::Kind::refused) {
        _showNotice(outcome.refusal, true);
    } else if (outcome.kind != ApprovalOutcome::Kind::noneNeeded) {
        // The approval dialog had the keyboard: the scanner's field takes it back.
        emit barcodeFocusRequested();
    }
    co_return outcome;
}

// Fills in who, when and where from the session as it is now; the caller adds the product, the
// figures and the reason. Without a loaded staff member the cashier's fields stay empty.
AuditEntry PosSaleState::auditEntry(ApprovalAction action, const ApprovalOutcome& outcome) const {
    AuditEntry entry;
    entry.action = action;
    entry.at = Clock::now();
    const std::optional<StaffInfo>& staff = m_session.staff();
    entry.cashierId = staff ? staff->id : QString();
    entry.cashierName = staff ? staff->fullName : QString();
    entry.approver = outcome.approver;
    entry.shiftId = m_session.shift().shiftId;
    entry.tillId = m_session.shift().tillId;
    return entry;
}

// A failure ends here as a log line and a notice and is not thrown on. The action that was
// approved therefore goes ahead or stands, and _processPayment() can start this without awaiting
// it.
QCoro::Task<> PosSaleState::recordAudit(AuditEntry entry) {
    QPointer<PosSaleState> self(this);
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> job = m_audit.record(std::move(entry));
        co_await std::move(job);
    } catch (...) {
        const QString reason = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote() << QStringLiteral("Audit row not written: ") + reason;
        if (self) {
            _showNotice(kNotAudited.arg(reason), true);
        }
    }
}

QCoro::Task<> PosSaleState::recordCashMovement(CashMovement::Kind kind, double amount,
                                               QString reason) {
    QPointer<PosSaleState> self(this);
    // Only money paid out asks for approval, and its audit row comes before the movement itself.
    // The reason is copied into the request and the row, because it is still needed for the
    // movement at the end.
    if (kind == CashMovement::Kind::PaidOut) {
        ApprovalRequest request{ApprovalAction::paidOut, QString(), money(amount), reason};
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
        const ApprovalOutcome outcome = co_await std::move(gate);
        if (!self || !outcome.granted()) {
            co_return;
        }
        AuditEntry entry = auditEntry(ApprovalAction::paidOut, outcome);
        entry.after = amount;
        entry.reason = reason;
        QCoro::Task<> recording = recordAudit(std::move(entry));
        co_await std::move(recording);
        if (!self) {
            co_return;
        }
    }
    QCoro::Task<> movement = m_cashMovements.record(kind, amount, std::move(reason));
    co_await std::move(movement);
}

QString PosSaleState::money(double amount) const {
    return formatMoney(_currencySymbol(), amount);
}

void PosSaleState::_clearCart() {
    // A paid sale already moved this number on when it was recorded, and moving it twice would
    // disown the scans made since. If the sale was number 4, payment makes it 5, a scan begun
    // after that carries 5, and clearing the paid cart leaves 5, so its product is accepted.
    if (!m_recorded) {
        ++m_scanSale;
    }
    // Reset after the test above, which reads it, and before the cart is cleared, whose signals
    // may lead to customerView(), which reads it too.
    m_recorded.reset();
    // Tells a printReceipt() or holdSale() that is still waiting that the sale it began with has
    // left the display.
    ++m_saleSerial;
    m_showPayment = false;
    m_amountPaidText.clear();
    m_customerName.clear();
    m_customerPhone.clear();
    m_cart.clear();
    emit inputsChanged();
    emit paymentChanged();
    emit barcodeFocusRequested();
}

QCoro::Task<> PosSaleState::_applyVoucher() {
    return m_cart.applyVoucher(m_voucherText);
}

void PosSaleState::_removeVoucher() {
    m_cart.removeVoucher();
}

QCoro::Task<> PosSaleState::_onScan() {
    const QString code = m_barcodeText.trimmed();
    if (code.isEmpty()) {
        // Enter with nothing typed, while the scale weighs, takes the weight.
        takeWeight();
        co_return;
    }
    const QuantityPrefix typed = QuantityPrefix::of(code);
    if (typed.typed && typed.code.isEmpty()) {
        // "6*" alone waits in the field for the code or a search pick.
        co_return;
    }
    // Emptied before the lookup starts, so the next code can be read in while this one is still
    // being looked up.
    m_barcodeText.clear();
    emit inputsChanged();
    QPointer<PosSaleState> self(this);
    // The scan is tied to the sale that was open when it was made. By the time the answer comes,
    // m_scanSale may already stand for the next one.
    const std::uint64_t sale = m_scanSale;
    ++m_pendingScans[sale];
    const std::optional<ProductLookup::Found> found =
        co_await m_lookup.lookUp(typed.code, typed.quantity);
    if (!self) {
        co_return;
    }
    // Counted down whether or not a product was found. Two scans under way for sale 5 make its
    // count 2, and the entry goes with the second answer, so no sale stays listed with a count of
    // zero.
    if (--m_pendingScans[sale] == 0) {
        m_pendingScans.erase(sale);
    }
    if (found) {
        scanAnswered(sale, *found);
    }
}

void PosSaleState::scanAnswered(std::uint64_t sale, const ProductLookup::Found& found) {
    // The sale is compared first: a product scanned for a sale that has ended must not go into the
    // next customer's cart, whatever is running now. During a payment the outcome is still open,
    // so the product is set aside until _processPayment() knows whether the sale was recorded.
    if (sale != m_scanSale) {
        leaveOut(found);
    } else if (m_isProcessing) {
        m_foundDuringPayment.push_back(found);
    } else {
        productScanned(found.product, found.quantity, found.fromScaleLabel);
    }
}

void PosSaleState::leaveOut(const ProductLookup::Found& found) {
    qCInfo(posLog).noquote().nospace()
        << "Scanned " << found.product.name << " left out: its sale ended before it was found";
    _showNotice(tr("%1 was not added: it was scanned for the sale before. Scan it again if it "
                   "belongs to this sale.")
                    .arg(found.product.name),
                true);
    // Sent along with the notice, as for other scans that add nothing, so a listener can tell this
    // scan from one that went in.
    emit scanRefused();
}

void PosSaleState::_searchProducts(const QString& text) {
    m_lookup.searchFor(text);
}

void PosSaleState::pickSearchResult(int index) {
    const std::vector<Product>& results = m_lookup.searchResults();
    if (index < 0 || index >= static_cast<int>(results.size())) {
        return;
    }
    // A copy, because the list belongs to m_lookup and may change while the product is being
    // added.
    const Product product = results[static_cast<std::size_t>(index)];
    // A "6*" that _onScan() left waiting in the field makes this pick six pieces and is then used
    // up. Other text in the field stays there, and one piece is added.
    const QuantityPrefix typed = QuantityPrefix::of(m_barcodeText.trimmed());
    if (m_weighing && m_weighing->weighs(product)) {
        m_weighing->open(product);
    } else if (typed.typed && typed.code.isEmpty()) {
        m_barcodeText.clear();
        addToCart(product, typed.quantity, false);
    } else {
        _addToCart(product);
    }
    m_searchText.clear();
    m_lookup.clearSearch();
    emit inputsChanged();
    emit barcodeFocusRequested();
}

void PosSaleState::setShowPayment(bool show) {
    m_showPayment = show;
    emit paymentChanged();
}

void PosSaleState::setPaymentMethod(const QString& method) {
    m_paymentMethod = method;
    emit paymentChanged();
}

void PosSaleState::quickCash(std::optional<double> faceValue) {
    // Without a face value this is the exact total, written to the cent. The text may be slightly
    // below an unrounded total, which the cash check and changeFor() allow for.
    m_amountPaidText = QString::number(faceValue.value_or(_total()), 'f', 2);
    emit inputsChanged();
    emit paymentChanged();
}

QCoro::Task<> PosSaleState::_processPayment() {
    // One payment at a time, whichever control started it.
    if (m_isProcessing || m_cart.lines().empty()) {
        co_return;
    }
    if (m_recorded) {
        _showNotice(tr("This sale is already recorded. Start a new sale."), true);
        co_return;
    }
    // A product still being looked up may belong to this sale, and paying now would leave it out
    // of the total.
    if (refusedWhileScanPending()) {
        co_return;
    }
    if (m_cart.isCheckingVoucher()) {
        _showNotice(tr("Please wait: the voucher is still being checked"), true);
        co_return;
    }
    if (_total() < 0.0) {
        _showNotice(tr("A sale with a total below zero cannot be completed"), true);
        co_return;
    }
    // Read once, ahead of the waits below, so an amount typed while the payment runs does not
    // reach this sale.
    const double paid = amountPaid();
    const bool cash = m_paymentMethod == QStringLiteral("cash");
    // Cash alone is checked against the total, rounded in the way quickCash() writes it. For other
    // methods the field may be empty or lower.
    if (cash && paid < roundedToCents(_total())) {
        _showNotice(tr("Amount paid is less than total"), true);
        co_return;
    }
    QPointer<PosSaleState> self(this);
    PosService& pos = m_pos;
    JournalService& journal = m_journal;
    // Raised before the first wait, which is what keeps a second press out. A way out below that
    // finds the screen still there has to lower it again, or no further payment could start.
    m_isProcessing = true;
    emit paymentChanged();

    // A sale that can only be queued while the oldest unsent one is past the red threshold.
    std::optional<ApprovalOutcome> pastRed;
    // Both must hold. Past the red threshold a sale still goes through without approval while the
    // back office can be reached, since it need not join the queue.
    if (unsentAlarm().level == UnsentAlarm::Level::Red && backOfficeUnreachable()) {
        ApprovalRequest request{ApprovalAction::sellOfflinePastRed, QString(), money(_total()),
                                std::nullopt};
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
        pastRed = co_await std::move(gate);
        if (!self) {
            co_return;
        }
        if (!pastRed->granted()) {
            m_isProcessing = false;
            emit paymentChanged();
            co_return;
        }
    }

    std::optional<SaleCheckout::Recorded> recorded;
    QString error;
    try {
        const std::optional<BusinessInfo>& business = m_session.business();
        const std::optional<StaffInfo>& staff = m_session.staff();
        if (!business || !staff) {
            // Thrown inside the try, so it ends like a failed write: the cashier is told, the
            // payment flag is lowered and the scans set aside are dealt with.
            throw Failure(
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "No business or staff loaded")));
        }
        // The one snapshot of this payment: cart changes made while it runs do not reach it.
        Sale sale = SaleCheckout::snapshot(
            m_cart, *business, *staff, m_session.shift(),
            {m_paymentMethod, paid, trimmedOrNone(m_customerName), trimmedOrNone(m_customerPhone)});
        // Queued even when the screen has gone meanwhile: the customer has paid. Named before
        // the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<SaleCheckout::Recorded> job =
            SaleCheckout::record(pos, journal, std::move(sale));
        recorded = co_await std::move(job);
    } catch (...) {
        error = failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (recorded) {
        if (recorded->sale.paymentMethod == QStringLiteral("cash")) {
            // Started but not awaited: the receipt and the customer's display go ahead while the
            // drawer opens, and kickDrawer() tells of a problem by itself.
            kickDrawer(JournalService::DrawerOccasion::Sale,
                       QStringLiteral("cash sale ") + recorded->sale.receiptNumber);
        }
        if (recorded->unsyncedCount) {
            m_session.setUnsyncedCount(*recorded->unsyncedCount);
        }
        m_cartStore.displayThankYou(recorded->sale.changeDue, recorded->sale.total);
        m_recorded = recorded->sale;
        // From here on a scan belongs to the next sale, though the paid cart stays on display.
        // Answers still on their way with the old number end in leaveOut().
        ++m_scanSale;
        _updateCartStore();
        emit receiptReady(recorded->sale);
        // The approval was for queueing the sale. If the back office took it after all, nothing
        // was sold offline and no audit row is written.
        if (pastRed && recorded->sale.isOffline) {
            AuditEntry entry = auditEntry(ApprovalAction::sellOfflinePastRed, *pastRed);
            entry.after = recorded->sale.total;
            recordAudit(std::move(entry));
        }
        // The sale stands without its journal entry; the cashier is told and nothing is taken
        // back.
        if (recorded->journalProblem) {
            _showNotice(tr("The sale is recorded, but the journal could not be written: %1")
                            .arg(FailureTranslation::translated(*recorded->journalProblem)),
                        true);
        }
    } else {
        _showNotice(tr("Failed to process sale: %1").arg(FailureTranslation::translated(error)),
                    true);
    }
    m_isProcessing = false;
    emit paymentChanged();
    // Scanned for the sale just paid: not in what the customer paid for.
    for (const ProductLookup::Found& found : std::exchange(m_foundDuringPayment, {})) {
        if (recorded) {
            leaveOut(found);
        } else {
            productScanned(found.product, found.quantity, found.fromScaleLabel);
        }
    }
}

// Prints a recorded sale, journals the receipt once it is out, and then ends the sale on the
// screen. Printing and journaling run on if the screen goes; only what follows for the cashier is
// dropped.
QCoro::Task<> PosSaleState::printReceipt(Sale sale) {
    QPointer<PosSaleState> self(this);
    const std::uint64_t serial = m_saleSerial;
    JournalService& journal = m_journal;
    // Taken before printing starts, so the journal names the session that asked for the receipt
    // even if it has ended by the time the paper is out.
    const JournalService::Origin origin = m_session.journalOrigin();
    // The business, cashier and till as they are when the receipt is printed.
    PrintedReceipt receipt{m_session.business().value_or(BusinessInfo{}), sale, Clock::now(),
                           false};
    const std::optional<StaffInfo>& staff = m_session.staff();
    receipt.sale.cashierName = staff ? staff->fullName : QString();
    receipt.sale.tillName = m_session.shift().tillName;
    QString reason;
    std::optional<QString> journalProblem;
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> job = m_receiptPrinter.print(receipt);
        co_await std::move(job);
    } catch (...) {
        reason = failureText(std::current_exception());
        qCWarning(posLog).noquote() << QStringLiteral("Receipt ") + sale.receiptNumber +
                                           QStringLiteral(" not printed: ") + reason;
    }
    if (reason.isEmpty()) {
        // Kept as printed, so that a copy can be printed exactly like it.
        QCoro::Task<std::optional<QString>> entry = journalAttempt(
            journal.recordReceipt(origin, receipt),
            QStringLiteral("Receipt ") + sale.receiptNumber + QStringLiteral(" printed but"));
        journalProblem = co_await std::move(entry);
    }
    if (!self) {
        co_return;
    }
    // A print that ends after the next sale began touches nothing of it, but a receipt that
    // did not come out is still told, by its number: the customer may be waiting for it.
    if (serial != m_saleSerial) {
        if (!reason.isEmpty()) {
            _showNotice(kReceiptNotPrinted.arg(sale.receiptNumber, stripExceptionPrefix(reason)),
                        true);
        }
        co_return;
    }
    if (journalProblem) {
        _showNotice(journalNotice(*journalProblem), true);
    }
    // A printed receipt completes the sale and the cart makes room. After a failed print the paid
    // cart stays, and printFailed carries the sale so that it can be printed again.
    if (reason.isEmpty()) {
        _clearCart();
    } else {
        emit printFailed(sale, reason);
    }
}

// Shared by payment, holding and resuming: each deals with the cart as a whole, and a product
// whose lookup is still running would miss it.
bool PosSaleState::refusedWhileScanPending() {
    if (!isScanPending()) {
        return false;
    }
    _showNotice(tr("Please wait: a scanned item is still being looked up"), true);
    return true;
}

HeldSales::Counter PosSaleState::counter() const {
    const std::optional<StaffInfo>& staff = m_session.staff();
    // Given by position, so the values must keep the field order of HeldSales::Counter.
    return {m_isProcessing, m_recorded.has_value(), staff ? staff->fullName : QString(),
            trimmedOrNone(m_customerName), trimmedOrNone(m_customerPhone)};
}

QCoro::Task<> PosSaleState::holdSale() {
    if (refusedWhileScanPending()) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    // Two marks, because either can change alone: the revision stands for the cart's content, the
    // serial for the sale, which _clearCart() ends.
    const std::uint64_t revision = m_cart.revision();
    const std::uint64_t serial = m_saleSerial;
    const std::optional<QString> held = co_await m_held.hold(counter());
    // When nothing was held, hold() has already told the cashier why, and the cart stays as it is.
    if (!self || !held) {
        co_return;
    }
    // A line scanned while the cart was written aside must not vanish with it.
    if (m_cart.revision() != revision || m_saleSerial != serial) {
        co_await m_held.withdraw(*held);
        co_return;
    }
    _clearCart();
}

QCoro::Task<> PosSaleState::resumeHeldSale(QString id) {
    if (refusedWhileScanPending()) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    std::optional<HeldSales::Resumed> resumed = co_await m_held.resume(std::move(id), counter());
    if (!self || !resumed) {
        co_return;
    }
    // A scan may have begun a sale while the held one was read: the two customers' carts stay
    // apart.
    if (m_isProcessing || isScanPending() || (!m_recorded && !m_cart.lines().empty())) {
        _showNotice(tr("An item was scanned while the held sale was being resumed: the held "
                       "sale stays held"),
                    true);
        // The held sale goes back with the prices it was held at, not the new ones in the lines,
        // so a later resume still compares against the original price.
        co_await m_held.putBack(std::move(resumed->held));
        co_return;
    }
    if (m_recorded) {
        // The paid cart still on display gives way, as it does to the next scan.
        _clearCart();
    }
    const HeldSale& sale = resumed->held;
    int repriced = 0;
    for (const CartItem& line : resumed->lines) {
        m_cart.addLine(line);
        // heldPrice marks a line whose price has changed, so three lines with one of them marked
        // are announced as 1.
        repriced += line.heldPrice ? 1 : 0;
    }
    // Follows _clearCart() above, which empties these same fields.
    m_customerName = sale.customerName.value_or(QString());
    m_customerPhone = sale.customerPhone.value_or(QString());
    m_voucherText = sale.voucherCode.value_or(QString());
    emit inputsChanged();
    emit scrollToBottomRequested();
    emit barcodeFocusRequested();
    if (repriced > 0) {
        _showNotice(tr("Prices changed since the sale was held: %n", nullptr, repriced), true);
    }
    if (!sale.voucherCode) {
        co_return;
    }
    // The held row keeps the code only, so the voucher is applied afresh, once the lines are in
    // the cart.
    co_await _applyVoucher();
    // A voucher no longer valid is dropped: the refusal said so, the field starts empty.
    if (self && !m_cart.voucherApplied()) {
        m_voucherText.clear();
        emit inputsChanged();
    }
}

void PosSaleState::holdLogout(bool held) {
    m_logoutHeld = held;
    // However often a logout was asked for meanwhile, one flag remembers it: three requests still
    // lead to a single logout on release. The flag is lowered first, so a later release does not
    // log out again.
    if (!held && m_logoutPending) {
        m_logoutPending = false;
        m_session.logout();
    }
}

// Opens the drawer outside a sale: approval first, then the audit row, then the kick. An audit row
// that cannot be written is told to the cashier and does not stop the drawer.
QCoro::Task<> PosSaleState::openDrawer() {
    if (!hasCashDrawer()) {
        co_return;
    }
    QPointer<PosSaleState> self(this);
    ApprovalRequest request{ApprovalAction::drawerWithoutSale, QString(), QString(), std::nullopt};
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<ApprovalOutcome> gate = approve(std::move(request));
    const ApprovalOutcome outcome = co_await std::move(gate);
    if (!self || !outcome.granted()) {
        co_return;
    }
    QCoro::Task<> recording = recordAudit(auditEntry(ApprovalAction::drawerWithoutSale, outcome));
    co_await std::move(recording);
    if (self) {
        QCoro::Task<> kick =
            kickDrawer(JournalService::DrawerOccasion::NoSale, QStringLiteral("Open Drawer"));
        co_await std::move(kick);
    }
}

QCoro::Task<> PosSaleState::refundPaid(Refund refund) {
    QPointer<PosSaleState> self(this);
    if (refund.method == QStringLiteral("cash")) {
        QCoro::Task<> kick = kickDrawer(JournalService::DrawerOccasion::Refund,
                                        QStringLiteral("Refund ") + refund.refundNumber);
        // Awaited, unlike the kick after a cash sale: the slip comes from the same printer, and
        // its printing starts once the drawer has been dealt with.
        co_await std::move(kick);
    }
    if (!self || !m_session.business()) {
        co_return;
    }
    try {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<> job = m_receiptPrinter.printRefund(*m_session.business(), refund);
        co_await std::move(job);
    } catch (...) {
        // The refund is already paid when this runs, so a slip that fails is logged and told, and
        // the refund stands.
        const QString reason = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote().nospace()
            << "Refund slip " << refund.refundNumber << " not printed: " << reason;
        if (self) {
            _showNotice(tr("Refund slip not printed: %1").arg(reason), true);
        }
    }
}

bool PosSaleState::hasCashDrawer() const {
    return m_receiptPrinter.cashDrawer() != nullptr;
}

QCoro::Task<> PosSaleState::kickDrawer(JournalService::DrawerOccasion occasion, QString detail) {
    QPointer<PosSaleState> self(this);
    // The printer, and its drawer, outlive the screen: the kick runs on when it goes meanwhile.
    QCoro::Task<std::optional<QString>> kick = openCashDrawer(
        m_receiptPrinter, m_journal, m_session.journalOrigin(), occasion, std::move(detail));
    const std::optional<QString> problem = co_await std::move(kick);
    // The notice is shown here and not by the callers, which is why a sale can start the kick and
    // leave it running.
    if (self && problem) {
        _showNotice(*problem, true);
    }
}

UnsentAlarm PosSaleState::unsentAlarm() const {
    // Worked out afresh at each call, so the level rises with the clock even when the stored time
    // has not changed.
    return UnsentAlarm::of(m_oldestUnsent, Clock::now(), m_unsentThresholds);
}

// Runs after each header change. A failed read keeps the time known before, so the alarm does not
// drop because the database could not be read.
QCoro::Task<> PosSaleState::refreshUnsentAlarm() {
    QPointer<PosSaleState> self(this);
    std::optional<Timestamp> oldest;
    try {
        oldest = co_await m_pos.oldestUnsyncedSaleTime();
    } catch (...) {
        qCWarning(posLog).noquote() << QStringLiteral("Oldest unsent sale not read: ") +
                                           failureText(std::current_exception());
        co_return;
    }
    // Signals only a real difference, as most header changes leave the oldest unsent sale where it
    // was.
    if (self && oldest != m_oldestUnsent) {
        m_oldestUnsent = oldest;
        emit unsentAlarmChanged();
    }
}

QCoro::Task<> PosSaleState::_loadData() {
    return m_session.loadData();
}

QCoro::Task<> PosSaleState::_trySync() {
    return m_session.trySync();
}

void PosSaleState::_checkShiftEnd() {
    m_session.checkShiftEnd();
}

QCoro::Task<> PosSaleState::_logout() {
    // Notes the request and returns at once without logging out; holdLogout(false) carries it out
    // later.
    if (m_logoutHeld) {
        m_logoutPending = true;
        co_return;
    }
    co_await m_session.logout();
}

void PosSaleState::_switchTill() {
    m_session.switchTill();
}

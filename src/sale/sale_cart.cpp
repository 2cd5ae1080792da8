/*
 * Keeps the lines of the current sale with its VAT settings and at most one voucher, and signals
 * what changed. Edits of single lines end in changed(), which raises the revision, renews the sale
 * key and has an applied voucher judged again. Voucher checks are asynchronous: each takes a new
 * request number, and its answer counts only while that number is the newest, so a later check or
 * a reset overtakes it. Whenever totals are computed, the stored discount is capped again at the
 * current subtotal.
 */
#include "sale/sale_cart.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/number_text.h"

namespace {

// The discount of a validation, never more than the subtotal it was judged on: a voucher cannot
// make the customer's total negative or pay money out.
double discountOf(const VoucherValidation& validation, double judgedSubtotal) {
    // A discount of 500 judged on a subtotal of 300 becomes 300; a negative subtotal counts as 0.
    return std::min(validation.discountAmount, std::max(judgedSubtotal, 0.0));
}

}  // namespace

SaleCart::SaleCart(PosService& pos, QObject* parent)
    : QObject(parent), m_pos(pos), m_saleKey(PosSale::newSaleKey()) {}

void SaleCart::renewSaleKey() {
    m_saleKey = PosSale::newSaleKey();
}

SaleTotals SaleCart::totals() const {
    return SaleTotals::of(*m_lines, voucherDiscount(), m_vatEnabled, m_vatRate);
}

// Caps the stored discount at the lines as they are now, because it may have been judged on a
// larger cart. If 500 was granted on 1200 and a removal leaves 300, this gives 300 until the new
// validation answers; m_voucherDiscount itself stays 500.
double SaleCart::voucherDiscount() const {
    double subtotal = 0.0;
    for (const CartItem& item : *m_lines) {
        subtotal += item.lineTotal();
    }
    return std::min(m_voucherDiscount, std::max(subtotal, 0.0));
}

void SaleCart::setBusiness(std::optional<QString> businessId, QString currencySymbol) {
    m_businessId = std::move(businessId);
    m_currencySymbol = std::move(currencySymbol);
}

void SaleCart::setVat(bool enabled, double rate) {
    // Setting the same values again keeps the sale key; only a real change makes it a different
    // sale.
    if (enabled != m_vatEnabled || rate != m_vatRate) {
        renewSaleKey();
    }
    m_vatEnabled = enabled;
    m_vatRate = rate;
    emit totalsChanged();
    emit customerViewChanged();
}

// The revision must rise before the voucher is judged again, and it also tells a running
// applyVoucher() that its subtotal is out of date. The revalidation is started, not waited for, so
// the signals here may still show the old discount, capped to the new subtotal.
void SaleCart::changed() {
    ++m_revision;
    renewSaleKey();
    emit totalsChanged();
    revalidateVoucherIfNeeded();
    emit customerViewChanged();
}

void SaleCart::add(const Product& product, std::int64_t quantity, bool fromScaleLabel) {
    int index = 0;
    for (CartItem& item : *m_lines) {
        // Only plain lines of the same product are merged. A scale label carries its own price and
        // a corrected line its own terms, so adding to either would change what was agreed for it.
        if (!fromScaleLabel && !item.fromScaleLabel && !item.isCorrected() &&
            item.product.id == product.id) {
            item.quantity += quantity;
            break;
        }
        ++index;
    }
    // The loop leaves the index at the size only when it found no line to merge into.
    if (index == static_cast<int>(m_lines->size())) {
        m_lines->push_back(CartItem{product, quantity, 0.0, fromScaleLabel});
        emit lineInserted(index);
    } else {
        emit lineChanged(index);
    }
    changed();
}

// Appends the line as it is, without merging it into a line of the same product.
void SaleCart::addLine(const CartItem& line) {
    m_lines->push_back(line);
    emit lineInserted(static_cast<int>(m_lines->size()) - 1);
    changed();
}

void SaleCart::increment(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines->size())) {
        return;
    }
    CartItem& item = (*m_lines)[static_cast<std::size_t>(index)];
    ++item.quantity;
    // The line's discount is refitted after the quantity changes, since it was set for the old
    // one.
    item.refitDiscount();
    emit lineChanged(index);
    changed();
}

void SaleCart::correct(int index, const LineCorrection& correction) {
    if (index < 0 || index >= static_cast<int>(m_lines->size())) {
        return;
    }
    CartItem& item = (*m_lines)[static_cast<std::size_t>(index)];
    // A refused correction leaves the line, the revision and the sale key untouched.
    if (!correction.refusalFor(item).isEmpty()) {
        return;
    }
    item = correction.appliedTo(item);
    emit lineChanged(index);
    changed();
}

void SaleCart::decrement(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines->size())) {
        return;
    }
    CartItem& item = (*m_lines)[static_cast<std::size_t>(index)];
    // The last unit takes the whole line away; remove() calls changed() itself, hence the return.
    if (item.quantity <= 1) {
        remove(index);
        return;
    }
    --item.quantity;
    item.refitDiscount();
    emit lineChanged(index);
    changed();
}

void SaleCart::remove(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines->size())) {
        return;
    }
    m_lines->erase(m_lines->begin() + index);
    // The index is the position the line had before it was erased.
    emit lineRemoved(index);
    changed();
}

// Lines go first, so listeners to the signals of resetVoucher() already see an empty cart. This
// does not pass through changed(), as no voucher is left to judge again.
void SaleCart::clear() {
    m_lines->clear();
    resetVoucher();
    ++m_revision;
    renewSaleKey();
    emit cleared();
    emit totalsChanged();
    emit customerViewChanged();
}

void SaleCart::resetVoucher() {
    // Raising the number makes the answer of a running validation stale, so it cannot bring the
    // voucher back after the reset.
    ++m_voucherRequest;
    if (m_voucherApplied) {
        renewSaleKey();
    }
    m_voucherId.reset();
    m_voucherCode.reset();
    m_voucherDiscount = 0.0;
    m_voucherApplied = false;
    emit voucherReset();
    emit totalsChanged();
}

QCoro::Task<> SaleCart::applyVoucher(QString code) {
    code = code.trimmed();
    if (code.isEmpty() || m_lines->empty()) {
        co_return;
    }
    QPointer<SaleCart> self(this);
    PosService& pos = m_pos;
    ++m_applyingVouchers;
    emit totalsChanged();

    std::optional<VoucherValidation> answer;
    double judgedSubtotal = 0.0;
    bool refused = false;
    // Starts at the current number, so a standard exception thrown before the first validation
    // still passes the check further down and is reported.
    std::uint64_t request = m_voucherRequest;
    ++m_checksInFlight;
    try {
        if (!m_businessId) {
            throw Failure(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "No business loaded")));
        }
        const QString businessId = *m_businessId;
        for (;;) {
            request = ++m_voucherRequest;
            const std::uint64_t revision = m_revision;
            judgedSubtotal = totals().subtotal;
            VoucherValidation result =
                co_await pos.validateVoucher(businessId, code, judgedSubtotal);
            // The object is tested first, because reading m_voucherRequest after its destruction
            // would be invalid. A different number means that a newer check or a reset has taken
            // over, and the loop ends without an answer.
            if (!self || request != m_voucherRequest) {
                break;
            }
            // An unchanged revision means the answer fits the cart. If a line was added during a
            // check at 20.00, the loop asks again with the new subtotal.
            if (revision == m_revision) {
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
    --m_checksInFlight;
    // An overtaken request changes no voucher state and gives no notice; only the counters are
    // lowered.
    if (request == m_voucherRequest) {
        if (answer) {
            m_voucherId = answer->voucherId;
            m_voucherCode = answer->voucherCode;
            m_voucherDiscount = discountOf(*answer, judgedSubtotal);
            m_voucherApplied = true;
            renewSaleKey();
            emit totalsChanged();
            emit customerViewChanged();
            emit noticeRequested(tr("Voucher %1 applied \u2014 You saved %2")
                                     .arg(m_voucherCode.value_or(QString()),
                                          formatMoney(m_currencySymbol, m_voucherDiscount)),
                                 false);
        } else if (refused) {
            emit noticeRequested(tr("Invalid or expired voucher code"), true);
        }
    }
    --m_applyingVouchers;
    emit totalsChanged();
}

void SaleCart::removeVoucher() {
    resetVoucher();
    emit customerViewChanged();
    emit noticeRequested(tr("Voucher removed"), false);
}

void SaleCart::revalidateVoucherIfNeeded() {
    if (m_voucherApplied && m_voucherCode) {
        applyVoucherSilently();
    }
}

// Judges the applied voucher again for the changed cart. Success only replaces the discount,
// without a notice; a standard exception from the service, whatever its cause, takes the voucher
// off.
QCoro::Task<> SaleCart::applyVoucherSilently() {
    if (!m_voucherCode || !m_businessId) {
        co_return;
    }
    QPointer<SaleCart> self(this);
    PosService& pos = m_pos;
    const std::uint64_t request = ++m_voucherRequest;
    const double judgedSubtotal = totals().subtotal;
    std::optional<VoucherValidation> answer;
    ++m_checksInFlight;
    try {
        answer = co_await pos.validateVoucher(*m_businessId, *m_voucherCode, judgedSubtotal);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    // Lowered before the check for a newer request, so that an overtaken validation also gives
    // back its count.
    --m_checksInFlight;
    emit totalsChanged();
    // A newer validation, or a reset, has taken over: this answer is for another cart.
    if (request != m_voucherRequest) {
        co_return;
    }
    if (answer) {
        m_voucherDiscount = discountOf(*answer, judgedSubtotal);
        // A new discount changes what the sale amounts to, so it gets a new key, as a line change
        // does.
        renewSaleKey();
        emit totalsChanged();
        emit customerViewChanged();
        co_return;
    }
    resetVoucher();
    emit customerViewChanged();
    emit noticeRequested(tr("Voucher removed \u2014 cart no longer meets requirements"), true);
}

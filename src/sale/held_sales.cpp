/*
 * Moves carts between the sale on display and the held rows that PosService stores, and reads the
 * list again after a change to them. hold() and resume() check what the screen reports in Counter,
 * then keep m_writing raised while their store call runs, so the two cannot overlap. withdraw()
 * and putBack() undo a hold and a resume for a caller whose cart changed during the wait. The
 * object may be destroyed while a member coroutine is suspended, so after a wait a QPointer is
 * tested before members are touched.
 */
#include "sale/held_sales.h"

#include <QPointer>
#include <QUuid>
#include <utility>

#include "sale/failure_text.h"
#include "sale/sale_cart.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"

namespace {

const char* const kStillWriting =
    QT_TRANSLATE_NOOP("HeldSales", "Please wait: the held sales are being updated");

}  // namespace

HeldSales::HeldSales(PosService& pos, SaleCart& cart, QObject* parent)
    : QObject(parent), m_pos(pos), m_cart(cart) {}

// Reads nothing by itself: the caller follows it with refresh(). While either id is absent,
// refresh(), hold(), resume() and withdraw() do nothing to the store.
void HeldSales::setTill(std::optional<QString> businessId, std::optional<QString> tillId) {
    m_businessId = std::move(businessId);
    m_tillId = std::move(tillId);
}

// Replaces the whole list in one step once the read has succeeded. A failed read is logged and
// leaves the earlier list on show.
QCoro::Task<> HeldSales::refresh() {
    if (!m_businessId || !m_tillId) {
        co_return;
    }
    QPointer<HeldSales> self(this);
    std::vector<HeldSale> list;
    try {
        list = co_await m_pos.heldSales(*m_businessId, *m_tillId);
    } catch (...) {
        qCWarning(posLog).noquote()
            << QStringLiteral("Held sales not read: ") + failureText(std::current_exception());
        co_return;
    }
    if (self) {
        m_list = std::move(list);
        emit listChanged();
    }
}

QCoro::Task<std::optional<QString>> HeldSales::hold(Counter counter) {
    if (m_writing) {
        emit noticeRequested(tr(kStillWriting), true);
        co_return std::nullopt;
    }
    if (counter.paymentRunning) {
        emit noticeRequested(tr("A sale cannot be held while its payment runs"), true);
        co_return std::nullopt;
    }
    if (counter.recorded) {
        emit noticeRequested(tr("This sale is already recorded. Start a new sale."), true);
        co_return std::nullopt;
    }
    if (m_cart.lines().empty()) {
        emit noticeRequested(tr("The cart is empty: there is nothing to hold"), true);
        co_return std::nullopt;
    }
    if (!m_businessId || !m_tillId) {
        emit noticeRequested(tr("No till is selected: the sale cannot be held"), true);
        co_return std::nullopt;
    }
    HeldSale sale;
    // The id is made here, not by the store, so the caller can name this row to withdraw()
    // afterwards.
    sale.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sale.businessId = *m_businessId;
    sale.tillId = *m_tillId;
    sale.cashierName = counter.cashierName;
    // Taken before the first wait: a line scanned while the row is written does not reach it, and
    // the caller finds the difference by the cart's revision.
    sale.lines = m_cart.lines();
    // A code that was typed but not applied is not kept with the sale.
    sale.voucherCode = m_cart.voucherApplied() ? m_cart.voucherCode() : std::nullopt;
    sale.customerName = std::move(counter.customerName);
    sale.customerPhone = std::move(counter.customerPhone);
    sale.total = m_cart.totals().total;
    QPointer<HeldSales> self(this);
    m_writing = true;
    try {
        co_await m_pos.holdSale(sale);
        if (self) {
            m_writing = false;
        }
    } catch (...) {
        const QString reason = failureText(std::current_exception());
        qCWarning(posLog).noquote() << QStringLiteral("Sale not held: ") + reason;
        if (self) {
            m_writing = false;
            emit noticeRequested(
                tr("The sale was not held: %1")
                    .arg(FailureTranslation::translated(stripExceptionPrefix(reason))),
                true);
        }
        co_return std::nullopt;
    }
    qCInfo(posLog).noquote().nospace()
        << "Sale held on till " << sale.tillId << " by " << sale.cashierName << " ("
        << sale.lines.size() << " lines)";
    // The row is stored even though the object has gone, so its id is still given. The sale lives
    // in the coroutine's own frame and can be read here.
    if (!self) {
        co_return sale.id;
    }
    emit noticeRequested(tr("Sale held"), false);
    co_await refresh();
    co_return sale.id;
}

QCoro::Task<std::optional<HeldSales::Resumed>> HeldSales::resume(QString id, Counter counter) {
    if (m_writing) {
        emit noticeRequested(tr(kStillWriting), true);
        co_return std::nullopt;
    }
    // A recorded cart may still have lines and does not stand in the way: it is paid for, and the
    // caller clears it before filling the cart.
    if (counter.paymentRunning || (!counter.recorded && !m_cart.lines().empty())) {
        emit noticeRequested(tr("Hold or clear the current sale first"), true);
        co_return std::nullopt;
    }
    if (!m_businessId || !m_tillId) {
        co_return std::nullopt;
    }
    QPointer<HeldSales> self(this);
    // Both are taken out of the object now, because pricing and holding the sale again may happen
    // after it has been destroyed.
    PosService& pos = m_pos;
    const QString businessId = *m_businessId;
    std::optional<HeldSale> sale;
    // Until the lines are back in the cart: a second resume must not fill it too.
    m_writing = true;
    try {
        sale = co_await pos.takeHeldSale(id, businessId, *m_tillId);
    } catch (...) {
        const QString reason = failureText(std::current_exception());
        qCWarning(posLog).noquote() << QStringLiteral("Held sale not resumed: ") + reason;
        if (self) {
            m_writing = false;
            emit noticeRequested(
                tr("The held sale could not be resumed: %1")
                    .arg(FailureTranslation::translated(stripExceptionPrefix(reason))),
                true);
        }
        co_return std::nullopt;
    }
    if (sale) {
        // pricedNow() works on a list of its own, so the sale keeps its lines at the held prices,
        // ready for putBack().
        CartList lines = co_await pricedNow(pos, businessId, sale->lines);
        if (self) {
            m_writing = false;
            // Started but not awaited: a QCoro task runs without being awaited, so the caller gets
            // the lines before the list has been read again.
            refresh();
            co_return Resumed{std::move(*sale), std::move(lines)};
        }
        // The sale screen went while the prices were read: nobody takes the cart now.
        try {
            co_await pos.holdSale(*sale);
        } catch (...) {
            qCWarning(posLog).noquote() << QStringLiteral("Held sale ") + sale->id +
                                               QStringLiteral(" lost on leaving the screen: ") +
                                               failureText(std::current_exception());
        }
        co_return std::nullopt;
    }
    if (!self) {
        co_return std::nullopt;
    }
    // The store had no such row, so the list on show is out of date and is read again.
    m_writing = false;
    emit noticeRequested(tr("That sale is no longer held on this till"), true);
    co_await refresh();
    co_return std::nullopt;
}

// Stores the sale under the id, business and till it already carries, not under those now set. A
// failure is logged with the id and told to the cashier, and the list is read again either way.
QCoro::Task<> HeldSales::putBack(HeldSale sale) {
    QPointer<HeldSales> self(this);
    m_writing = true;
    try {
        co_await m_pos.holdSale(sale);
    } catch (...) {
        const QString reason = failureText(std::current_exception());
        qCWarning(posLog).noquote() << QStringLiteral("Held sale ") + sale.id +
                                           QStringLiteral(" not held again: ") + reason;
        if (self) {
            emit noticeRequested(
                tr("The held sale could not be held again: %1")
                    .arg(FailureTranslation::translated(stripExceptionPrefix(reason))),
                true);
        }
    }
    if (!self) {
        co_return;
    }
    m_writing = false;
    co_await refresh();
}

QCoro::Task<CartList> HeldSales::pricedNow(PosService& pos, QString businessId, CartList lines) {
    // Looked up side by side: a cart of many lines waits as long as its slowest lookup.
    std::vector<QCoro::Task<std::optional<Product>>> lookups;
    // A line sold at an approved price of its own keeps it, as a scale label's line does.
    const auto keepsItsPrice = [](const CartItem& line) {
        return line.fromScaleLabel || line.listPrice.has_value();
    };
    // The calls made here start their lookups at once, as QCoro tasks do, so they are all under
    // way before the first is awaited below.
    for (const CartItem& line : lines) {
        if (!keepsItsPrice(line)) {
            lookups.push_back(catalogueProduct(pos, businessId, line.product));
        }
    }
    // The iterator moves on only for lines that had a lookup. With an ordinary line, a label line
    // and another ordinary line there are two lookups: the second line is skipped and the third
    // takes the second result. Both loops must therefore use the same test.
    auto lookup = lookups.begin();
    for (CartItem& line : lines) {
        if (keepsItsPrice(line)) {
            continue;
        }
        const std::optional<Product> now = co_await std::move(*lookup++);
        // The id is compared because a barcode may now lead to another product. A line held at 500
        // that now sells at 550 gets heldPrice 500 and sellingPrice 550, and its discount is
        // fitted to the new price.
        if (now && now->id == line.product.id && now->sellingPrice != line.product.sellingPrice) {
            line.heldPrice = line.product.sellingPrice;
            line.product.sellingPrice = now->sellingPrice;
            line.refitDiscount();
        }
    }
    co_return lines;
}

// A failed lookup gives none and leaves that line at its held price. Thrown on, the error would
// pass through pricedNow() and leave m_writing raised in resume().
QCoro::Task<std::optional<Product>> HeldSales::catalogueProduct(PosService& pos, QString businessId,
                                                                Product product) {
    try {
        if (product.barcode) {
            co_return co_await pos.lookupBarcode(businessId, *product.barcode);
        }
        // Picked from a search when it was held: found by its name again.
        const SearchResult found = co_await pos.searchProducts(businessId, product.name);
        // A name can match several products, so the held id decides which one is meant.
        for (const Product& candidate : found.products) {
            if (candidate.id == product.id) {
                co_return candidate;
            }
        }
    } catch (...) {
        qCWarning(posLog).noquote() << QStringLiteral("Price of ") + product.name +
                                           QStringLiteral(" not read again: ") +
                                           failureText(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> HeldSales::withdraw(QString id) {
    if (!m_businessId || !m_tillId) {
        co_return;
    }
    QPointer<HeldSales> self(this);
    try {
        // The sale that comes back is not used: the cart on display is the newer state of it.
        co_await m_pos.takeHeldSale(id, *m_businessId, *m_tillId);
    } catch (...) {
        qCWarning(posLog).noquote()
            << QStringLiteral("Held sale not taken back: ") + failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    emit noticeRequested(
        tr("The sale changed while it was being held: it stays here, hold it again"), true);
    co_await refresh();
}

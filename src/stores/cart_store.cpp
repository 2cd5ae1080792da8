/*
 * Keeps the sale figures that the customer window draws. Each method stores its whole group of
 * values before it emits changed(), so a listener reads one finished set.
 */
#include "stores/cart_store.h"

#include <QPointer>
#include <QTimer>
#include <utility>

CartStore::CartStore(QObject* parent) : QObject(parent) {}

void CartStore::update(std::shared_ptr<const CartList> items, std::optional<QString> voucherCode,
                       double subtotal, double total, double discount) {
    // A null list is replaced by an empty one, so readers may dereference items() without a check.
    m_items = items ? std::move(items) : std::make_shared<const CartList>();
    m_voucherCode = std::move(voucherCode);
    m_subtotal = subtotal;
    m_total = total;
    m_discount = discount;
    emit changed();
}

void CartStore::setBusinessInfo(QString businessName, std::optional<QString> staffName,
                                QString currencySymbol) {
    m_businessName = std::move(businessName);
    m_staffName = std::move(staffName);
    m_currencySymbol = std::move(currencySymbol);
    emit changed();
}

void CartStore::displayThankYou(double change, double total) {
    m_thankYouTotal = total;
    m_thankYouChange = change;
    m_showThankYou = true;
    emit changed();
    // Each sale's page ends on its own timer; a later sale does not extend an earlier one.
    auto end = [self = QPointer<CartStore>(this)] {
        // An injected timer can outlive the store; the QPointer is null by then and the callback
        // does nothing.
        if (self) {
            self->m_showThankYou = false;
            emit self->changed();
        }
    };
    if (m_thankYouTimer) {
        m_thankYouTimer(thankYouDuration, std::move(end));
    } else {
        QTimer::singleShot(thankYouDuration, this, std::move(end));
    }
}

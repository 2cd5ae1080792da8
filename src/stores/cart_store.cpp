/*
 * Holds the view shown to the customer and emits changed after each change to it. Cart updates and
 * the thank-you page write separate parts of that view.
 */
#include "stores/cart_store.h"

#include <QPointer>
#include <QTimer>
#include <utility>

CartStore::CartStore(QObject* parent) : QObject(parent) {}

void CartStore::update(CustomerView view) {
    // Carried over before the move, so a cart update during the thank-you page neither ends it nor
    // replaces its amounts.
    view.phase = m_view.phase;
    view.thankYouTotal = m_view.thankYouTotal;
    view.thankYouChange = m_view.thankYouChange;
    m_view = std::move(view);
    emit changed();
}

void CartStore::displayThankYou(double change, double total) {
    m_view.phase = CustomerView::Phase::thankYou;
    m_view.thankYouTotal = total;
    m_view.thankYouChange = change;
    emit changed();
    // Each sale's page ends on its own timer; a later sale does not extend an earlier one.
    auto end = [self = QPointer<CartStore>(this)] {
        if (self) {
            self->m_view.phase = CustomerView::Phase::building;
            emit self->changed();
        }
    };
    // A supplied timer may fire after the store is gone, which the QPointer catches; singleShot is
    // also dropped with its context object.
    if (m_thankYouTimer) {
        m_thankYouTimer(thankYouDuration, std::move(end));
    } else {
        QTimer::singleShot(thankYouDuration, this, std::move(end));
    }
}

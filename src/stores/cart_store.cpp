#include "stores/cart_store.h"

#include <QPointer>
#include <QTimer>
#include <utility>

CartStore::CartStore(QObject* parent) : QObject(parent) {}

void CartStore::update(CustomerView view) {
    const bool thankYou = view.isThankYou();
    if (!thankYou && m_view.isThankYou()) {
        // The next sale is built behind the page of the last one.
        view.phase = CustomerView::Phase::thankYou;
        view.thankYouTotal = m_view.thankYouTotal;
        view.thankYouChange = m_view.thankYouChange;
    }
    m_view = std::move(view);
    emit changed();
    if (thankYou) {
        startThankYouTimer();
    }
}

void CartStore::startThankYouTimer() {
    // Each sale's page ends on its own timer; a later sale does not extend an earlier one.
    auto end = [self = QPointer<CartStore>(this)] {
        if (self) {
            self->m_view.phase = CustomerView::Phase::building;
            emit self->changed();
        }
    };
    if (m_thankYouTimer) {
        m_thankYouTimer(thankYouDuration, std::move(end));
    } else {
        QTimer::singleShot(thankYouDuration, this, std::move(end));
    }
}

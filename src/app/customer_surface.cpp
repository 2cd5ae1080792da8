/*
 * Shows the customer a snapshot of the cart that is replaced as a whole: a change in the store
 * schedules a rebuild, which swaps a freshly built display into the layout.
 */
#include "app/customer_surface.h"

#include <QTimer>
#include <QVBoxLayout>

#include "stores/cart_store.h"
#include "widgets/customer_display_widget.h"
#include "widgets/theme.h"

CustomerSurface::CustomerSurface(CartStore& store, QWidget* parent)
    : QWidget(parent), m_store(store) {
    setObjectName(QStringLiteral("customerSurface"));
    const AppTheme theme = AppTheme::customerTheme();
    setPalette(theme.palette);
    setFont(theme.font);
    setStyleSheet(theme.styleSheet);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_store, &CartStore::changed, this, &CustomerSurface::scheduleRebuild);
    rebuild();
}

void CustomerSurface::scheduleRebuild() {
    if (m_rebuildPending) {
        return;
    }
    // Changes within one turn of the event loop share a rebuild: three signals in a row queue one
    // timer.
    m_rebuildPending = true;
    QTimer::singleShot(0, this, &CustomerSurface::rebuild);
}

void CustomerSurface::rebuild() {
    // Cleared first, so that a change signalled during the build can schedule another rebuild.
    m_rebuildPending = false;
    auto* next = new CustomerDisplayWidget(CustomerDisplayState::fromStore(m_store), this);
    if (m_display) {
        // The layout hands back the old item, which it no longer owns.
        delete layout()->replaceWidget(m_display, next);
        // Leaving the layout does not end the old display, which is still a child of this surface.
        m_display->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    m_display = next;
    emit rebuilt();
}

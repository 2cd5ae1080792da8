/*
 * Hosts the customer display under its own theme and passes it the store's current view whenever
 * the store reports a change. The first rebuild() runs inside the constructor, so display() is set
 * from then on.
 */
#include "screens/customer/customer_surface.h"

#include <QTimer>
#include <QVBoxLayout>

#include "screens/customer/customer_display_widget.h"
#include "stores/cart_store.h"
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
    m_rebuildPending = true;
    // Passing this as context drops the call if the surface is destroyed first. The view is read
    // when the timer fires, so it includes later changes.
    QTimer::singleShot(0, this, &CustomerSurface::rebuild);
}

void CustomerSurface::rebuild() {
    m_rebuildPending = false;
    if (m_display) {
        m_display->showView(m_store.view());
    } else {
        m_display = new CustomerDisplayWidget(m_store.view(), this);
        layout()->addWidget(m_display);
    }
    emit rebuilt();
}

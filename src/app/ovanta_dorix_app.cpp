#include "app/ovanta_dorix_app.h"

#include <QVBoxLayout>
#include <QWidget>
#include <utility>

#include "app/cashier_surface.h"
#include "app/customer_surface.h"
#include "app/navigator.h"

namespace {

void fill(QWidget* window, QWidget* surface) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
}

// The start page until the start-up screen takes its place: the bare themed background.
QWidget* blankPage() {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("page"));
    page->setAttribute(Qt::WA_StyledBackground);
    return page;
}

}  // namespace

OvantaDorixApp::OvantaDorixApp(Services services, QObject* parent)
    : QObject(parent), m_services(services), m_lifecycle(this) {
    connect(&m_lifecycle, &AppLifecycle::stateChanged, this,
            &OvantaDorixApp::didChangeAppLifecycleState);
}

void OvantaDorixApp::build(const QList<QWidget*>& windows) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (i == 0) {
            m_cashier = new CashierSurface(windows[i]);
            fill(windows[i], m_cashier);
        } else {
            fill(windows[i], new CustomerSurface(m_services.cartStore, windows[i]));
        }
    }
    navigator().openStartPage(blankPage());
}

Navigator& OvantaDorixApp::navigator() const {
    return m_cashier->navigator();
}

NoticeBar& OvantaDorixApp::notices() const {
    return m_cashier->notices();
}

void OvantaDorixApp::didChangeAppLifecycleState(AppLifecycleState state) {
    if (m_sessionUpkeep) {
        m_sessionUpkeep(state);
    }
}

/*
 * Puts the surfaces into the host's windows and ties the session to the application's lifecycle.
 * Building creates the cashier surface first, because the navigator and notice bar that the page
 * callbacks need live inside it. After that, lifecycle changes either record activity or check the
 * session for expiry, and an expired one leads back to the login page.
 */
#include "app/ovanta_dorix_app.h"

#include <QVBoxLayout>
#include <QWidget>
#include <utility>

#include "app/cashier_surface.h"
#include "services/auth_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"

namespace {

void fill(QWidget* window, QWidget* surface) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
}

}  // namespace

OvantaDorixApp::OvantaDorixApp(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_lifecycle(this) {
    connect(&m_lifecycle, &AppLifecycle::stateChanged, this,
            &OvantaDorixApp::didChangeAppLifecycleState);
}

OvantaDorixApp::~OvantaDorixApp() = default;

// The first window becomes the cashier's and the rest face the customer: with three windows, index
// 0 gets the cashier surface and 1 and 2 get customer pages. With an empty list no page is opened.
void OvantaDorixApp::build(const QList<QWidget*>& windows) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (i == 0) {
            m_cashier = new CashierSurface(windows[i]);
            fill(windows[i], m_cashier);
        } else {
            fill(windows[i], m_services.customerPage(windows[i]));
        }
    }
    if (!m_cashier) {
        return;
    }
    // Routes are registered before the start page is made, so that page can navigate by name from
    // the outset.
    m_services.fillRoutes(navigator(), notices());
    navigator().openStartPage(m_services.startPage(navigator()));
}

// Valid only once build() has run with at least one window; before that m_cashier is null.
Navigator& OvantaDorixApp::navigator() const {
    return m_cashier->navigator();
}

NoticeBar& OvantaDorixApp::notices() const {
    return m_cashier->notices();
}

void OvantaDorixApp::didChangeAppLifecycleState(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed:
            _checkSessionTimeout();
            break;
        case AppLifecycleState::inactive:
        case AppLifecycleState::paused:
            // A failure to store the time is logged and dropped, since it must not escape into the
            // signal that called this slot.
            try {
                m_services.auth.updateLastActivity();
            } catch (const Failure& failure) {
                qCWarning(authLog).noquote()
                    << QStringLiteral("Could not record the last activity: ") + failure.message();
            }
            break;
        case AppLifecycleState::hidden:
        case AppLifecycleState::detached:
            break;
    }
}

void OvantaDorixApp::_checkSessionTimeout() {
    try {
        if (!m_services.auth.isSessionExpired()) {
            return;
        }
        m_services.auth.logout();
    } catch (const Failure& failure) {
        // An unreadable last activity ends the check: nothing is removed, nothing navigates.
        qCWarning(authLog).noquote()
            << QStringLiteral("Session check skipped: ") + failure.message();
        return;
    }
    // The application can resume before any window has been built; the session is then ended
    // without navigating.
    if (m_cashier) {
        navigator().clearAndOpen(Routes::login);
    }
}

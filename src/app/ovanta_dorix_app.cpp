#include "app/ovanta_dorix_app.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <iostream>
#include <utility>

#include "app/cashier_surface.h"
#include "app/customer_surface.h"
#include "app/navigator.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "screens/auth/login_screen.h"
#include "screens/pos/pos_screen.h"
#include "screens/pos/till_selection_screen.h"
#include "screens/splash_screen.h"
#include "services/receipt_service.h"
#include "utils/failure.h"
#include "widgets/notice_bar.h"

namespace {

void fill(QWidget* window, QWidget* surface) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
}

std::unique_ptr<ConnectivityProbe> ownProbe(const OvantaDorixApp::Services& services) {
    if (services.connectivity) {
        return nullptr;
    }
    return std::make_unique<HostLookupProbe>(services.config.baseUrl);
}

}  // namespace

OvantaDorixApp::OvantaDorixApp(Services services, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_ownConnectivity(ownProbe(services)),
      m_connectivity(services.connectivity ? *services.connectivity : *m_ownConnectivity),
      m_auth(services.preferences, services.config),
      m_api(services.config),
      m_lifecycle(this) {
    connect(&m_lifecycle, &AppLifecycle::stateChanged, this,
            &OvantaDorixApp::didChangeAppLifecycleState);
}

OvantaDorixApp::~OvantaDorixApp() = default;

void OvantaDorixApp::build(const QList<QWidget*>& windows) {
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (i == 0) {
            m_cashier = new CashierSurface(windows[i]);
            fill(windows[i], m_cashier);
        } else {
            fill(windows[i], new CustomerSurface(m_services.cartStore, windows[i]));
        }
    }
    if (!m_cashier) {
        return;
    }
    registerRoutes(navigator());
    navigator().openStartPage(new SplashScreen(m_auth, m_connectivity, navigator()));
}

// The route table of the cashier surface; the start page is the start-up screen.
void OvantaDorixApp::registerRoutes(Navigator& routes) {
    routes.addRoute(QStringLiteral("/login"), [this] {
        return new LoginScreen({m_auth, m_connectivity, m_services.preferences,
                                m_services.urlOpener, QUrl(m_services.config.supportPageUrl),
                                navigator(), notices()});
    });
    routes.addRoute(QStringLiteral("/till"), [this] {
        return new TillSelectionScreen(m_auth, m_api, m_services.preferences, navigator(),
                                       notices());
    });
    routes.addRoute(QStringLiteral("/pos"), [this] {
        return new PosScreen({m_auth, m_api, m_services.preferences, m_services.cartStore,
                              &ReceiptService::printReceipt, navigator(), notices(),
                              m_services.config, m_services.urlOpener});
    });
}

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
            try {
                m_auth.updateLastActivity();
            } catch (const Failure& failure) {
                std::cerr << "[AUTH] Could not record the last activity: "
                          << failure.message().toStdString() << '\n';
            }
            break;
        case AppLifecycleState::hidden:
        case AppLifecycleState::detached:
            break;
    }
}

void OvantaDorixApp::_checkSessionTimeout() {
    try {
        if (!m_auth.isSessionExpired()) {
            return;
        }
        m_auth.logout();
    } catch (const Failure& failure) {
        // An unreadable last activity ends the check: nothing is removed, nothing navigates.
        std::cerr << "[AUTH] Session check skipped: " << failure.message().toStdString() << '\n';
        return;
    }
    if (m_cashier) {
        navigator().clearAndOpen(QStringLiteral("/login"));
    }
}

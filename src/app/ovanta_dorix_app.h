#pragma once

#include <QList>
#include <QObject>
#include <memory>

#include "app/app_lifecycle.h"
#include "services/api_service.h"
#include "services/auth_service.h"

class CashierSurface;
class CartStore;
class ConnectivityProbe;
class Navigator;
class NoticeBar;
class QWidget;
struct Config;
class PreferencesStore;
class UrlOpener;

// The root of the application: draws the cashier surface into the first window and a
// customer surface into every other one, owns the route table and keeps the session upkeep:
// a session that lapsed while the application was in the background ends on resume.
class OvantaDorixApp : public QObject {
    Q_OBJECT

public:
    struct Services {
        PreferencesStore& preferences;
        const Config& config;
        UrlOpener& urlOpener;
        CartStore& cartStore;
        // Null: a host look-up of the back office's host.
        ConnectivityProbe* connectivity = nullptr;
    };

    explicit OvantaDorixApp(Services services, QObject* parent = nullptr);
    ~OvantaDorixApp() override;

    // Builds one surface per window, in the host's order.
    void build(const QList<QWidget*>& windows);

    Navigator& navigator() const;
    NoticeBar& notices() const;
    CashierSurface* cashierSurface() const { return m_cashier; }

    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    void registerRoutes(Navigator& routes);
    void _checkSessionTimeout();

    Services m_services;
    std::unique_ptr<ConnectivityProbe> m_ownConnectivity;
    ConnectivityProbe& m_connectivity;
    AuthService m_auth;
    ApiService m_api;
    AppLifecycle m_lifecycle;
    CashierSurface* m_cashier = nullptr;
};

#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "app/app_lifecycle.h"

class AuthService;
class CashierSurface;
class Navigator;
class NoticeBar;
class QWidget;

// The root of the application: draws the cashier surface into the first window and a
// customer surface into every other one, and keeps the session upkeep: a session that lapsed
// while the application was in the background ends on resume. Its pages come from the
// composition root, which owns every service.
class OvantaDorixApp : public QObject {
    Q_OBJECT

public:
    struct Services {
        AuthService& auth;
        // Registers the named routes of the cashier surface.
        std::function<void(Navigator& navigator, NoticeBar& notices)> fillRoutes;
        // The start page, with no name.
        std::function<QWidget*(Navigator& navigator)> startPage;
        // What a window facing the customer shows.
        std::function<QWidget*(QWidget* window)> customerPage;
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
    void _checkSessionTimeout();

    Services m_services;
    AppLifecycle m_lifecycle;
    CashierSurface* m_cashier = nullptr;
};

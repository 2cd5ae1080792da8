#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "app/app_lifecycle.h"

class CashierSurface;
class CartStore;
class Navigator;
class NoticeBar;
class QWidget;
struct Config;
class PreferencesStore;
class UrlOpener;

// The root of the application: draws the cashier surface into the first window and a
// customer surface into every other one, owns the route table and hands lifecycle changes to
// the session upkeep.
class OvantaDorixApp : public QObject {
    Q_OBJECT

public:
    struct Services {
        PreferencesStore& preferences;
        const Config& config;
        UrlOpener& urlOpener;
        CartStore& cartStore;
    };
    using SessionUpkeep = std::function<void(AppLifecycleState)>;

    explicit OvantaDorixApp(Services services, QObject* parent = nullptr);

    // Builds one surface per window, in the host's order.
    void build(const QList<QWidget*>& windows);

    Navigator& navigator() const;
    NoticeBar& notices() const;
    CashierSurface* cashierSurface() const { return m_cashier; }

    void setSessionUpkeep(SessionUpkeep upkeep) { m_sessionUpkeep = std::move(upkeep); }
    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    Services m_services;
    AppLifecycle m_lifecycle;
    CashierSurface* m_cashier = nullptr;
    SessionUpkeep m_sessionUpkeep;
};

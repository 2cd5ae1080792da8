/*
 * Sets up the real cashier surface around test doubles, so that a screen can be opened by its
 * route and checked by the name of the page on top. The services share one configuration and one
 * test store, and a placeholder page stands at the till route.
 */
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <chrono>

#include "app/cashier_surface.h"
#include "backoffice/api_service.h"
#include "backoffice/staff_client.h"
#include "platform/config.h"
#include "services/auth_service.h"
#include "support/auth_fakes.h"
#include "support/auth_test_store.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"

// A stand-in for a page that this test does not drive: only its route is checked.
inline QWidget* namedPage(const QString& name) {
    // Has no parent here; the navigator takes it over once it is opened.
    auto* page = new QWidget();
    page->setObjectName(name);
    return page;
}

// The real cashier surface (page stack and notice bar) with a test store, probe and opener.
class ScreenHarness {
public:
    explicit ScreenHarness(const QString& baseUrl = QStringLiteral("http://127.0.0.1:9/api"))
        : config(configFor(baseUrl)) {
        surface.resize(1280, 800);
        surface.show();
        navigator().addRoute(Routes::till, [] { return namedPage(QStringLiteral("tillPage")); });
    }

    // Static, because the constructor calls it while the members are still being set up.
    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        config.requestTimeout = std::chrono::seconds(10);
        config.supportPageUrl = QStringLiteral("https://support.example/customer_tickets/");
        return config;
    }

    Navigator& navigator() { return surface.navigator(); }
    NoticeBar& notices() { return surface.notices(); }
    QString currentPageName() {
        QWidget* page = navigator().currentPage();
        return page ? page->objectName() : QString();
    }

    // Declaration order is construction order: the API client needs the configuration, the staff
    // client needs the API client, and the login service needs both the store and the staff
    // client. The surface comes last, so its pages are destroyed before the services they refer
    // to.
    AuthTestStore prefs;
    Config config;
    ApiService api{config};
    StaffClient staffClient{api};
    AuthService auth{prefs.store(), staffClient, config};
    FakeConnectivityProbe probe{true};
    RecordingUrlOpener urlOpener;
    CashierSurface surface;
};

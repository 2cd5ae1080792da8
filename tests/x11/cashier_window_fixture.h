#pragma once

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "drawn_text.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "stores/cart_store.h"
#include "support/database_fixture.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

// A connectivity probe whose answer the test sets.
class SwitchedProbe : public ConnectivityProbe {
public:
    QCoro::Task<bool> isOnline() override { co_return online; }
    bool online = true;
};

// The terminal as main() puts it on a real display: the bundled fonts, the application font,
// the root built into a full-screen window of the display's size (and, when a test asks, a
// customer window beside it), against a sandbox back office, with a fresh preferences file
// and database.
class CashierWindowFixture : public DatabaseFixture {
protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kCashier = QStringLiteral("staff_chidi");

    static void SetUpTestSuite() {
        ASSERT_TRUE(AppTheme::loadFonts());
        QApplication::setFont(AppTheme::lightTheme().font);
    }

    CashierWindowFixture()
        : m_preferences(QDir(m_preferencesFolder.path()).filePath("preferences.json")) {
        m_config.baseUrl = m_sandbox.baseUrl();
        m_config.requestTimeout = std::chrono::seconds(10);
    }

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_root = std::make_unique<CompositionRoot>(CompositionRoot::Platform{
            m_preferences, m_config, m_urlOpener, &m_probe, m_folder.path()});
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("mainWindow"));
        QList<QWidget*> windows{m_window.get()};
        if (m_withCustomerWindow) {
            m_customerWindow = std::make_unique<QWidget>();
            m_customerWindow->setObjectName(QStringLiteral("customerWindow"));
            windows.append(m_customerWindow.get());
        }
        m_root->app().build(windows);
        // xvfb-run has no window manager to make a full-screen window fill the screen.
        for (QWidget* window : windows) {
            window->setGeometry(QGuiApplication::primaryScreen()->geometry());
        }
        m_window->showFullScreen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        if (m_customerWindow) {
            m_customerWindow->showFullScreen();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_customerWindow.get()));
        }
    }

    void TearDown() override {
        EXPECT_TRUE(waitForExchangesToEnd());
        m_customerWindow.reset();
        m_window.reset();
        m_root.reset();
        DatabaseFixture::TearDown();
    }

    // A business and a cashier with a shift window, as a login stores them.
    void storeSession() {
        m_preferences.setString(
            PreferenceKeys::business,
            R"({"id":"biz_freshmart","business_name":"FreshMart Supermarket","currency":"NGN"})");
        m_preferences.setString(PreferenceKeys::staff,
                                R"({"id":"staff_chidi","full_name":"Chidi Eze","role":"cashier",)"
                                R"("shift_enabled":true,"shift_start_time":"08:00:00",)"
                                R"("shift_end_time":"17:30:00"})");
    }

    Navigator& navigator() const { return m_root->app().navigator(); }
    CartStore& cartStore() const { return m_root->cartStore(); }
    QWidget* page() const { return navigator().currentPage(); }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        return page() ? page()->findChild<T*>(name) : nullptr;
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000) {
        return ::waitFor(condition, milliseconds);
    }

    // Waits for the named widget to be on display on the current page.
    template <typename T = QWidget>
    T* waitFor(const QString& name) {
        T* found = nullptr;
        waitUntil([&] {
            found = find<T>(name);
            return found && found->isVisible();
        });
        return found;
    }

    // Whether the widget shows the text where a cashier sees it, once the layout has settled.
    static ::testing::AssertionResult drawn(const QWidget* widget, const QString& text) {
        // A failure is reported below, with what was drawn instead.
        static_cast<void>(
            QTest::qWaitFor([&] { return bool(DrawnText::isDrawn(widget, text)); }, 1000));
        return DrawnText::isDrawn(widget, text);
    }

    // Whether a control under root shows exactly the text, where a cashier sees it.
    static ::testing::AssertionResult drawnIn(const QWidget* root, const QString& text) {
        const QWidget* widget = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] { return (widget = DrawnText::findShown(root, text)) != nullptr; }, 1000));
        return drawn(widget, text);
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    UrlOpener m_urlOpener;
    SwitchedProbe m_probe;
    std::unique_ptr<CompositionRoot> m_root;
    std::unique_ptr<QWidget> m_window;
    bool m_withCustomerWindow = false;
    std::unique_ptr<QWidget> m_customerWindow;
};

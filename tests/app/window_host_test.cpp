/*
 * Runs the window host with real services against a temporary preferences file, and checks which
 * windows exist, how they are shown and what they contain. The tests create the host before the
 * CompositionRoot, so the services and the root are destroyed while the windows still exist. Some
 * tests call build() or showMainWindow() alone, and others call start() to cover the whole
 * sequence.
 */
#include "app/window_host.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "screens/customer/customer_surface.h"
#include "screens/start/splash_screen.h"
#include "stores/cart_store.h"
#include "support/qt_printers.h"
#include "widgets/navigator.h"

namespace {

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window counts and geometry below depend on a single screen. A fatal failure here
        // also keeps the test body from running.
        ASSERT_EQ(QGuiApplication::screens().size(), 1) << "the offscreen platform has one screen";
    }

    // Members are built in this order, and the preferences path is taken from the directory, so
    // dir has to stay first. It is also destroyed last and removes its files then.
    QTemporaryDir dir;
    PreferencesStore preferences{dir.filePath("preferences.json")};
    Config config;
    UrlOpener urlOpener;
};

TEST_F(WindowHostTest, OneScreenWithoutThePreferenceHasOnlyTheCashierWindow) {
    WindowHost host(preferences);
    CompositionRoot services({preferences, config, urlOpener, nullptr, dir.path()});
    OvantaDorixApp& root = services.app();
    root.build(host.windows());
    ASSERT_EQ(host.windows().size(), 1);
    EXPECT_EQ(host.mainWindow()->windowTitle(), "Ovanta Dorix");
    // With no second window, the customer's page must not end up inside the cashier's either.
    EXPECT_EQ(host.mainWindow()->findChild<CustomerSurface*>(), nullptr);
    // The start page is the start-up screen, drawn in the cashier window.
    QWidget* first = root.navigator().currentPage();
    EXPECT_NE(qobject_cast<SplashScreen*>(first), nullptr);
    EXPECT_TRUE(host.mainWindow()->isAncestorOf(first));
}

TEST_F(WindowHostTest, MainWindowStartsFullScreenEvenWhenLeftMinimised) {
    WindowHost host(preferences);
    // Sets both states at once, so the test shows that going full screen also clears the minimised
    // one.
    host.mainWindow()->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    host.showMainWindow();
    EXPECT_TRUE(host.mainWindow()->isFullScreen());
    EXPECT_FALSE(host.mainWindow()->isMinimized());
    EXPECT_TRUE(host.mainWindow()->isVisible());
    EXPECT_EQ(host.mainWindow()->geometry(), QGuiApplication::primaryScreen()->geometry());
}

// Records whether the window was on screen when the root put its first widget into it.
class FirstChildWatcher : public QObject {
public:
    bool seen = false;
    bool shownFullScreen = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first child counts, as later ones would arrive in a window that is shown
        // anyway. The state is noted inside the event, because looking after start() couldn't tell
        // which came first.
        if (event->type() == QEvent::ChildAdded && !seen) {
            // The cast holds only because the filter is installed on a window and nothing else.
            auto* window = static_cast<QWidget*>(watched);
            seen = true;
            shownFullScreen = window->isVisible() && window->isFullScreen();
        }
        // Returning false lets the event go on to the window as usual.
        return false;
    }
};

TEST_F(WindowHostTest, WindowIsFullScreenAndShownBeforeTheRootIsBuilt) {
    WindowHost host(preferences);
    FirstChildWatcher watcher;
    // Installed before the services and root exist, so no child they add can be missed.
    host.mainWindow()->installEventFilter(&watcher);
    CompositionRoot services({preferences, config, urlOpener, nullptr, dir.path()});
    OvantaDorixApp& root = services.app();
    host.start(root);
    ASSERT_TRUE(watcher.seen);
    EXPECT_TRUE(watcher.shownFullScreen);
    EXPECT_NE(root.navigator().currentPage(), nullptr);
}

TEST_F(WindowHostTest, DualScreenPreferenceOpensAnOrdinaryCustomerWindow) {
    // Stored before the host is created, so the setting is in place whenever it is read during
    // construction or start.
    preferences.setBool(PreferenceKeys::dualScreen, true);
    WindowHost host(preferences);
    CompositionRoot services({preferences, config, urlOpener, nullptr, dir.path()});
    OvantaDorixApp& root = services.app();
    host.start(root);
    // Fatal on a mismatch, since the next line reads the second entry.
    ASSERT_EQ(host.windows().size(), 2);
    QWidget* customer = host.windows()[1];
    EXPECT_TRUE(customer->isVisible());
    EXPECT_FALSE(customer->isFullScreen());
    EXPECT_EQ(customer->windowTitle(), "");
    // The scanner types into the cashier's window, never the customer's.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activeWindow() == host.mainWindow(); }, 5000));
    EXPECT_EQ(host.mainWindow()->findChild<CustomerSurface*>(), nullptr);
    auto* surface = customer->findChild<CustomerSurface*>();
    ASSERT_NE(surface, nullptr);
    // With nothing scanned, the page shows its prompt and zero amounts without a currency sign, as
    // no business details have been set.
    EXPECT_EQ(surface->findChild<QLabel*>("emptyCartText")->text(), "Scan items to begin");
    EXPECT_EQ(surface->findChild<QLabel*>("subtotalValue")->text(), "0.00");
    EXPECT_EQ(surface->findChild<QLabel*>("totalValue")->text(), "0.00");

    // The customer window follows the cart as soon as it changes.
    CustomerView view;
    view.lines = std::make_shared<CartList>(1);
    view.subtotal = view.total = 12;
    // The update goes through the same store the root was built with, not straight to the surface,
    // so this covers the path from cart to window.
    services.cartStore().update(view);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return surface->findChild<QLabel*>("emptyCartText") == nullptr; }));
    // Looked up again by name and not kept from before, as the redraw may have replaced the label.
    EXPECT_EQ(surface->findChild<QLabel*>("totalValue")->text(), "12.00");
}

}  // namespace

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/window_host.h"
#include "platform/preferences_store.h"

namespace {

// On the real X platform with no window manager, as on a till PC running only the terminal.
TEST(KioskWindowTest, FullScreenWindowCoversItsScreenAgainAfterTheScreenChanges) {
    QTemporaryDir dir;
    PreferencesStore preferences(dir.filePath("preferences.json"));
    WindowHost host(preferences);
    host.showMainWindow();
    QWidget* window = host.mainWindow();
    QScreen* screen = window->screen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // QTRY_ macros report to QTest's log, which a gtest run never reads: wait, then assert.
    const auto coversScreen = [&] { return window->geometry() == screen->geometry(); };
    ASSERT_TRUE(QTest::qWaitFor(coversScreen, 5000));

    // What a change of resolution leaves behind when no window manager acts on it.
    const QRect stale(40, 30, 300, 200);
    window->windowHandle()->setGeometry(stale);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->geometry() == stale; }, 5000));
    emit screen->geometryChanged(screen->geometry());
    EXPECT_TRUE(QTest::qWaitFor(coversScreen, 5000));
    EXPECT_TRUE(window->isFullScreen());
}

}  // namespace

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/window_host.h"
#include "platform/preferences_store.h"

namespace {

// A kiosk session has no window manager to honour the full-screen request: the main window
// must still cover the screen.
TEST(WindowHostDrawnTest, MainWindowCoversTheScreenWithoutAWindowManager) {
    QTemporaryDir folder;
    PreferencesStore preferences(QDir(folder.path()).filePath("preferences.json"));
    WindowHost host(preferences);
    auto* layout = new QVBoxLayout(host.mainWindow());
    layout->addWidget(new QLabel(QStringLiteral("Cashier Login")));

    host.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.mainWindow()));

    const QRect screen = host.mainWindow()->screen()->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.mainWindow()->geometry() == screen; }, 2000))
        << "the main window is " << host.mainWindow()->width() << "x" << host.mainWindow()->height()
        << " on a " << screen.width() << "x" << screen.height() << " screen";
}

}  // namespace

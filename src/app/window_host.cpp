#include "app/window_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/preference_keys.h"
#include "platform/preferences_store.h"

namespace {

QWidget* customerWindow(QScreen* screen) {
    auto* window = new QWidget();
    window->setObjectName(QStringLiteral("customerWindow"));
    window->setWindowTitle(QStringLiteral("Ovanta Dorix - Customer"));
    if (screen) {
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
    } else {
        window->resize(1024, 768);
    }
    return window;
}

}  // namespace

WindowHost::WindowHost(const PreferencesStore& preferences) {
    auto* main = new QWidget();
    main->setObjectName(QStringLiteral("mainWindow"));
    main->setWindowTitle(QStringLiteral("Ovanta Dorix"));
    m_windows.append(main);

    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        main->setScreen(screens.front());
        for (qsizetype i = 1; i < screens.size(); ++i) {
            m_windows.append(customerWindow(screens[i]));
        }
    } else if (preferences.getBool(PreferenceKeys::dualScreen).value_or(false)) {
        m_customerFullScreen = false;
        m_windows.append(customerWindow(nullptr));
    }
}

WindowHost::~WindowHost() {
    qDeleteAll(m_windows);
}

void WindowHost::showMainWindow() {
    QWidget* main = mainWindow();
    // Covers the screen itself too: without a window manager (a kiosk session) nothing
    // else would act on the full-screen state.
    main->setGeometry(main->screen()->geometry());
    main->setWindowState((main->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                         Qt::WindowFullScreen);
    main->show();
    main->raise();
    main->activateWindow();
}

void WindowHost::showCustomerWindows() {
    for (qsizetype i = 1; i < m_windows.size(); ++i) {
        if (m_customerFullScreen) {
            m_windows[i]->showFullScreen();
        } else {
            m_windows[i]->show();
        }
    }
}

/*
 * Decides in the constructor which windows exist: one per screen, or a second one on a lone screen
 * when the preference is set. Later it keeps full-screen windows the size of their screens. The
 * order of m_windows matters, because start() hands the list to the root and index 0 is treated as
 * the main window throughout. coverScreen() serves two signals: a screen changing its geometry and
 * a window moving to another screen.
 */
#include "app/window_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/ovanta_dorix_app.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"

namespace {

// The customer faces it: it has no title and never takes the cashier's keyboard focus, where
// the scanner types.
QWidget* customerWindow(QScreen* screen) {
    // Created without a parent, so the caller has to put it into m_windows, whose entries the
    // destructor deletes.
    auto* window = new QWidget();
    window->setObjectName(QStringLiteral("customerWindow"));
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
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
        // Starts at 1 because the main window takes the first screen: three screens give one main
        // and two customer windows.
        for (qsizetype i = 1; i < screens.size(); ++i) {
            m_windows.append(customerWindow(screens[i]));
        }
    } else if (preferences.getBool(PreferenceKeys::dualScreen).value_or(false)) {
        // A full-screen customer window would cover the main window on the same screen, so this
        // one is shown at its ordinary size.
        m_customerFullScreen = false;
        m_windows.append(customerWindow(nullptr));
    }
    for (QScreen* screen : screens) {
        connect(screen, &QScreen::geometryChanged, this, &WindowHost::coverScreen);
    }
}

WindowHost::~WindowHost() {
    qDeleteAll(m_windows);
}

void WindowHost::start(OvantaDorixApp& root) {
    // The main window comes last, so that it ends up raised and active above the customer windows.
    showCustomerWindows();
    showMainWindow();
    root.build(m_windows);
}

void WindowHost::showMainWindow() {
    QWidget* main = mainWindow();
    showFullScreen(main);
    main->raise();
    main->activateWindow();
}

void WindowHost::showCustomerWindows() {
    for (qsizetype i = 1; i < m_windows.size(); ++i) {
        if (m_customerFullScreen) {
            showFullScreen(m_windows[i]);
        } else {
            m_windows[i]->show();
        }
    }
}

void WindowHost::showFullScreen(QWidget* window) {
    // The geometry goes first: setting it clears a full-screen state, and a state set on a
    // window never sized shrinks it to its contents.
    if (QScreen* screen = window->screen()) {
        window->setGeometry(screen->geometry());
    }
    window->setWindowState((window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                           Qt::WindowFullScreen);
    window->show();
    // The native window exists only once the widget has been shown, hence the connection after
    // show(). It is unique because showMainWindow() can run again on the same window.
    connect(window->windowHandle(), &QWindow::screenChanged, this, &WindowHost::coverScreen,
            Qt::UniqueConnection);
}

void WindowHost::coverScreen() {
    for (QWidget* window : std::as_const(m_windows)) {
        QScreen* screen = window->screen();
        if (window->isFullScreen() && screen && window->geometry() != screen->geometry()) {
            // On the native window, which keeps the full-screen state.
            window->windowHandle()->setGeometry(screen->geometry());
        }
    }
}

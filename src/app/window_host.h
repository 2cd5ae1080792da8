#pragma once

#include <QList>
#include <QObject>

class OvantaDorixApp;
class PreferencesStore;
class QWidget;

// Creates the application's windows before the root is built: the main window, and one
// customer window on every further screen (frameless, full screen). With a single screen and
// the dual-screen preference on, one ordinary customer window, so a shop can try the display.
// A full-screen window covers its screen with or without a window manager, and follows a
// change of that screen's size.
class WindowHost : public QObject {
    Q_OBJECT

public:
    explicit WindowHost(const PreferencesStore& preferences);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The windows in the host's order: the main window first.
    const QList<QWidget*>& windows() const { return m_windows; }
    QWidget* mainWindow() const { return m_windows.front(); }

    // The start: every window on screen first, the main window full screen and focused, then
    // the root is built into them, so the start-up screen's timer runs on a visible window.
    void start(OvantaDorixApp& root);

    // Full screen, shown and focused, whatever state the window was left in.
    void showMainWindow();
    // Shown without taking the focus from the main window.
    void showCustomerWindows();

private:
    void showFullScreen(QWidget* window);
    // Without a window manager nobody acts on the full-screen request: the window takes its
    // screen's geometry itself.
    void coverScreen();

    QList<QWidget*> m_windows;
    bool m_customerFullScreen = true;
};

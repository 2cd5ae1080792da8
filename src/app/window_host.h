#pragma once

#include <QList>

class PreferencesStore;
class QWidget;

// Creates the application's windows before the root is built: the main window, and one
// customer window on every further screen (frameless, full screen). With a single screen and
// the dual-screen preference on, one ordinary customer window, so a shop can try the display.
class WindowHost {
public:
    explicit WindowHost(const PreferencesStore& preferences);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // The windows in the host's order: the main window first.
    const QList<QWidget*>& windows() const { return m_windows; }
    QWidget* mainWindow() const { return m_windows.front(); }

    // Full screen, shown and focused, whatever state the window was left in.
    void showMainWindow();
    void showCustomerWindows();

private:
    QList<QWidget*> m_windows;
    bool m_customerFullScreen = true;
};

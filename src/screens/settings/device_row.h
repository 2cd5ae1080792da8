#pragma once

#include <QString>
#include <QWidget>

#include "services/device_service.h"

class QLabel;
class QPushButton;

// A settings row for one device at the counter: its name, its port (and why the port is
// closed), its state, "not configured", "connected" or "not responding", and its "Test" button.
class DeviceRow : public QWidget {
    Q_OBJECT

public:
    // name: the start of the row's object names ("scale" gives scaleRow, scaleTestButton).
    DeviceRow(const QString& title, const QString& name, QWidget* parent = nullptr);

    void redraw(const DeviceService::Status& status);
    // A test is running: the button waits for it.
    void setTesting(bool testing);

    // What the state label says of the state.
    static QString stateText(DeviceState state);

signals:
    void testRequested();

private:
    void redrawButton();

    QLabel* m_port;
    // Why the port is closed, under it; hidden while it is open.
    QLabel* m_problem;
    QLabel* m_state;
    QPushButton* m_test;
    bool m_configured = false;
    bool m_testing = false;
};

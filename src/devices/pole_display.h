#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>

#include "devices/device_state.h"
#include "devices/serial_link.h"
#include "platform/pole_display_setting.h"

// The customer's pole display on its serial port. show() returns at once whatever the display
// does: while the port is gone or still writing the last lines, only the newest lines are kept
// and written when the port can take them. A display that takes nothing for the stall limit is
// not responding; its port is closed and tried again in the background, and a display that
// comes back is initialised and shown the newest lines.
class PoleDisplay : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds stall{2'000};
        std::chrono::milliseconds retry{2'000};
    };

    explicit PoleDisplay(PoleDisplaySetting setting, QObject* parent = nullptr);
    PoleDisplay(PoleDisplaySetting setting, Timing timing, QObject* parent = nullptr);
    ~PoleDisplay() override;

    // Opens the port.
    void start();
    // The lines, fitted to the display's columns and lines.
    void show(const QStringList& lines);
    // Shows the lines for the hold time, whatever show() asks meanwhile, then the newest lines
    // again: a test pattern that the sale's next change does not wipe at once.
    void showFor(const QStringList& lines, std::chrono::milliseconds hold);

    DeviceState state() const { return m_state; }
    const PoleDisplaySetting& setting() const { return m_setting; }
    // Why the port is closed ("" while it is open).
    const QString& problem() const { return m_link.problem(); }
    // How long a write may wait for the display before it is not responding.
    std::chrono::milliseconds stallLimit() const { return m_stall.intervalAsDuration(); }

signals:
    void stateChanged();
    // Everything handed to the port has gone to the display.
    void written();

private:
    // The lines the display should show now: the test pattern while it holds, else the newest.
    const QByteArray& wanted() const;
    void writeNext();
    void setState(DeviceState state);

    PoleDisplaySetting m_setting;
    SerialLink m_link;
    QTimer m_stall;
    QTimer m_testHold;
    // The newest lines as written to the display, written again after it comes back.
    QByteArray m_newest;
    QByteArray m_test;
    // The wanted lines were handed to the port since it last opened.
    bool m_wantedWritten = false;
    bool m_initialised = false;
    DeviceState m_state = DeviceState::Connecting;
};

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

    DeviceState state() const { return m_state; }
    const PoleDisplaySetting& setting() const { return m_setting; }
    // Why the port is closed ("" while it is open).
    const QString& problem() const { return m_link.problem(); }

signals:
    void stateChanged();

private:
    void writeNext();
    void setState(DeviceState state);

    PoleDisplaySetting m_setting;
    SerialLink m_link;
    QTimer m_stall;
    // The newest lines as written to the display, written again after it comes back.
    QByteArray m_newest;
    // Handed to the port since it last opened.
    bool m_newestWritten = false;
    bool m_initialised = false;
    DeviceState m_state = DeviceState::Connecting;
};

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

#include "devices/device_state.h"
#include "devices/pole_display.h"
#include "devices/scale_reading.h"
#include "devices/serial_scale.h"
#include "platform/pole_display_setting.h"
#include "platform/scale_setting.h"

// How the devices at the counter are asked and tried again, and how long the display's test
// pattern stays up.
struct DeviceTiming {
    SerialScale::Timing scale;
    PoleDisplay::Timing poleDisplay;
    std::chrono::milliseconds poleDisplayTest{3'000};
};

// The serial devices at the counter, each built and started once when the config file names
// it: the checkout scale and the customer's pole display. Neither can slow the till: both work
// without waiting and open a lost port again in the background. A till whose config names
// neither has none, and nothing else changes.
class DeviceService : public QObject {
    Q_OBJECT

public:
    // What Settings shows of one device.
    struct Status {
        DeviceState state = DeviceState::NotConfigured;
        // The config file's port; "" when not configured.
        QString port;
        // Why the port is closed; "" while it is open.
        QString problem;
    };

    DeviceService(std::optional<ScaleSetting> scale, std::optional<PoleDisplaySetting> poleDisplay,
                  DeviceTiming timing = DeviceTiming(), QObject* parent = nullptr);
    ~DeviceService() override;

    // Null when the config file names none.
    SerialScale* scale() const { return m_scale.get(); }
    PoleDisplay* poleDisplay() const { return m_poleDisplay.get(); }

    Status scaleStatus() const;
    Status poleDisplayStatus() const;

    // Waits for the scale's next answer, up to its silence limit: the reading it gave, or none
    // when it gave none (or there is no scale).
    QCoro::Task<std::optional<ScaleReading>> testScale();
    // Shows the test pattern on the pole display for a few seconds, then the sale's lines
    // again: true once the display has taken it, false when it is not responding (or absent).
    QCoro::Task<bool> testPoleDisplay();
    // The pattern: a title on the first line, digits across every other one, so that the
    // person at the display sees its width.
    static QStringList testLines(int columns, int lines);

signals:
    // A device's state or problem changed.
    void statusChanged();

private:
    std::unique_ptr<SerialScale> m_scale;
    std::unique_ptr<PoleDisplay> m_poleDisplay;
    std::chrono::milliseconds m_poleDisplayTest;
};

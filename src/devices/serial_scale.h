#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "devices/device_state.h"
#include "devices/scale_decoder.h"
#include "devices/scale_reading.h"
#include "devices/serial_link.h"
#include "platform/scale_setting.h"

// The checkout scale on its serial port. A scale that is asked (toledo-8217, cas-enq-ack) is
// polled on a timer; a continuous one is listened to. Without a whole reading for the silence
// limit (a silent scale, garbage only, the port gone) the scale is not responding and has no
// reading: nothing is guessed. The port is tried again in the background until it answers.
class SerialScale : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds poll{200};
        std::chrono::milliseconds silence{1'500};
        std::chrono::milliseconds retry{2'000};
    };

    explicit SerialScale(ScaleSetting setting, QObject* parent = nullptr);
    SerialScale(ScaleSetting setting, Timing timing, QObject* parent = nullptr);
    ~SerialScale() override;

    // Opens the port and starts asking or listening.
    void start();

    DeviceState state() const { return m_state; }
    // The last reading; none unless the scale is connected.
    const std::optional<ScaleReading>& reading() const { return m_reading; }
    const ScaleSetting& setting() const { return m_setting; }
    // Why the port is closed ("" while it is open).
    const QString& problem() const { return m_link.problem(); }
    // How long the scale may go without a whole reading before it is not responding.
    std::chrono::milliseconds silenceLimit() const { return m_silence.intervalAsDuration(); }

signals:
    // A reading that differs from the last one, or none.
    void readingChanged();
    void stateChanged();
    // A whole reading came in, the same as the last one or not.
    void answered();

private:
    void poll();
    void onReceived(const QByteArray& bytes);
    void setState(DeviceState state);
    void setReading(std::optional<ScaleReading> reading);
    void goSilent();

    ScaleSetting m_setting;
    std::unique_ptr<ScaleDecoder> m_decoder;
    SerialLink m_link;
    QTimer m_poll;
    QTimer m_silence;
    DeviceState m_state = DeviceState::Connecting;
    std::optional<ScaleReading> m_reading;
};

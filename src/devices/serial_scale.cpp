/*
 * Runs the dialogue with a scale over a serial link and keeps its latest reading and state.
 * Opening the link starts the polling if the decoder has a request; received bytes go through the
 * decoder, whose reply is written back and whose readings restart the silence timer. When that
 * timer runs out or the link is lost, goSilent() takes the reading away.
 */
#include "devices/serial_scale.h"

#include <utility>

#include "utils/log_categories.h"

SerialScale::SerialScale(ScaleSetting setting, QObject* parent)
    : SerialScale(std::move(setting), Timing{}, parent) {}

// m_setting is declared before m_decoder and m_link, so both are built from the member and not
// from the moved-out parameter.
SerialScale::SerialScale(ScaleSetting setting, Timing timing, QObject* parent)
    : QObject(parent),
      m_setting(std::move(setting)),
      m_decoder(ScaleDecoder::make(m_setting)),
      m_link(m_setting.line, QStringLiteral("Scale"), timing.retry) {
    m_poll.setInterval(timing.poll);
    m_silence.setInterval(timing.silence);
    m_silence.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, &SerialScale::poll);
    connect(&m_silence, &QTimer::timeout, this, &SerialScale::goSilent);
    connect(&m_link, &SerialLink::received, this, &SerialScale::onReceived);
    connect(&m_link, &SerialLink::opened, this, [this] {
        m_decoder->reset();
        if (!m_decoder->request().isEmpty()) {
            poll();
            m_poll.start();
        }
        m_silence.start();
    });
    connect(&m_link, &SerialLink::lost, this, [this] {
        m_poll.stop();
        goSilent();
    });
}

SerialScale::~SerialScale() = default;

void SerialScale::start() {
    // Started before the port, so that a port that never opens also ends in NotResponding.
    m_silence.start();
    m_link.start();
}

void SerialScale::poll() {
    m_link.write(m_decoder->request());
}

void SerialScale::onReceived(const QByteArray& bytes) {
    const ScaleDecoded decoded = m_decoder->feed(bytes);
    if (!decoded.reply.isEmpty()) {
        m_link.write(decoded.reply);
    }
    if (decoded.readings.empty()) {
        return;
    }
    // Every whole reading, the same weight again included, shows the scale is alive.
    m_silence.start();
    // The state goes first here and last in goSilent(), so a slot on either signal does not see a
    // reading without Connected.
    setState(DeviceState::Connected);
    setReading(decoded.readings.back());
    emit answered();
}

// After a mere silence the port stays open and polling goes on, so a later whole reading leads
// back to Connected.
void SerialScale::goSilent() {
    m_silence.stop();
    m_decoder->reset();
    setReading(std::nullopt);
    setState(DeviceState::NotResponding);
}

void SerialScale::setState(DeviceState state) {
    if (state == m_state) {
        return;
    }
    if (state == DeviceState::NotResponding) {
        qCWarning(devicesLog).noquote().nospace()
            << "[DEVICE] Scale on " << m_setting.line.port << " not responding";
    } else if (state == DeviceState::Connected && m_state == DeviceState::NotResponding) {
        qCInfo(devicesLog).noquote().nospace()
            << "[DEVICE] Scale on " << m_setting.line.port << " answers again";
    }
    m_state = state;
    emit stateChanged();
}

void SerialScale::setReading(std::optional<ScaleReading> reading) {
    if (reading == m_reading) {
        return;
    }
    m_reading = std::move(reading);
    emit readingChanged();
}

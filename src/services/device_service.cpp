/*
 * Builds the counter's scale and pole display from the settings given, starts them, and answers
 * for their state. Each device's own state signal is passed on as one shared signal, so a listener
 * asks for both statuses again to learn which changed. The two tests are coroutines that wait on a
 * device signal with a time limit taken from that device, so the event loop keeps running
 * meanwhile.
 */
#include "services/device_service.h"

#include <QCoroSignal>
#include <utility>

#include "utils/log_categories.h"

namespace {

// Beyond the display's own stall limit, after which it has given up on the write itself.
constexpr std::chrono::milliseconds kTestMargin{500};

}  // namespace

DeviceService::DeviceService(std::optional<ScaleSetting> scale,
                             std::optional<PoleDisplaySetting> poleDisplay, DeviceTiming timing,
                             QObject* parent)
    : QObject(parent), m_poleDisplayTest(timing.poleDisplayTest) {
    if (scale) {
        m_scale = std::make_unique<SerialScale>(std::move(*scale), timing.scale);
        // Connected before start(), so that a state change made while starting already reaches the
        // listeners.
        connect(m_scale.get(), &SerialScale::stateChanged, this, &DeviceService::statusChanged);
        m_scale->start();
    }
    if (poleDisplay) {
        m_poleDisplay = std::make_unique<PoleDisplay>(std::move(*poleDisplay), timing.poleDisplay);
        connect(m_poleDisplay.get(), &PoleDisplay::stateChanged, this,
                &DeviceService::statusChanged);
        m_poleDisplay->start();
    }
}

DeviceService::~DeviceService() = default;

DeviceService::Status DeviceService::scaleStatus() const {
    if (!m_scale) {
        // The defaults of Status say it all here: NotConfigured, with an empty port and problem.
        return {};
    }
    return {m_scale->state(), m_scale->setting().line.port, m_scale->problem()};
}

DeviceService::Status DeviceService::poleDisplayStatus() const {
    if (!m_poleDisplay) {
        return {};
    }
    return {m_poleDisplay->state(), m_poleDisplay->setting().line.port, m_poleDisplay->problem()};
}

QCoro::Task<std::optional<ScaleReading>> DeviceService::testScale() {
    SerialScale* scale = m_scale.get();
    if (!scale) {
        co_return std::nullopt;
    }
    // Only an answer that arrives after this point counts, so a reading left from before the test
    // cannot pass for one. On a timeout the result is empty.
    const auto answered = co_await qCoro(scale, &SerialScale::answered, scale->silenceLimit());
    if (!answered) {
        qCWarning(devicesLog).noquote().nospace()
            << "[DEVICE] Scale test on " << scale->setting().line.port << ": no answer";
        co_return std::nullopt;
    }
    qCInfo(devicesLog).noquote().nospace()
        << "[DEVICE] Scale test on " << scale->setting().line.port << ": answers";
    co_return scale->reading();
}

QCoro::Task<bool> DeviceService::testPoleDisplay() {
    PoleDisplay* display = m_poleDisplay.get();
    if (!display) {
        co_return false;
    }
    const QString port = display->setting().line.port;
    // A display that is not connected fails at once, without the wait for a write that would not
    // come.
    if (display->state() != DeviceState::Connected) {
        qCWarning(devicesLog).noquote().nospace()
            << "[DEVICE] Pole display test on " << port << ": not responding";
        co_return false;
    }
    display->showFor(testLines(display->setting().columns, display->setting().lines),
                     m_poleDisplayTest);
    // Taken when the port has handed everything on; a display that takes nothing is dropped by
    // its own stall limit first.
    const auto written =
        co_await qCoro(display, &PoleDisplay::written, display->stallLimit() + kTestMargin);
    // Both halves matter: the first is false when the wait ran out, the second when the connection
    // was lost by the time it ended.
    const bool taken = written.has_value() && display->state() == DeviceState::Connected;
    qCInfo(devicesLog).noquote().nospace()
        << "[DEVICE] Pole display test on " << port << ": " << (taken ? "shown" : "not taken");
    co_return taken;
}

// For 20 columns and 2 lines this gives the title and "12345678901234567890": each digit is its
// column number modulo 10, so the tens show as 0. The title is there from the start, so it is
// returned even for a line count of 0 or 1, and it is not cut to the columns here.
QStringList DeviceService::testLines(int columns, int lines) {
    QStringList shown{tr("Pole display test")};
    QString digits;
    for (int column = 1; column <= columns; ++column) {
        digits += QString::number(column % 10);
    }
    while (shown.size() < lines) {
        shown.append(digits);
    }
    return shown;
}

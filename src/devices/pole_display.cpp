/*
 * Keeps a pole display showing the newest lines over a serial link that may stall or vanish.
 * Requests only record a frame and clear m_wantedWritten; writeNext() does the sending, and is
 * called again when the port opens, when it has drained and when a test pattern ends. It writes
 * nothing while bytes are still waiting, so frames do not queue up. Each write starts the stall
 * timer, and draining or losing the link stops it.
 */
#include "devices/pole_display.h"

#include <utility>

#include "devices/pole_display_commands.h"
#include "utils/log_categories.h"

PoleDisplay::PoleDisplay(PoleDisplaySetting setting, QObject* parent)
    : PoleDisplay(std::move(setting), Timing{}, parent) {}

PoleDisplay::PoleDisplay(PoleDisplaySetting setting, Timing timing, QObject* parent)
    : QObject(parent),
      m_setting(std::move(setting)),
      m_link(m_setting.line, QStringLiteral("Pole display"), timing.retry) {
    m_stall.setInterval(timing.stall);
    m_stall.setSingleShot(true);
    connect(&m_stall, &QTimer::timeout, this,
            [this] { m_link.drop(QStringLiteral("the display takes nothing that is written")); });
    m_testHold.setSingleShot(true);
    connect(&m_testHold, &QTimer::timeout, this, [this] {
        // The newest frame may have been written before the test pattern covered it, so it is
        // marked unwritten to be sent again.
        m_test.clear();
        m_wantedWritten = false;
        writeNext();
    });
    connect(&m_link, &SerialLink::opened, this, [this] {
        // A display that was gone may have lost its settings and text, so both are sent afresh.
        m_initialised = false;
        m_wantedWritten = false;
        setState(DeviceState::Connected);
        writeNext();
    });
    connect(&m_link, &SerialLink::lost, this, [this] {
        m_stall.stop();
        setState(DeviceState::NotResponding);
    });
    connect(&m_link, &SerialLink::drained, this, [this] {
        m_stall.stop();
        emit written();
        writeNext();
    });
}

PoleDisplay::~PoleDisplay() = default;

void PoleDisplay::start() {
    m_link.start();
    if (!m_link.isOpen()) {
        setState(DeviceState::NotResponding);
    }
}

void PoleDisplay::show(const QStringList& lines) {
    QByteArray frame = PoleDisplayCommands::frame(lines, m_setting.columns, m_setting.lines);
    // Compared with the newest frame, not with the test pattern, so repeated calls with the same
    // lines cause no traffic.
    if (frame == m_newest) {
        return;
    }
    // Lines still waiting for the port are stale now: only the newest are written.
    m_newest = std::move(frame);
    // During a hold the frame is only remembered; the hold timer's end writes it.
    if (!m_testHold.isActive()) {
        m_wantedWritten = false;
        writeNext();
    }
}

void PoleDisplay::showFor(const QStringList& lines, std::chrono::milliseconds hold) {
    m_test = PoleDisplayCommands::frame(lines, m_setting.columns, m_setting.lines);
    m_wantedWritten = false;
    // The timer must run before writeNext(), because wanted() picks the test pattern only while it
    // is active.
    m_testHold.start(hold);
    writeNext();
}

const QByteArray& PoleDisplay::wanted() const {
    return m_testHold.isActive() ? m_test : m_newest;
}

void PoleDisplay::writeNext() {
    // Nothing is lost by returning: the opened or drained signal calls this again, and wanted()
    // then gives the latest frame.
    if (!m_link.isOpen() || m_link.bytesToWrite() > 0) {
        return;
    }
    QByteArray out;
    if (!m_initialised) {
        out += PoleDisplayCommands::initialise();
    }
    if (!m_wantedWritten) {
        out += wanted();
    }
    if (out.isEmpty()) {
        return;
    }
    // The flags change only after a successful write, so a failed one leaves the initialisation
    // and the frame still due.
    if (m_link.write(out)) {
        m_initialised = true;
        m_wantedWritten = true;
        m_stall.start();
    }
}

void PoleDisplay::setState(DeviceState state) {
    // Repeated reports of the same state neither log nor signal.
    if (state == m_state) {
        return;
    }
    if (state == DeviceState::NotResponding) {
        qCWarning(devicesLog).noquote().nospace()
            << "[DEVICE] Pole display on " << m_setting.line.port << " not responding";
    }
    m_state = state;
    emit stateChanged();
}

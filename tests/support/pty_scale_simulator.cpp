/*
 * Plays a scale whose frames are built from the platter state at the moment of sending, so place()
 * and setTare() show in the next frame. With the request protocols, bytes from the till reach
 * onRequest() through a socket notifier and are answered one by one; with the continuous one, a
 * timer calls stream(). Both paths obey m_behaviour, count their weight frames in m_answers and
 * write to the current pty, which plugIn() replaces behind an unchanged link.
 */
#include "support/pty_scale_simulator.h"

#include <QFile>
#include <cstdlib>

namespace {

constexpr char kSoh = 0x01;
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEot = 0x04;
constexpr char kEnq = 0x05;
constexpr char kAck = 0x06;
constexpr char kCr = 0x0D;
constexpr char kDc1 = 0x11;

// "1.234" for 1234 g, with the given width and zero padding.
QByteArray kilograms(int grams, int width, char pad) {
    const int whole = std::abs(grams) / 1000;
    const int part = std::abs(grams) % 1000;
    return (QByteArray::number(whole) + '.' + QByteArray::number(part).rightJustified(3, '0'))
        .rightJustified(width, pad);
}

}  // namespace

PtyScaleSimulator::PtyScaleSimulator(ScaleSetting::Protocol protocol, QObject* parent)
    : QObject(parent), m_protocol(protocol) {
    // Numbers the links, so that each simulator in a test program has its own port name.
    static int made = 0;
    m_link = m_folder.filePath(QStringLiteral("scale-") + QString::number(++made));
    m_streamTimer.setInterval(20);
    connect(&m_streamTimer, &QTimer::timeout, this, &PtyScaleSimulator::stream);
    plugIn();
}

PtyScaleSimulator::~PtyScaleSimulator() = default;

ScaleSetting PtyScaleSimulator::setting() const {
    ScaleSetting setting;
    setting.protocol = m_protocol;
    setting.line.port = m_link;
    if (m_protocol == ScaleSetting::Protocol::Toledo8217) {
        // Only the setting carries this line format; the frames themselves are written as plain
        // bytes with no parity bit added.
        setting.line.dataBits = 7;
        setting.line.parity = SerialLineSetting::Parity::Even;
    }
    return setting;
}

void PtyScaleSimulator::place(int grams, Platter platter) {
    m_grams = grams;
    m_platter = platter;
}

void PtyScaleSimulator::unplug() {
    // A running timer would keep raising m_answers, although write() drops everything once the pty
    // is closed.
    m_streamTimer.stop();
    m_notifier.reset();
    m_pty->hangUp();
}

void PtyScaleSimulator::plugIn() {
    // The notifier must be gone before the old pty closes the descriptor it watches.
    m_notifier.reset();
    m_pty = std::make_unique<PtyPair>();
    PtyPair::pointLink(m_link, m_pty->slavePath());
    m_notifier = std::make_unique<QSocketNotifier>(m_pty->masterFd(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyScaleSimulator::onRequest);
    if (m_protocol == ScaleSetting::Protocol::Continuous) {
        m_streamTimer.start();
    }
}

void PtyScaleSimulator::onRequest() {
    for (const char request : m_pty->readAvailable()) {
        answer(request);
    }
}

void PtyScaleSimulator::answer(char request) {
    if (m_behaviour == Behaviour::Silent) {
        return;
    }
    // No handshake state is kept: a DC1 gets its weight even if no ENQ came before it.
    const bool weightRequest =
        (m_protocol == ScaleSetting::Protocol::Toledo8217 && request == 'W') ||
        (m_protocol == ScaleSetting::Protocol::CasEnqAck && request == kDc1);
    if (m_protocol == ScaleSetting::Protocol::CasEnqAck && request == kEnq) {
        // The reply to ENQ is not counted, so m_answers rises once per weight request.
        m_pty->write(m_behaviour == Behaviour::Garbage ? garbage() : QByteArray(1, kAck));
        return;
    }
    if (!weightRequest) {
        return;
    }
    m_pty->write(m_behaviour == Behaviour::Garbage ? garbage() : weightFrame());
    ++m_answers;
}

void PtyScaleSimulator::stream() {
    if (m_behaviour == Behaviour::Silent) {
        return;
    }
    m_pty->write(m_behaviour == Behaviour::Garbage ? garbage() : weightFrame());
    ++m_answers;
}

QByteArray PtyScaleSimulator::garbage() {
    // What a wrong baud rate looks like: bytes, none of them a control character that could
    // begin or end a frame, with or without its eighth bit.
    QByteArray bytes;
    // The generator has a fixed seed, so each run sees the same noise.
    std::uniform_int_distribution<int> byte(0x20, 0xFF);
    for (int i = 0; i < 24; ++i) {
        int value = byte(m_noise);
        // Catches 0x80 to 0x9F, which turn into control characters once the eighth bit is lost.
        // 0x85 would read as 0x05; raised to 0xA5 it reads as 0x25.
        if ((value & 0x7F) < 0x20) {
            value += 0x20;
        }
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

QByteArray PtyScaleSimulator::weightFrame() const {
    switch (m_protocol) {
        case ScaleSetting::Protocol::Toledo8217: {
            char status = 0;
            switch (m_platter) {
                case Platter::Weight:
                    // A negative weight has no digits in this protocol, so it falls through to the
                    // same status as UnderZero.
                    if (m_grams >= 0) {
                        return kStx + kilograms(m_grams, 6, '0') + kCr;
                    }
                    status = 0x04;
                    break;
                case Platter::Moving:
                    status = 0x01;
                    break;
                case Platter::OverRange:
                    status = 0x02;
                    break;
                case Platter::UnderZero:
                    status = 0x04;
                    break;
            }
            // The status bits are set on 0x60, which keeps the byte printable: Moving gives 0x61,
            // OverRange 0x62 and below zero 0x64. The empty QByteArray in front makes each +
            // append; two chars alone would be added as numbers.
            return QByteArray() + kStx + '?' + static_cast<char>(0x60 | status) + kCr;
        }
        case ScaleSetting::Protocol::CasEnqAck: {
            QByteArray body;
            body += m_platter == Platter::Moving ? 'U' : 'S';
            if (m_platter == Platter::OverRange) {
                // Seven characters, as many as the sign and six-wide weight they replace, so the
                // body stays 10 bytes long.
                body += "FFFFFFF";
            } else {
                body += m_grams < 0 || m_platter == Platter::UnderZero ? '-' : ' ';
                body += kilograms(m_grams, 6, ' ');
            }
            body += "kg";
            // XOR over the body alone, without SOH and STX. For 1234 g at rest the body is "S
            // 1.234kg" and the check byte 0x75.
            char check = 0;
            for (const char c : body) {
                check = static_cast<char>(check ^ c);
            }
            return QByteArray() + kSoh + kStx + body + check + kEtx + kEot;
        }
        case ScaleSetting::Protocol::Continuous: {
            // UnderZero has no status of its own here: it streams as "ST" and shows only in the
            // minus sign.
            const QByteArray status = m_platter == Platter::Moving      ? "US"
                                      : m_platter == Platter::OverRange ? "OL"
                                                                        : "ST";
            const char sign = m_grams < 0 || m_platter == Platter::UnderZero ? '-' : '+';
            // 1234 g at rest without a tare streams as "ST,GS,+0001.234kg" and CR LF.
            const QByteArray weight = sign + kilograms(m_grams, 8, '0') + "kg\r\n";
            // With a tare, two lines go out in one write and count as one answer. The tare is not
            // subtracted: m_grams is sent as the net weight.
            if (m_tareGrams) {
                return "ST,TR,+" + kilograms(*m_tareGrams, 8, '0') + "kg\r\n" + status + ",NT," +
                       weight;
            }
            return status + ",GS," + weight;
        }
    }
    return {};
}

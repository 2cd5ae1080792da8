/*
 * Finds weight frames in the bytes a scale sends and supplies the till's side of the exchange.
 * feed() collects bytes in a buffer, since a frame may arrive in pieces, answers an ACK with DC1
 * and hands each complete candidate to frameReading, which checks it and converts the weight.
 * Whatever is not yet decided stays in the buffer for the next call; reset() drops it.
 */
#include "devices/cas_enq_ack_decoder.h"

#include <QCoreApplication>
#include <optional>

#include "devices/scale_weight.h"
#include "utils/failure_pattern.h"

namespace {

const FailurePattern kWrongUnit(QT_TRANSLATE_NOOP("Failure",
                                                  "The scale weighs in \"%1\": set it to kg"));

constexpr char kSoh = 0x01;
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEot = 0x04;
constexpr char kEnq = 0x05;
constexpr char kAck = 0x06;
constexpr char kDc1 = 0x11;

// SOH STX STA SIGN W5..W0 UN1 UN0 BCC ETX EOT
constexpr qsizetype kFrameSize = 15;
constexpr qsizetype kStatusAt = 2;
constexpr qsizetype kSignAt = 3;
constexpr qsizetype kWeightAt = 4;
constexpr qsizetype kUnitAt = 10;
constexpr qsizetype kCheckAt = 12;

// Expects exactly kFrameSize bytes whose first is SOH, which feed() has checked. Nothing returned
// means the bytes are no valid frame.
std::optional<ScaleReading> frameReading(QByteArrayView frame) {
    if (frame[1] != kStx || frame[13] != kEtx || frame[14] != kEot) {
        return std::nullopt;
    }
    // For "S", a space, "01.234" and "kg", the exclusive or of these ten bytes is 0x65.
    char check = 0;
    for (qsizetype i = kStatusAt; i < kCheckAt; ++i) {
        check = static_cast<char>(check ^ frame[i]);
    }
    if (check != frame[kCheckAt]) {
        return std::nullopt;
    }
    const char status = frame[kStatusAt];
    const char sign = frame[kSignAt];
    if ((status != 'S' && status != 'U') || (sign != ' ' && sign != '-' && sign != 'F')) {
        return std::nullopt;
    }
    // Decided before the unit and weight are read, so their content does not matter over range.
    if (sign == 'F') {
        return ScaleReading{ScaleReading::Status::OverRange, {}, false, {}, {}};
    }
    const QByteArrayView unitName = frame.sliced(kUnitAt, 2);
    const auto unit = ScaleWeight::unitNamed(unitName);
    if (!unit) {
        // The check byte matched, so this is a real frame: the unit is reported rather than passed
        // over as noise.
        return ScaleReading::refused(kWrongUnit.arg(QString::fromLatin1(unitName).trimmed()));
    }
    const auto grams = ScaleWeight::toGrams(frame.sliced(kWeightAt, 6), *unit);
    if (!grams) {
        return std::nullopt;
    }
    // The minus sign outranks the status: a stable negative weight is still under range.
    if (sign == '-') {
        return ScaleReading{ScaleReading::Status::UnderRange, -*grams, false, {}, {}};
    }
    return status == 'S' ? ScaleReading::stable(*grams) : ScaleReading::moving(*grams);
}

}  // namespace

QByteArray CasEnqAckDecoder::request() const {
    return QByteArray(1, kEnq);
}

void CasEnqAckDecoder::reset() {
    m_buffer.clear();
}

ScaleDecoded CasEnqAckDecoder::feed(QByteArrayView bytes) {
    m_buffer.append(bytes);
    ScaleDecoded decoded;
    qsizetype at = 0;
    while (at < m_buffer.size()) {
        const char c = m_buffer[at];
        if (c == kAck) {
            // Several ACKs in one call still produce a single DC1.
            decoded.reply = QByteArray(1, kDc1);
            ++at;
        } else if (c == kSoh && (m_buffer.size() - at < 2 || m_buffer[at + 1] == kStx)) {
            // A lone SOH at the end of the buffer also waits here, as its STX may come next.
            // Breaking leaves at on the SOH, so at most 14 bytes are carried over.
            if (m_buffer.size() - at < kFrameSize) {
                break;
            }
            const auto reading = frameReading(QByteArrayView(m_buffer).sliced(at, kFrameSize));
            if (reading) {
                decoded.readings.push_back(*reading);
                at += kFrameSize;
            } else {
                // Not a frame after all: look for the next start from the byte after it.
                ++at;
            }
        } else {
            // NAK, noise, and a start byte that begins no frame.
            ++at;
        }
    }
    m_buffer.remove(0, at);
    return decoded;
}

/*
 * Cuts frames from STX to CR out of a byte stream and turns each into a reading or nothing. feed()
 * appends to m_buffer and loops until no whole frame is left; an unfinished one can wait there for
 * the next call, and reset() discards it. A two-byte body starting with "?" goes to
 * statusReading(), other bodies to isWeightText() and then toGrams() with the configured unit.
 */
#include "devices/toledo_8217_decoder.h"

#include <QCoreApplication>
#include <optional>

#include "devices/scale_weight.h"

namespace {

constexpr char kStx = 0x02;
constexpr char kCr = 0x0D;
// The longest body between STX and CR: a status record is two bytes, a weight at most eight.
constexpr qsizetype kLongestBody = 8;

constexpr unsigned char kMotion = 0x01;
constexpr unsigned char kOverCapacity = 0x02;
constexpr unsigned char kUnderZero = 0x04;
constexpr unsigned char kZeroNotFound = 0x08;
constexpr unsigned char kCentreOfZero = 0x10;
constexpr unsigned char kAlwaysSet = 0x60;

std::optional<ScaleReading> statusReading(unsigned char status) {
    // Parity is dropped first: 0xE1 becomes 0x61, the fixed bits plus motion.
    status &= 0x7F;
    if ((status & kAlwaysSet) != kAlwaysSet) {
        return std::nullopt;
    }
    // The order of the tests decides when several bits are set: 0x63, motion and over capacity,
    // reads as OverRange.
    if (status & kOverCapacity) {
        return ScaleReading{ScaleReading::Status::OverRange, {}, false, {}, {}};
    }
    if (status & kUnderZero) {
        return ScaleReading{ScaleReading::Status::UnderRange, {}, false, {}, {}};
    }
    if (status & kZeroNotFound) {
        return ScaleReading::refused(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The scale cannot find its zero")));
    }
    if (status & kMotion) {
        return ScaleReading::moving(std::nullopt);
    }
    if (status & kCentreOfZero) {
        return ScaleReading::stable(0);
    }
    // The fixed bits alone tell nothing about the weight, so they give no reading.
    return std::nullopt;
}

bool isWeightText(QByteArrayView body) {
    int points = 0;
    for (const char c : body) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // A longer one is cut off while it arrives: dropped however it came.
    return points <= 1 && body.size() >= 3 && body.size() <= kLongestBody;
}

}  // namespace

Toledo8217Decoder::Toledo8217Decoder(ScaleSetting::Unit unit) : m_unit(unit) {}

QByteArray Toledo8217Decoder::request() const {
    return QByteArrayLiteral("W");
}

void Toledo8217Decoder::reset() {
    m_buffer.clear();
}

ScaleDecoded Toledo8217Decoder::feed(QByteArrayView bytes) {
    m_buffer.append(bytes);
    ScaleDecoded decoded;
    while (true) {
        const qsizetype start = m_buffer.indexOf(kStx);
        if (start < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, start);
        const qsizetype end = m_buffer.indexOf(kCr);
        const qsizetype nextStart = m_buffer.indexOf(kStx, 1);
        if (end < 0 || (nextStart >= 0 && nextStart < end)) {
            // A frame cut short by the next one, or one that runs on: dropped.
            if (nextStart >= 0) {
                m_buffer.remove(0, nextStart);
                continue;
            }
            // STX and the longest body make 9 bytes; a tenth without a CR means the frame cannot
            // be valid, and what follows is skipped up to the next STX.
            if (m_buffer.size() > kLongestBody + 1) {
                m_buffer.clear();
            }
            break;
        }
        // The view points into m_buffer, so the frame is removed only after its last use. For STX
        // "1.234" CR, end is 6 and the body 5 bytes.
        const QByteArrayView body = QByteArrayView(m_buffer).sliced(1, end - 1);
        std::optional<ScaleReading> reading;
        if (body.size() == 2 && body[0] == '?') {
            reading = statusReading(static_cast<unsigned char>(body[1]));
        } else if (isWeightText(body)) {
            if (const auto grams = ScaleWeight::toGrams(body, m_unit)) {
                reading = ScaleReading::stable(*grams);
            }
        }
        if (reading) {
            decoded.readings.push_back(*reading);
        }
        // Removed with or without a reading, or the loop would meet the same frame again.
        m_buffer.remove(0, end + 1);
    }
    return decoded;
}

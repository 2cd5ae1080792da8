/*
 * Cuts an unrequested byte stream into lines and turns each well-formed line into a reading.
 * feed() buffers until a line end, drops noise and overlong runs, and passes the rest to
 * lineReading, which may return nothing. Two things outlive a line: the skip flag, which spans
 * calls until the next line end, and the tare, which a tare line sets for later net lines.
 */
#include "devices/continuous_scale_decoder.h"

#include <QCoreApplication>
#include <QList>

#include "devices/scale_weight.h"
#include "utils/failure_pattern.h"

namespace {

const FailurePattern kWrongUnit(QT_TRANSLATE_NOOP("Failure",
                                                  "The scale weighs in \"%1\": set it to kg"));

// A longer run without a line end is noise.
constexpr qsizetype kLongestLine = 40;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

QByteArray ContinuousScaleDecoder::request() const {
    return {};
}

void ContinuousScaleDecoder::reset() {
    m_buffer.clear();
    m_skipToLineEnd = false;
    m_tareGrams.reset();
}

std::optional<ScaleReading> ContinuousScaleDecoder::lineReading(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(',');
    // "ST,GS,+0001.234kg" has three fields; a fourth is accepted only when the extra one in the
    // middle is two bytes long.
    if (fields.size() != 3 && !(fields.size() == 4 && fields[2].size() == 2)) {
        return std::nullopt;
    }
    const QByteArray& status = fields[0];
    const QByteArray& kind = fields[1];
    if ((status != "ST" && status != "US" && status != "OL") ||
        (kind != "GS" && kind != "NT" && kind != "TR")) {
        return std::nullopt;
    }
    if (status == "OL") {
        return ScaleReading{ScaleReading::Status::OverRange, {}, kind == "NT", {}, {}};
    }
    const QByteArray weight = fields.last().trimmed();
    // Walks back over the trailing letters: in "+0001.234kg" it stops at 9, leaving "+0001.234" as
    // the weight and "kg" as the unit.
    qsizetype unitStart = weight.size();
    while (unitStart > 0 && isLetter(weight[unitStart - 1])) {
        --unitStart;
    }
    const QByteArray unitName = weight.mid(unitStart);
    const auto unit = ScaleWeight::unitNamed(unitName);
    if (!unit) {
        // No letters at all means a damaged line, which is dropped; an unknown unit is reported so
        // that the scale can be set right.
        if (unitName.isEmpty()) {
            return std::nullopt;
        }
        return ScaleReading::refused(kWrongUnit.arg(QString::fromLatin1(unitName)));
    }
    const auto grams = ScaleWeight::toGrams(QByteArrayView(weight).first(unitStart), *unit);
    if (!grams) {
        return std::nullopt;
    }
    // A tare line yields no reading of its own.
    if (kind == "TR") {
        m_tareGrams = *grams;
        return std::nullopt;
    }
    ScaleReading reading;
    reading.grams = *grams;
    reading.net = kind == "NT";
    if (reading.net) {
        reading.tareGrams = m_tareGrams;
    } else {
        // A gross line ends the tare: net lines after it carry none until another tare line
        // arrives.
        m_tareGrams.reset();
    }
    // A negative weight is under range whether the line says stable or moving.
    reading.status = *grams < 0       ? ScaleReading::Status::UnderRange
                     : status == "ST" ? ScaleReading::Status::Stable
                                      : ScaleReading::Status::Moving;
    return reading;
}

ScaleDecoded ContinuousScaleDecoder::feed(QByteArrayView bytes) {
    m_buffer.append(bytes);
    ScaleDecoded decoded;
    qsizetype start = 0;
    for (qsizetype at = 0; at < m_buffer.size(); ++at) {
        // Either character ends a line, so CR LF produces an empty second line, which is skipped
        // below.
        if (m_buffer[at] != '\r' && m_buffer[at] != '\n') {
            continue;
        }
        const QByteArray line = m_buffer.mid(start, at - start);
        start = at + 1;
        // The flag is used up by the first line end, so just the tail of the noisy line is lost.
        const bool begunInNoise = m_skipToLineEnd;
        m_skipToLineEnd = false;
        if (begunInNoise || line.isEmpty() || line.size() > kLongestLine) {
            continue;
        }
        if (const auto reading = lineReading(line)) {
            decoded.readings.push_back(*reading);
        }
    }
    m_buffer.remove(0, start);
    // Forty unfinished bytes are still kept; the forty-first discards them. Without the flag, the
    // rest of that run would later pass for a whole line.
    if (m_buffer.size() > kLongestLine) {
        // No line end in sight: what came is noise; the next line end starts afresh.
        m_buffer.clear();
        m_skipToLineEnd = true;
    }
    return decoded;
}

/*
 * Shared helpers for the decoder tests and the serial scale tests: one drives a decoder as a port
 * would, one builds expected readings, and one makes a failed comparison readable.
 */
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/scale_decoder.h"
#include "devices/scale_reading.h"

// Feeds a recorded byte stream to a decoder in pieces of the given size (0: all at once), as a
// port delivers them, and gathers what came out.
inline ScaleDecoded decodeInPieces(ScaleDecoder& decoder, const QByteArray& stream,
                                   qsizetype piece) {
    ScaleDecoded all;
    // At least 1 even for an empty stream. The last piece may be shorter than a step, hence the
    // std::min below.
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(1, stream.size());
    for (qsizetype at = 0; at < stream.size(); at += step) {
        ScaleDecoded decoded =
            decoder.feed(QByteArrayView(stream).sliced(at, std::min(step, stream.size() - at)));
        all.readings.insert(all.readings.end(), decoded.readings.begin(), decoded.readings.end());
        all.reply += decoded.reply;
    }
    return all;
}

// For statuses such as over range, where grams may be nullopt because there is no weight to tell.
inline ScaleReading weighed(ScaleReading::Status status, std::optional<std::int64_t> grams) {
    ScaleReading reading;
    reading.status = status;
    reading.grams = grams;
    return reading;
}

// Found by googletest through argument-dependent lookup, so it must stay in the namespace of
// ScaleReading.
inline void PrintTo(const ScaleReading& reading, std::ostream* out) {
    *out << "{status " << static_cast<int>(reading.status) << ", grams "
         << (reading.grams ? std::to_string(*reading.grams) : std::string("none")) << ", net "
         << reading.net << ", tare "
         << (reading.tareGrams ? std::to_string(*reading.tareGrams) : std::string("none"))
         << ", fault \"" << reading.fault.toStdString() << "\"}";
}

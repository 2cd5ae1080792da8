// What a scale sends, as each scale decoder reads it: the same readings whatever pieces the
// bytes arrive in, and no reading that breaks its own rules.
#include <QByteArray>
#include <memory>
#include <vector>

#include "devices/cas_enq_ack_decoder.h"
#include "devices/continuous_scale_decoder.h"
#include "devices/toledo_8217_decoder.h"
#include "fuzz_target.h"

namespace {

// Any number other than 0 or 1 gives the continuous decoder, so a further decoder needs both a
// case here and a higher loop bound in the entry point.
std::unique_ptr<ScaleDecoder> decoder(int which) {
    switch (which) {
        case 0:
            return std::make_unique<Toledo8217Decoder>(ScaleSetting::Unit::Pound);
        case 1:
            return std::make_unique<CasEnqAckDecoder>();
        default:
            return std::make_unique<ContinuousScaleDecoder>();
    }
}

// Feeds one new decoder the bytes in steps of piece, so nothing carries over from an earlier run.
// piece must be at least 1 or the loop would not advance. replied is only ever raised here, never
// cleared.
std::vector<ScaleReading> readingsInPieces(int which, const QByteArray& bytes, qsizetype piece,
                                           bool& replied) {
    const std::unique_ptr<ScaleDecoder> reader = decoder(which);
    std::vector<ScaleReading> readings;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        // mid() cuts the last piece short: 7 bytes in steps of 5 arrive as 5 and then 2.
        const ScaleDecoded decoded = reader->feed(bytes.mid(at, piece));
        readings.insert(readings.end(), decoded.readings.begin(), decoded.readings.end());
        if (!decoded.reply.isEmpty() && decoded.reply != "\x11") {
            fuzzFault("a decoder asked to send something other than the weight request");
        }
        replied = replied || !decoded.reply.isEmpty();
    }
    return readings;
}

void checkReading(const ScaleReading& reading) {
    const bool fault = reading.status == ScaleReading::Status::Fault;
    // The two sides are equal exactly in the two bad cases: a fault with empty text, or text
    // without a fault.
    if (fault == reading.fault.isEmpty()) {
        fuzzFault("a fault without its reason, or a reason without a fault");
    }
    if (reading.status == ScaleReading::Status::Stable && !reading.grams) {
        fuzzFault("a stable reading without a weight");
    }
    if (reading.grams &&
        (*reading.grams > 1'000'000'000'000 || *reading.grams < -1'000'000'000'000)) {
        fuzzFault("a weight beyond what nine digits can say");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int which = 0; which < 3; ++which) {
        bool wholeReplied = false;
        bool piecesReplied = false;
        // The whole input in one piece is the reference for the smaller pieces. Empty input has
        // size 0, so max() keeps the step at 1.
        const std::vector<ScaleReading> whole =
            readingsInPieces(which, bytes, std::max<qsizetype>(1, bytes.size()), wholeReplied);
        for (const ScaleReading& reading : whole) {
            checkReading(reading);
        }
        for (const qsizetype piece : {qsizetype(1), qsizetype(5)}) {
            if (readingsInPieces(which, bytes, piece, piecesReplied) != whole) {
                fuzzFault("the readings depend on the pieces the bytes came in");
            }
            if (piecesReplied != wholeReplied) {
                fuzzFault("the weight request depends on the pieces the bytes came in");
            }
            // Without this, a reply seen with pieces of 1 would still count for pieces of 5 and
            // hide a missing one.
            piecesReplied = false;
        }
    }
    return 0;
}

/*
 * Checks the decoder for a scale that sends weight lines unasked: recorded lines go in through
 * decodeInPieces() and the readings must match, with nothing sent back. A line carries a status, a
 * kind (gross, net or tare) and a signed weight with its unit. The decoder has memory across
 * lines, since a tare line changes what a later net line reports.
 */
#include "devices/continuous_scale_decoder.h"

#include <gtest/gtest.h>

#include "devices/decoded_readings.h"

namespace {

using Status = ScaleReading::Status;

// The reading expected from a net line. The tare is the one last announced, or nullopt when none
// is known, which is not the same as a tare of zero.
ScaleReading net(std::int64_t grams, std::optional<std::int64_t> tare) {
    ScaleReading reading = ScaleReading::stable(grams);
    reading.net = true;
    reading.tareGrams = tare;
    return reading;
}

struct Recorded {
    const char* name;
    QByteArray stream;
    std::vector<ScaleReading> readings;
};

// A tare line gives no reading of its own; its 120 g show up in the net reading that follows. A
// gross line clears them, so a net line after it has no tare.
TEST(ContinuousScaleDecoder, RecordedLinesGiveTheirReadingsAndNothingElse) {
    // Fifty bytes without a line end. Closed by CR LF they cost only themselves; run straight into
    // a weight line they take that line with them, and reading resumes at the next one.
    const QByteArray noise(50, 'x');
    const std::vector<Recorded> recorded = {
        {"stable gross", "ST,GS,+0001.234kg\r\n", {ScaleReading::stable(1234)}},
        {"moving", "US,GS,+0001.200kg\r\n", {ScaleReading::moving(1200)}},
        {"over range", "OL,GS,+9999.999kg\r\n", {weighed(Status::OverRange, std::nullopt)}},
        {"below zero", "ST,GS,-0000.120kg\r\n", {weighed(Status::UnderRange, -120)}},
        {"zero", "ST,GS,+0000.000kg\r\n", {ScaleReading::stable(0)}},
        {"grams with a blank", "ST,GS,+001234 g\r\n", {ScaleReading::stable(1234)}},
        {"pounds", "ST,GS,+0002.345lb\r\n", {ScaleReading::stable(1064)}},
        {"LF alone and CR alone end lines",
         "ST,GS,+0001.000kg\nST,GS,+0002.000kg\r",
         {ScaleReading::stable(1000), ScaleReading::stable(2000)}},
        {"device number and lamps", "ST,GS,1\xC0,+0001.234kg\r\n", {ScaleReading::stable(1234)}},
        {"net after a tare line", "ST,TR,+0000.120kg\r\nST,NT,+0000.500kg\r\n", {net(500, 120)}},
        {"a gross line forgets the tare",
         "ST,TR,+0000.120kg\r\nST,GS,+0000.620kg\r\nST,NT,+0000.500kg\r\n",
         {ScaleReading::stable(620), net(500, std::nullopt)}},
        {"a unit the till refuses",
         "ST,GS,+0001.234oz\r\n",
         {ScaleReading::refused(QStringLiteral("The scale weighs in \"oz\": set it to kg"))}},
        {"no unit", "ST,GS,+0001.234\r\n", {}},
        {"an unknown kind", "ST,XX,+0001.234kg\r\n", {}},
        {"an unknown status", "SS,GS,+0001.234kg\r\n", {}},
        {"letters in the weight", "ST,GS,+00a1.234kg\r\n", {}},
        {"a long run of noise, then a line",
         noise + "\r\nST,GS,+0001.000kg\r\n",
         {ScaleReading::stable(1000)}},
        {"a line begun in noise is dropped",
         noise + "ST,GS,+0009.000kg\r\nST,GS,+0001.000kg\r\n",
         {ScaleReading::stable(1000)}},
    };
    for (const Recorded& r : recorded) {
        // Pieces of 7 cut inside the fields, and pieces of 1 also part CR from LF, which must not
        // produce a second reading.
        for (const qsizetype piece : {qsizetype(0), qsizetype(1), qsizetype(7)}) {
            ContinuousScaleDecoder decoder;
            const ScaleDecoded decoded = decodeInPieces(decoder, r.stream, piece);
            EXPECT_EQ(decoded.readings, r.readings) << r.name << ", pieces of " << piece;
            EXPECT_TRUE(decoded.reply.isEmpty()) << r.name;
        }
    }
}

TEST(ContinuousScaleDecoder, AsksForNothing) {
    EXPECT_TRUE(ContinuousScaleDecoder().request().isEmpty());
}

}  // namespace

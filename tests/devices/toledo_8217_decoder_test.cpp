/*
 * Feeds byte streams to Toledo8217Decoder and compares the readings that come out. An answer
 * starts at 0x02, ends at a carriage return and carries either the digits of a weight or a
 * question mark with one status byte. A table of streams covers good, damaged and joined answers,
 * while the later tests call feed() directly to check unit conversion and reset(). Expected
 * weights are whole grams, whichever unit the decoder was built with.
 */
#include "devices/toledo_8217_decoder.h"

#include <gtest/gtest.h>

#include "devices/decoded_readings.h"

namespace {

using Status = ScaleReading::Status;

struct Recorded {
    const char* name;
    QByteArray stream;
    std::vector<ScaleReading> readings;
};

TEST(Toledo8217Decoder, RecordedAnswersGiveTheirReadingsAndNothingElse) {
    // Many literals are split after "\x02" because a hex escape takes in every hex digit that
    // follows: "\x0201" would be one escape, not a start byte and "01". "\x02?" needs no split. In
    // the status bytes 0x61, 0x62, 0x64, 0x68 and 0x70 the low five bits are the flags; 0x63 sets
    // motion and over capacity together, and over capacity wins.
    const std::vector<Recorded> recorded = {
        {"stable weight",
         "\x02"
         "01.234\r",
         {ScaleReading::stable(1234)}},
        {"zero as a weight",
         "\x02"
         "00.000\r",
         {ScaleReading::stable(0)}},
        {"zero as the centre-of-zero status", "\x02?\x70\r", {ScaleReading::stable(0)}},
        {"motion", "\x02?\x61\r", {ScaleReading::moving(std::nullopt)}},
        {"motion with the parity bit", "\x02?\xE1\r", {ScaleReading::moving(std::nullopt)}},
        {"over capacity", "\x02?\x62\r", {weighed(Status::OverRange, std::nullopt)}},
        {"under zero", "\x02?\x64\r", {weighed(Status::UnderRange, std::nullopt)}},
        {"over capacity while moving", "\x02?\x63\r", {weighed(Status::OverRange, std::nullopt)}},
        {"zero not found",
         "\x02?\x68\r",
         {ScaleReading::refused(QStringLiteral("The scale cannot find its zero"))}},
        {"two answers in one read",
         "\x02"
         "01.234\r\x02?\x61\r",
         {ScaleReading::stable(1234), ScaleReading::moving(std::nullopt)}},
        {"noise before the answer",
         "\x13xx\xFF"
         "5\r\x02"
         "00.500\r",
         {ScaleReading::stable(500)}},
        {"an answer cut short by the next",
         "\x02"
         "01.2\x02"
         "00.500\r",
         {ScaleReading::stable(500)}},
        {"a status without its fixed bits", "\x02?\x01\r", {}},
        {"a status with no flag", "\x02?\x60\r", {}},
        {"a status of two bytes", "\x02?\x61\x61\r", {}},
        {"letters in the weight",
         "\x02"
         "0A.234\r",
         {}},
        {"two decimal points",
         "\x02"
         "0.1.34\r",
         {}},
        {"an empty answer", "\x02\r", {}},
        {"a runaway answer, then a whole one",
         "\x02"
         "0123456789012345678901\r\x02"
         "00.250\r",
         {ScaleReading::stable(250)}},
    };
    for (const Recorded& r : recorded) {
        for (const qsizetype piece : {qsizetype(0), qsizetype(1), qsizetype(3)}) {
            // A new decoder for each stream and piece size, so bytes left over from one case
            // cannot complete an answer in the next.
            Toledo8217Decoder decoder(ScaleSetting::Unit::Kilogram);
            const ScaleDecoded decoded = decodeInPieces(decoder, r.stream, piece);
            EXPECT_EQ(decoded.readings, r.readings) << r.name << ", pieces of " << piece;
            EXPECT_TRUE(decoded.reply.isEmpty()) << r.name;
        }
    }
}

TEST(Toledo8217Decoder, AsksWithWAndReadsTheConfiguredUnit) {
    Toledo8217Decoder kilograms(ScaleSetting::Unit::Kilogram);
    EXPECT_EQ(kilograms.request(), "W");

    Toledo8217Decoder pounds(ScaleSetting::Unit::Pound);
    EXPECT_EQ(pounds
                  .feed("\x02"
                        "02.345\r")
                  .readings,
              std::vector{ScaleReading::stable(1064)});  // 1063.67 g
    // Without a decimal point the digits are already grams, so 01234 gives 1234.
    Toledo8217Decoder grams(ScaleSetting::Unit::Gram);
    EXPECT_EQ(grams
                  .feed("\x02"
                        "01234\r")
                  .readings,
              std::vector{ScaleReading::stable(1234)});
}

TEST(Toledo8217Decoder, ResetForgetsAHalfAnswer) {
    Toledo8217Decoder decoder(ScaleSetting::Unit::Kilogram);
    EXPECT_TRUE(decoder
                    .feed("\x02"
                          "01.")
                    .readings.empty());
    decoder.reset();
    // Without the reset "01." and "500\r" would make a weight that was never sent.
    EXPECT_TRUE(decoder.feed("500\r").readings.empty());
    // The reset decoder still takes a whole answer, and the "500\r" dropped just before leaves no
    // trace in it.
    EXPECT_EQ(decoder
                  .feed("\x02"
                        "00.500\r")
                  .readings,
              std::vector{ScaleReading::stable(500)});
}

}  // namespace

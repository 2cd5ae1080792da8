/*
 * Checks on bytes alone, without a port, the decoder for a scale that is asked with ENQ. The
 * dialogue runs ENQ from request(), ACK from the scale, 0x11 as the decoder's reply, then a framed
 * weight. Each recorded stream goes through decodeInPieces(), and both outcomes are compared: the
 * readings and the bytes to send back.
 */
#include "devices/cas_enq_ack_decoder.h"

#include <gtest/gtest.h>

#include "devices/decoded_readings.h"

namespace {

using Status = ScaleReading::Status;

// SOH STX, status, sign, six weight characters, unit, the exclusive or of status to unit,
// ETX EOT.
QByteArray frame(const QByteArray& body) {
    // For "S  1.234kg" this comes to 0x75, the same check byte as in the recorded stable frame
    // below.
    char check = 0;
    for (const char c : body) {
        check = static_cast<char>(check ^ c);
    }
    return QByteArray("\x01\x02") + body + check + "\x03\x04";
}

struct Recorded {
    const char* name;
    QByteArray stream;
    std::vector<ScaleReading> readings;
    QByteArray reply;
};

// A damaged or unknown frame must give neither a reading nor a reply. Pounds become whole grams:
// 2.345 lb is 1063.67 g, expected as 1064.
TEST(CasEnqAckDecoder, RecordedAnswersGiveTheirReadingsAndReplies) {
    const std::vector<Recorded> recorded = {
        {"ACK asks for the weight", "\x06", {}, "\x11"},
        {"NAK asks for nothing", "\x15", {}, {}},
        // As a PD-II sent it, check byte and all.
        {"stable weight", "\x01\x02S  1.234kg\x75\x03\x04", {ScaleReading::stable(1234)}, {}},
        {"moving weight", "\x01\x02U  0.850kg\x7A\x03\x04", {ScaleReading::moving(850)}, {}},
        {"zero", frame("S  0.000kg"), {ScaleReading::stable(0)}, {}},
        {"below zero", frame("S- 0.120kg"), {weighed(Status::UnderRange, -120)}, {}},
        {"over range", frame("SFFFFFFFkg"), {weighed(Status::OverRange, std::nullopt)}, {}},
        {"pounds", frame("S 02.345lb"), {ScaleReading::stable(1064)}, {}},
        {"upper-case unit", frame("S  1.234KG"), {ScaleReading::stable(1234)}, {}},
        {"a unit the till refuses",
         frame("S 12.000oz"),
         {ScaleReading::refused(QStringLiteral("The scale weighs in \"oz\": set it to kg"))},
         {}},
        {"ACK then the weight",
         QByteArray("\x06") + frame("S  1.234kg"),
         {ScaleReading::stable(1234)},
         "\x11"},
        {"a wrong check byte", "\x01\x02S  1.234kg\x76\x03\x04", {}, {}},
        {"a frame without its end, then a whole one",
         QByteArray("\x01\x02S  9.999kg") + frame("S  0.500kg"),
         {ScaleReading::stable(500)},
         {}},
        {"an unknown status", frame("X  1.234kg"), {}, {}},
        {"letters in the weight", frame("S  1.2a4kg"), {}, {}},
        {"a start byte in noise, then ACK", "\x01zz\x06", {}, "\x11"},
        {"noise around a frame",
         QByteArray("\xFF\x13q") + frame("S  2.000kg") + "\x7F",
         {ScaleReading::stable(2000)},
         {}},
    };
    for (const Recorded& r : recorded) {
        // A whole frame is 15 bytes, so pieces of 4 cut it three times and pieces of 1 after every
        // byte: the decoder has to keep an unfinished frame between calls.
        for (const qsizetype piece : {qsizetype(0), qsizetype(1), qsizetype(4)}) {
            // A new decoder for each run, so that bytes left over from one stream cannot complete
            // or spoil the next.
            CasEnqAckDecoder decoder;
            const ScaleDecoded decoded = decodeInPieces(decoder, r.stream, piece);
            EXPECT_EQ(decoded.readings, r.readings) << r.name << ", pieces of " << piece;
            EXPECT_EQ(decoded.reply, r.reply) << r.name << ", pieces of " << piece;
        }
    }
}

TEST(CasEnqAckDecoder, AsksWithEnq) {
    EXPECT_EQ(CasEnqAckDecoder().request(), "\x05");
}

}  // namespace

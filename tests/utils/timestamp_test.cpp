/*
 * Checks how a timestamp is read from ISO text, written back and converted between local time and
 * UTC. Most cases go through parseIso and compare the outcome with toIsoText, which shows both the
 * instant and whether it counts as UTC. Text without a zone is read as local time, so the expected
 * results do not depend on the machine's time zone.
 */
#include "utils/timestamp.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(Timestamp, LocalTextHasThreeOrSixFractionDigits) {
    const QDateTime nineThirty(QDate(2024, 5, 1), QTime(9, 30), Qt::LocalTime);
    const Timestamp base = Timestamp::fromQDateTime(nineThirty);
    EXPECT_EQ(base.toIsoText(), "2024-05-01T09:30:00.000");
    // The fraction has three digits while the microseconds are whole milliseconds and six
    // otherwise: 123000 gives ".123", 123456 gives ".123456".
    EXPECT_EQ(base.addMicros(123'000).toIsoText(), "2024-05-01T09:30:00.123");
    EXPECT_EQ(base.addMicros(123'456).toIsoText(), "2024-05-01T09:30:00.123456");
    EXPECT_EQ(base.addMicros(1).toIsoText(), "2024-05-01T09:30:00.000001");
}

TEST(Timestamp, ParsesIsoForms) {
    struct Case {
        const char* text;
        bool utc;
        const char* roundTrip;
    };
    // A text with an offset becomes UTC: 10:30 at +01:00 is 09:30Z, and 04:00 at -0530 is 04:00
    // plus 5:30, again 09:30Z. A seventh fraction digit is cut, not rounded: .1234567 gives
    // .123456, where rounding would give .123457.
    const Case cases[] = {
        {"2024-05-01T09:30:00.000", false, "2024-05-01T09:30:00.000"},
        {"2024-05-01T09:30:00", false, "2024-05-01T09:30:00.000"},
        {"2024-05-01 09:30", false, "2024-05-01T09:30:00.000"},
        {"2024-05-01", false, "2024-05-01T00:00:00.000"},
        {"2024-05-01T09:30:00.123456", false, "2024-05-01T09:30:00.123456"},
        {"2024-05-01T09:30:00Z", true, "2024-05-01T09:30:00.000Z"},
        {"2024-05-01T09:30:00.5z", true, "2024-05-01T09:30:00.500Z"},
        {"2024-05-01T10:30:00+01:00", true, "2024-05-01T09:30:00.000Z"},
        {"2024-05-01T04:00:00-0530", true, "2024-05-01T09:30:00.000Z"},
        {"2024-05-01T09:30:00.1234567Z", true, "2024-05-01T09:30:00.123456Z"},
    };
    for (const Case& c : cases) {
        const std::optional<Timestamp> parsed = Timestamp::parseIso(QString(c.text));
        // Stops the test here, as the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->isUtc(), c.utc) << c.text;
        EXPECT_EQ(parsed->toIsoText(), c.roundTrip) << c.text;
    }
}

TEST(Timestamp, RejectsMalformedText) {
    // Well-shaped text fails too when a part is out of range, such as 30 February, hour 25 or 99
    // offset minutes.
    for (const char* text : {"", "yesterday", "2024-13-01", "2024-02-30T10:00", "2024-05-01T25:00",
                             "2024-05-01T09:30:00+01:99", "01/05/2024"}) {
        EXPECT_FALSE(Timestamp::parseIso(QString(text)).has_value()) << text;
    }
}

// Six-digit years are ISO-8601 text, but beyond about 292,000 years the microseconds since
// the epoch overflow.
TEST(Timestamp, RejectsInstantsTooFarOutForMicroseconds) {
    for (const char* text : {"999999-01-01T00:00:00Z", "999999-01-01T00:00:00",
                             "-999999-12-31T23:59:59+23:59", "+300000-01-01"}) {
        EXPECT_FALSE(Timestamp::parseIso(QString(text)).has_value()) << text;
    }
    // About 288,000 years after 1970 is some 9.09e18 microseconds, just under the 64-bit limit of
    // about 9.22e18.
    const std::optional<Timestamp> farButHeld = Timestamp::parseIso(u"290000-01-01T00:00:00Z");
    ASSERT_TRUE(farButHeld.has_value());
    EXPECT_EQ(farButHeld->toQDateTime().date().year(), 290000);
}

TEST(Timestamp, UtcAndLocalNameTheSameInstant) {
    const Timestamp utc = *Timestamp::parseIso(u"2024-05-01T09:30:00Z");
    // Equality goes by the instant, so a local copy equals its UTC source in whatever zone the
    // test runs.
    EXPECT_EQ(utc.toLocal(), utc);
    EXPECT_EQ(utc.toLocal().toUtc().toIsoText(), "2024-05-01T09:30:00.000Z");
    EXPECT_EQ(utc.toQDateTime(), QDateTime(QDate(2024, 5, 1), QTime(9, 30), QTimeZone::utc()));
}

}  // namespace

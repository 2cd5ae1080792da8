/*
 * Checks how the age of the oldest unsent sale sets the alarm's level and text, first by calling
 * UnsentAlarm::of() with chosen times, then through a sale state whose queue is filled by failed
 * payments. The second test moves a mock clock forward and fires the minute timer by hand instead
 * of waiting.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "sale/unsent_alarm.h"
#include "support/mock_clock.h"

namespace {

using Level = UnsentAlarm::Level;

TEST(UnsentAlarm, StaysQuietBelowAmberAndTurnsRedPastTheSecondThreshold) {
    // Only the distance from this moment matters: each case reads the alarm ageSecs later.
    const Timestamp queued = Timestamp::local(1'714'550'400'000'000);
    struct Case {
        std::int64_t ageSecs;
        UnsentAlarm::Thresholds thresholds;
        Level level;
        const char* text;
    };
    const UnsentAlarm::Thresholds standard;
    // Thresholds are inclusive: 3599 s is quiet and 3600 s is amber, 43199 s is amber and 43200 s
    // is red. Hours are cut, not rounded, so 11 h 59 min 59 s reads 11 h. Under an hour the text
    // gives minutes, which takes a lower amber threshold to show.
    const Case cases[] = {
        {59 * 60 + 59, standard, Level::None, ""},
        {60 * 60, standard, Level::Amber, "oldest unsent: 1 h"},
        {11 * 3600 + 3599, standard, Level::Amber, "oldest unsent: 11 h"},
        {12 * 3600, standard, Level::Red, "oldest unsent: 12 h"},
        {14 * 3600 + 120, standard, Level::Red, "oldest unsent: 14 h"},
        {45 * 60,
         {std::chrono::minutes(30), std::chrono::minutes(120)},
         Level::Amber,
         "oldest unsent: 45 min"},
    };
    for (const Case& c : cases) {
        const UnsentAlarm alarm = UnsentAlarm::of(queued, queued.addSecs(c.ageSecs), c.thresholds);
        EXPECT_EQ(alarm.level, c.level) << c.ageSecs;
        EXPECT_EQ(alarm.text, QString::fromLatin1(c.text)) << c.ageSecs;
    }
    // With no oldest sale there is nothing to be late.
    EXPECT_EQ(UnsentAlarm::of(std::nullopt, queued, standard).level, Level::None);
}

class PosSaleUnsentAlarmTest : public PosSaleStateFixture {};

TEST_F(PosSaleUnsentAlarmTest, TheOldestQueuedSaleAgesThroughAmberToRedUntilItIsSent) {
    // Installed before the state exists, so that both sales are stamped with mock time.
    MockClock& clock = MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    // Without the shift, which the back office has never seen, the queue can be sent.
    m_preferences.remove(PreferenceKeys::shiftId);
    PosSaleState& state = loadedState();
    QSignalSpy changed(&state, &PosSaleState::unsentAlarmChanged);
    scan(kMilkBarcode);
    failNext("/api/sales/checkout");
    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_EQ(state.session().unsyncedCount(), 1);
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }));
    EXPECT_EQ(state.unsentAlarm().level, Level::None);

    // A second queued sale an hour later leaves the first one the oldest.
    clock.advanceSecs(3600);
    scan(kMilkBarcode);
    // Each fault is used up by one request, so the second payment needs its own.
    failNext("/api/sales/checkout");
    syncWait(state._processPayment());
    ASSERT_EQ(state.session().unsyncedCount(), 2);
    EXPECT_EQ(state.unsentAlarm().level, Level::Amber);
    EXPECT_EQ(state.unsentAlarm().text, "oldest unsent: 1 h");

    // The minute tick redraws the header as the age grows.
    clock.advanceSecs(13 * 3600);
    changed.clear();
    QMetaObject::invokeMethod(&state.session().shiftTimer(), "timeout");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.unsentAlarm().level, Level::Red);
    EXPECT_EQ(state.unsentAlarm().text, "oldest unsent: 14 h");

    changed.clear();
    // Both faults are spent, so this sync delivers the two sales and the alarm falls silent.
    syncWait(state._trySync());
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }));
    EXPECT_EQ(state.session().unsyncedCount(), 0);
    EXPECT_EQ(state.unsentAlarm().level, Level::None);
}

}  // namespace

/*
 * Turns the time of the oldest unsent sale into an alarm level and a short text, by comparing its
 * age in whole minutes with two thresholds.
 */
#include "sale/unsent_alarm.h"

#include <QCoreApplication>
#include <cstdint>

UnsentAlarm UnsentAlarm::of(const std::optional<Timestamp>& oldestUnsent, const Timestamp& now,
                            const Thresholds& thresholds) {
    if (!oldestUnsent) {
        return {};
    }
    const std::chrono::minutes age{(now.microsSinceEpoch() - oldestUnsent->microsSinceEpoch()) /
                                   60'000'000};
    if (age < thresholds.amber) {
        return {};
    }
    const Level level = age >= thresholds.red ? Level::Red : Level::Amber;
    // Hours are floored, not rounded: 119 minutes reads "1 h", 14 h 59 min reads "14 h".
    const QString text =
        age < std::chrono::hours(1)
            ? QCoreApplication::translate("UnsentAlarm", "oldest unsent: %1 min").arg(age.count())
            : QCoreApplication::translate("UnsentAlarm", "oldest unsent: %1 h")
                  .arg(std::chrono::floor<std::chrono::hours>(age).count());
    return {level, text};
}

/*
 * Grades the age of the oldest unsent sale against two thresholds and words it for the cashier.
 */
#include "sale/unsent_alarm.h"

#include <cstdint>

UnsentAlarm UnsentAlarm::of(const std::optional<Timestamp>& oldestUnsent, const Timestamp& now,
                            const Thresholds& thresholds) {
    if (!oldestUnsent) {
        return {};
    }
    // Whole minutes, the fraction dropped: 59 minutes 59 seconds stays below an amber of 60.
    const std::chrono::minutes age{(now.microsSinceEpoch() - oldestUnsent->microsSinceEpoch()) /
                                   60'000'000};
    if (age < thresholds.amber) {
        return {};
    }
    const Level level = age >= thresholds.red ? Level::Red : Level::Amber;
    // 14 hours 50 minutes reads "14 h".
    const QString amount =
        age < std::chrono::hours(1)
            ? QString::number(age.count()) + QStringLiteral(" min")
            : QString::number(std::chrono::floor<std::chrono::hours>(age).count()) +
                  QStringLiteral(" h");
    return {level, QStringLiteral("oldest unsent: ") + amount};
}

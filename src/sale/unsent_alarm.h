#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "utils/timestamp.h"

// How long the oldest sale not yet at the back office has waited, once that is worth telling
// the cashier: amber past the first threshold, red past the second.
struct UnsentAlarm {
    enum class Level { None, Amber, Red };

    struct Thresholds {
        std::chrono::minutes amber{60};
        std::chrono::minutes red{12 * 60};
    };

    Level level = Level::None;
    // "oldest unsent: 14 h"; empty at Level::None.
    QString text;

    static UnsentAlarm of(const std::optional<Timestamp>& oldestUnsent, const Timestamp& now,
                          const Thresholds& thresholds);
};

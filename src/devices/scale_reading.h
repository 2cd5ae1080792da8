#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// One answer of a checkout scale, in whole grams whatever unit the scale weighs in.
struct ScaleReading {
    enum class Status {
        Stable,
        Moving,
        // Heavier than the scale can weigh.
        OverRange,
        // Below zero.
        UnderRange,
        // The scale answers but cannot weigh (a unit the till refuses, no zero found).
        Fault,
    };

    Status status = Status::Moving;
    // The weight shown (the net weight while a tare is set); none when the scale sent none.
    std::optional<std::int64_t> grams;
    // Net of a tare rather than the gross weight.
    bool net = false;
    // The tare, when the scale tells it.
    std::optional<std::int64_t> tareGrams;
    // Why the scale cannot weigh (Fault only).
    QString fault;

    bool operator==(const ScaleReading&) const = default;

    static ScaleReading stable(std::int64_t weight) {
        return {Status::Stable, weight, false, {}, {}};
    }
    static ScaleReading moving(std::optional<std::int64_t> weight) {
        return {Status::Moving, weight, false, {}, {}};
    }
    static ScaleReading refused(QString why) {
        return {Status::Fault, {}, false, {}, std::move(why)};
    }
};

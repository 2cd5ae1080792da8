#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"
#include "utils/timestamp.h"

// A cash shift of one till.
struct CashShift {
    QString id;
    QString tillId;
    double openingFloat = 0.0;
    Timestamp openedAt;
    std::optional<QString> staffName;

    // A shift without "opened_at" is taken as opened at readAt.
    static CashShift fromMap(const JsonMap& map, const Timestamp& readAt);
};

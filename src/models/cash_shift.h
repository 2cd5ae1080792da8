/*
 * Holds what is kept of a shift record; staffName stays unset, not empty, when the record has
 * none.
 */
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

    static CashShift fromMap(const JsonMap& map);
};

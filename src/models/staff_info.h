/*
 * Holds a staff member's identity, role and optional shift window, which fromMap fills from a JSON
 * map.
 */
#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// The logged-in staff member.
struct StaffInfo {
    QString id;
    QString fullName;
    QString role = QStringLiteral("cashier");
    bool shiftEnabled = false;
    std::optional<QString> shiftStartTime;
    std::optional<QString> shiftEndTime;

    static StaffInfo fromMap(const JsonMap& map);
};

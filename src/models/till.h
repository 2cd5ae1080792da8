#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "utils/json_map.h"

// A counter of the shop.
struct Till {
    QString id;
    QString name;
    std::int64_t tillNumber = 0;
    bool isActive = true;
    bool operatingEnabled = false;
    std::optional<QString> operatingStartTime;
    std::optional<QString> operatingEndTime;

    static Till fromMap(const JsonMap& map);
    // Lenient flag reading: "true" in any case, "1" and non-zero integers are true.
    static bool _parseBool(const JsonMap& value, bool defaultValue);
};

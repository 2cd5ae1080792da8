#pragma once

#include "utils/json_map.h"

#include <QString>

// The logged-in business.
struct BusinessInfo {
    QString id;
    QString businessName;
    QString businessAddress;
    QString phoneNumber;
    QString currency = QStringLiteral("NGN");

    static BusinessInfo fromMap(const JsonMap& map);
};

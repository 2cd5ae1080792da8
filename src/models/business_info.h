/*
 * Plain data filled by fromMap(), which leaves a missing field at the default declared here.
 */
#pragma once

#include <QString>

#include "utils/json_map.h"

// The logged-in business.
struct BusinessInfo {
    QString id;
    QString businessName;
    QString businessAddress;
    QString phoneNumber;
    QString currency = QStringLiteral("NGN");

    static BusinessInfo fromMap(const JsonMap& map);
};

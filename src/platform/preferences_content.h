#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "utils/json_map.h"

// What the bytes of a preferences file hold: a JSON object of texts and flags, or the reason
// they hold no preferences.
struct PreferencesContent {
    std::optional<JsonMap> values;
    // Set when values is not: "not valid JSON" or "not an object of texts and flags".
    QString unreadableReason;

    static PreferencesContent fromBytes(const QByteArray& bytes);
};

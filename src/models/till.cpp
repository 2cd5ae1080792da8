/*
 * Reads a till from a JSON map, passing its two flags through a parser that takes booleans,
 * integers and strings.
 */
#include "models/till.h"

#include "models/map_fields.h"

using namespace MapFields;

Till Till::fromMap(const JsonMap& map) {
    Till till;
    till.id = text(map, "id");
    till.name = text(map, "name");
    till.tillNumber = optionalInteger(map, "till_number").value_or(0);
    till.isActive = _parseBool(valueOrNull(map, "is_active"), true);
    till.operatingEnabled = _parseBool(valueOrNull(map, "operating_enabled"), false);
    till.operatingStartTime = optionalText(map, "operating_start_time");
    till.operatingEndTime = optionalText(map, "operating_end_time");
    return till;
}

bool Till::_parseBool(const JsonMap& value, bool defaultValue) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>() != 0;
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        // Other text, such as "yes", gives false and not the default.
        return text.toLower() == QLatin1String("true") || text == QLatin1String("1");
    }
    // Null, fractions, arrays and objects end here: true for is_active, false for
    // operating_enabled.
    return defaultValue;
}

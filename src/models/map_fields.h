#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "utils/json_map.h"
#include "utils/timestamp.h"

// Typed reads of record maps. A present, non-null value of the wrong type throws
// RecordTypeError; absent and null read as "not there".
namespace MapFields {

std::optional<QString> optionalText(const JsonMap& map, const char* key);
QString text(const JsonMap& map, const char* key, const QString& fallback = QString());
std::optional<std::int64_t> optionalInteger(const JsonMap& map, const char* key);
std::optional<bool> optionalFlag(const JsonMap& map, const char* key);
std::optional<Timestamp> optionalTimestamp(const JsonMap& map, const char* key);
// The value under key, or null when the key is absent.
const JsonMap& valueOrNull(const JsonMap& map, const char* key);

}  // namespace MapFields

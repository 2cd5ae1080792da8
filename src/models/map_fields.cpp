/*
 * Reads typed values out of JSON records and turns a wrong type into a RecordTypeError that names
 * the key. Each reader gets its value through valueOrNull(), directly or by way of optionalText(),
 * so the check that the record is an object sits in one place. An empty result therefore means
 * absent or null, not malformed.
 */
#include "models/map_fields.h"

#include "models/record_type_error.h"

namespace MapFields {

namespace {
// Reports the type found but not the value itself, as in "id" must be a string, got number.
[[noreturn]] void reject(const char* key, const char* expected, const JsonMap& value) {
    throw RecordTypeError(std::string("\"") + key + "\" must be " + expected + ", got " +
                          value.type_name());
}
}  // namespace

// The result refers into map or to the shared static null, so it must not be used after map is
// gone or changed.
const JsonMap& valueOrNull(const JsonMap& map, const char* key) {
    static const JsonMap null;
    if (!map.is_object()) {
        throw RecordTypeError(std::string("record must be a JSON object, got ") + map.type_name());
    }
    const auto found = map.find(key);
    return found == map.end() ? null : *found;
}

std::optional<QString> optionalText(const JsonMap& map, const char* key) {
    const JsonMap& value = valueOrNull(map, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        reject(key, "a string", value);
    }
    return QString::fromStdString(value.get<std::string>());
}

QString text(const JsonMap& map, const char* key, const QString& fallback) {
    // The fallback replaces only absent or null; an empty string in the record is kept.
    return optionalText(map, key).value_or(fallback);
}

std::optional<std::int64_t> optionalInteger(const JsonMap& map, const char* key) {
    const JsonMap& value = valueOrNull(map, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // Judged by the JSON type, not the value: 2 passes, while 2.0 is a float and is rejected.
    if (!value.is_number_integer()) {
        reject(key, "an integer", value);
    }
    return value.get<std::int64_t>();
}

std::optional<bool> optionalFlag(const JsonMap& map, const char* key) {
    const JsonMap& value = valueOrNull(map, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_boolean()) {
        reject(key, "a boolean", value);
    }
    return value.get<bool>();
}

std::optional<Timestamp> optionalTimestamp(const JsonMap& map, const char* key) {
    const std::optional<QString> value = optionalText(map, key);
    if (!value) {
        return std::nullopt;
    }
    std::optional<Timestamp> parsed = Timestamp::parseIso(*value);
    if (!parsed) {
        throw RecordTypeError(std::string("\"") + key +
                              "\" is not an ISO-8601 date-time: " + value->toStdString());
    }
    return parsed;
}

}  // namespace MapFields

#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// Lenient reads of a fuzz input's JSON fields: a value of another type reads as absent, so
// every input reaches the code under test with something.
namespace FuzzFields {

inline std::optional<QString> text(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

inline double number(const JsonMap& map, const char* key, double fallback = 0.0) {
    if (!map.is_object()) {
        return fallback;
    }
    const auto found = map.find(key);
    return found != map.end() && found->is_number() ? found->get<double>() : fallback;
}

inline const JsonMap& member(const JsonMap& map, const char* key) {
    static const JsonMap none;
    if (!map.is_object()) {
        return none;
    }
    const auto found = map.find(key);
    return found == map.end() ? none : *found;
}

}  // namespace FuzzFields

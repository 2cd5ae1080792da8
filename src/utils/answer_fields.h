#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// Lenient readers of back-office answers for the screens that only show what they get.
namespace AnswerFields {

// True when the answer is an object whose "success" is the JSON value true.
bool isSuccess(const JsonMap& answer);
// The value as text, numbers as their JSON text; nothing when the map is not an object or the
// key is absent or null.
std::optional<QString> textOf(const JsonMap& map, const char* key);
// An amount given as a number or as numeric text ("1500.00"); nothing when it is absent or
// reads as no finite number.
std::optional<double> amountOf(const JsonMap& map, const char* key);

}  // namespace AnswerFields

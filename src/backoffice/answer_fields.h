#pragma once

#include <QString>
#include <optional>

#include "utils/failure.h"
#include "utils/json_map.h"

// Reading the back office's answers: the one place that says what an accepted answer is, what a
// refusal says, and what the cashier reads when an answer cannot be understood.
namespace AnswerFields {

// For an answer that has not the form its endpoint promises.
const QString& invalidAnswerText();
inline Failure invalidAnswer() {
    return Failure(invalidAnswerText());
}

// True when the answer is an object whose "success" is the JSON value true.
bool isSuccess(const JsonMap& answer);
// The refusal the answer states: its "error" text, or the fallback when it gives none.
Failure refusal(const JsonMap& answer, const QString& fallback);
// Throws the answer's refusal unless it is accepted.
void requireSuccess(const JsonMap& answer, const QString& fallback);
// Lenient readers, for what is only shown.
// The value as text, numbers as their JSON text; nothing when the map is not an object or the
// key is absent or null.
std::optional<QString> textOf(const JsonMap& map, const char* key);
// An amount given as a number or as numeric text ("1500.00"); nothing when it is absent or
// reads as no finite number.
std::optional<double> amountOf(const JsonMap& map, const char* key);
// The value when it is a JSON string; nothing otherwise.
std::optional<QString> stringOf(const JsonMap& map, const char* key);
// The value when it is a JSON number; nothing otherwise.
std::optional<double> numberOf(const JsonMap& map, const char* key);

}  // namespace AnswerFields

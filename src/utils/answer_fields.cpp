/*
 * Reads single fields out of back-office JSON, checking the object, the key and the value's type
 * in turn.
 */
#include "utils/answer_fields.h"

#include <cmath>

#include "utils/number_text.h"

namespace AnswerFields {

bool isSuccess(const JsonMap& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto found = answer.find("success");
    // The comparison respects JSON types: the text "true" and the number 1 both give false.
    return found != answer.end() && *found == true;
}

std::optional<QString> textOf(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>());
    }
    // Strings are handled above because dump() would put them in quotes; here 12 gives "12" and
    // true gives "true".
    return QString::fromStdString(found->dump());
}

std::optional<double> amountOf(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto found = map.find(key);
    if (found == map.end()) {
        return std::nullopt;
    }
    if (found->is_number()) {
        return found->get<double>();
    }
    if (found->is_string()) {
        const std::optional<double> read =
            parseDecimal(QString::fromStdString(found->get<std::string>()));
        // Text that is no number, such as "abc", falls through to the nullopt below.
        if (read && std::isfinite(*read)) {
            return read;
        }
    }
    return std::nullopt;
}

}  // namespace AnswerFields

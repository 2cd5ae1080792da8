/*
 * Reads parsed back-office answers by key and turns refused ones into a Failure. Acceptance goes
 * through isSuccess, and requireSuccess throws what refusal builds from the same answer. The
 * readers report a wrong shape as an empty optional instead, so their caller decides what a gap
 * means.
 */
#include "backoffice/answer_fields.h"

#include <cmath>
#include <string>

#include "utils/number_text.h"

namespace AnswerFields {

// The macro only marks the text for translation; the returned string is the English source text.
const QString& invalidAnswerText() {
    static const QString kText = QStringLiteral(
        QT_TRANSLATE_NOOP("Failure", "Invalid response from server. Please contact support."));
    return kText;
}

bool isSuccess(const JsonMap& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto found = answer.find("success");
    // Compared as JSON values, so {"success": 1} and {"success": "true"} both count as refused.
    return found != answer.end() && *found == true;
}

Failure refusal(const JsonMap& answer, const QString& fallback) {
    if (answer.is_object()) {
        const auto found = answer.find("error");
        // An "error" that is empty or not a string would leave the cashier without a message, so
        // the fallback is used.
        if (found != answer.end() && found->is_string() && !found->get<std::string>().empty()) {
            return Failure(QString::fromStdString(found->get<std::string>()));
        }
    }
    return Failure(fallback);
}

void requireSuccess(const JsonMap& answer, const QString& fallback) {
    if (!isSuccess(answer)) {
        throw refusal(answer, fallback);
    }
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
    // 12.5 becomes "12.5", true becomes "true", and an object or array its compact JSON.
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
        // Infinity or NaN would spread through later sums, so it counts as no amount.
        if (read && std::isfinite(*read)) {
            return read;
        }
    }
    return std::nullopt;
}

std::optional<QString> stringOf(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

std::optional<double> numberOf(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

}  // namespace AnswerFields

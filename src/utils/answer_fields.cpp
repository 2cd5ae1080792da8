#include "utils/answer_fields.h"

namespace AnswerFields {

bool isSuccess(const JsonMap& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto found = answer.find("success");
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
    return QString::fromStdString(found->dump());
}

double numberOf(const JsonMap& map, const char* key) {
    if (!map.is_object()) {
        return 0.0;
    }
    const auto found = map.find(key);
    return found != map.end() && found->is_number() ? found->get<double>() : 0.0;
}

}  // namespace AnswerFields

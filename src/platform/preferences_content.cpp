/*
 * Turns bytes into preferences in two steps, syntax first and then the type of each value, and
 * reports a failure as a reason instead of throwing.
 */
#include "platform/preferences_content.h"

#include <utility>

namespace {

bool holdsOnlyTextsAndFlags(const JsonMap& values) {
    if (!values.is_object()) {
        return false;
    }
    // One number, null or nested value rejects the whole object; an empty object passes.
    for (const auto& item : values.items()) {
        if (!item.value().is_string() && !item.value().is_boolean()) {
            return false;
        }
    }
    return true;
}

}  // namespace

PreferencesContent PreferencesContent::fromBytes(const QByteArray& bytes) {
    JsonMap values =
        JsonMap::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (values.is_discarded()) {
        return {std::nullopt, QStringLiteral("not valid JSON")};
    }
    if (!holdsOnlyTextsAndFlags(values)) {
        return {std::nullopt, QStringLiteral("not an object of texts and flags")};
    }
    return {std::move(values), QString()};
}

/*
 * Reads the pole display's entry of the config file into a setting. The serial line's part is left
 * to SerialLineSetting, while the display's size and welcome text are read here. A missing key
 * keeps the struct's default, and a wrong value is refused with the file and entry named.
 */
#include "platform/pole_display_setting.h"

#include <string>

namespace {

constexpr const char* kEntry = "poleDisplay";

int countOf(const JsonMap& value, const char* key, int least, int most, int fallback,
            const QString& path) {
    const auto found = value.find(key);
    if (found == value.end()) {
        return fallback;
    }
    // Both bounds are allowed values. The range is compared in 64 bits before the value is
    // narrowed to int, so 4294967316 is refused instead of wrapping to 20. A fraction or a quoted
    // number fails the integer test.
    if (!found->is_number_integer() || found->get<qint64>() < least ||
        found->get<qint64>() > most) {
        SerialLineSetting::refuse(
            path, kEntry,
            QStringLiteral("\"") + key + QStringLiteral("\" must be a whole number from ") +
                QString::number(least) + QStringLiteral(" to ") + QString::number(most));
    }
    return found->get<int>();
}

}  // namespace

PoleDisplaySetting PoleDisplaySetting::parse(const JsonMap& value, const QString& path) {
    PoleDisplaySetting setting;
    setting.line = SerialLineSetting::parse(value, kEntry, path, QStringLiteral("8N1"),
                                            {"columns", "lines", "welcome"});
    setting.columns = countOf(value, "columns", 8, 40, setting.columns, path);
    setting.lines = countOf(value, "lines", 2, 4, setting.lines, path);
    // An empty text still counts as set, unlike a missing key; null is refused because it is not a
    // string.
    if (const auto welcome = value.find("welcome"); welcome != value.end()) {
        if (!welcome->is_string()) {
            SerialLineSetting::refuse(path, kEntry, QStringLiteral("\"welcome\" must be a string"));
        }
        setting.welcome = QString::fromStdString(welcome->get<std::string>());
    }
    return setting;
}

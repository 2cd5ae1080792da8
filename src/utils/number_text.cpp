#include "utils/number_text.h"

#include <charconv>
#include <cmath>

#include "utils/json_map.h"

QString formatMoney(const QString& symbol, double amount) {
    return symbol + QString::number(amount, 'f', 2);
}

QString shortestDoubleText(double value) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    return QString::fromStdString(JsonMap(value).dump());
}

std::optional<double> parseDecimal(const QString& text) {
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (*first == '+') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

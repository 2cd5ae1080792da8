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
    // One optional sign: from_chars takes "-" itself but not "+", so "+-5" must not slip by.
    if (*first == '+' && last - first > 1 && first[1] != '-') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also reads "nan" and "inf"; an amount is a finite number or none.
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

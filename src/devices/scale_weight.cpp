/*
 * Parses weight texts into whole grams with integers alone, so no binary fraction creeps in.
 * toGrams() takes the sign, gathers the digits into one mantissa while counting decimals, then
 * scales by the unit and puts the sign back; unitNamed() maps a unit's name to the enum toGrams()
 * expects.
 */
#include "devices/scale_weight.h"

#include <QByteArray>

namespace ScaleWeight {

namespace {

// Keeps the products in 64 bits: 999,999,999 times the pound factor 45,359,237 is about 4.5e16,
// far below the limit of about 9.2e18.
constexpr int kMostDigits = 9;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::int64_t powerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// numerator / denominator rounded half away from zero; both positive.
std::int64_t rounded(std::int64_t numerator, std::int64_t denominator) {
    return (numerator + denominator / 2) / denominator;
}

}  // namespace

std::optional<std::int64_t> toGrams(QByteArrayView text, ScaleSetting::Unit unit) {
    const QByteArray trimmed = text.toByteArray().trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) {
        negative = trimmed[at] == '-';
        ++at;
        // Some scales pad between the sign and the digits ("- 0.120").
        while (at < trimmed.size() && trimmed[at] == ' ') {
            ++at;
        }
    }
    std::int64_t mantissa = 0;
    bool anyDigit = false;
    // Significant digits: leading zeros of the whole part do not count.
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; at < trimmed.size(); ++at) {
        const char c = trimmed[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c == '0' && !point && mantissa == 0) {
            // Makes a bare "0" a valid weight. Zeros after the point go to the next branch, since
            // they count as decimals: "-0.050" gives mantissa 50 with 3 decimals, so -50 g in
            // kilograms.
            anyDigit = true;
        } else if (isDigit(c) && digits < kMostDigits) {
            anyDigit = true;
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // Grams = mantissa / 10^decimals * grams per unit, in integers: the pound in 1e-5 g.
    std::int64_t grams = 0;
    switch (unit) {
        case ScaleSetting::Unit::Kilogram:
            // 1.2345 kg is mantissa 12345 with 4 decimals: divided by 10 and rounded, 1235 g.
            grams = decimals <= 3 ? mantissa * powerOfTen(3 - decimals)
                                  : rounded(mantissa, powerOfTen(decimals - 3));
            break;
        case ScaleSetting::Unit::Gram:
            grams = rounded(mantissa, powerOfTen(decimals));
            break;
        case ScaleSetting::Unit::Pound:
            // 1.00 lb: 100 * 45,359,237 / 10^7 is 453.59, rounded to 454 g.
            grams = rounded(mantissa * 45'359'237, powerOfTen(decimals + 5));
            break;
    }
    // The sign comes last because rounded() needs positive values; -0.5 g thus becomes -1 g.
    return negative ? -grams : grams;
}

std::optional<ScaleSetting::Unit> unitNamed(QByteArrayView name) {
    const QByteArray unit = name.toByteArray().trimmed().toLower();
    if (unit == "kg") {
        return ScaleSetting::Unit::Kilogram;
    }
    if (unit == "g") {
        return ScaleSetting::Unit::Gram;
    }
    if (unit == "lb") {
        return ScaleSetting::Unit::Pound;
    }
    return std::nullopt;
}

}  // namespace ScaleWeight

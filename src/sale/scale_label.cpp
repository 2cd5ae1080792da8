/*
 * Splits a scanned 13-digit code by the first rule whose prefix fits, and prices the cart line
 * from the value in it. read() fills the label, which lineProduct() then applies to the product
 * found; weights go through weighedAmount() in integer arithmetic.
 */
#include "sale/scale_label.h"

#include <algorithm>
#include <cmath>

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit(). An empty text passes, so read() checks the
// length first.
bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Wide enough for any label's digits times any price in minor units a double can carry.
__extension__ using WideAmount = __int128;

// The price in minor units; a price beyond any till's (or not a number) is held at the bound.
std::int64_t minorUnitsOf(double unitPrice) {
    // Well inside the range of a 64-bit integer, so llround() cannot overflow.
    constexpr double kBound = 1e17;
    if (!std::isfinite(unitPrice)) {
        // NaN and the infinities count as a price of 0.
        return 0;
    }
    return std::llround(std::clamp(unitPrice * 100.0, -kBound, kBound));
}

}  // namespace

int ScaleLabel::checkDigit(const QString& twelveDigits) {
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i) {
        const int digit = twelveDigits[i].digitValue();
        // Weights run 1, 3, 1, 3 from the left: 200000100532 gives 6 + 3 * 7 = 27, so the digit is
        // 3. The outer remainder turns a 10 into 0.
        sum += i % 2 == 0 ? digit : 3 * digit;
    }
    return (10 - sum % 10) % 10;
}

ScaleLabel ScaleLabel::read(const QString& code, const std::vector<ScaleLabelRule>& rules) {
    ScaleLabel label;
    if (code.size() != 13 || !allDigits(code)) {
        return label;
    }
    for (const ScaleLabelRule& rule : rules) {
        if (!code.startsWith(rule.prefix)) {
            continue;
        }
        label.rule = rule;
        // The first matching prefix decides: after a wrong check digit no later rule is tried.
        if (checkDigit(code.left(12)) != code[12].digitValue()) {
            label.reading = Reading::BadCheckDigit;
            return label;
        }
        const qsizetype valueStart = rule.prefix.size() + rule.itemDigits;
        // With prefix 20, five item and five value digits, and 3 decimals, 2000001005323 is stored
        // as 2000001000007 and its value is 532, or 0.532.
        QString stored = code.left(valueStart) + QString(rule.valueDigits, QLatin1Char('0'));
        stored += QString::number(checkDigit(stored));
        label.storedBarcode = stored;
        label.valueDigits = code.mid(valueStart, rule.valueDigits).toLongLong();
        label.value = static_cast<double>(label.valueDigits) / std::pow(10.0, rule.decimals);
        label.reading = Reading::Label;
        return label;
    }
    return label;
}

Product ScaleLabel::lineProduct(const Product& product) const {
    Product line = product;
    if (rule.value == ScaleLabelRule::Value::Price) {
        line.sellingPrice = value;
        return line;
    }
    line.sellingPrice = weighedAmount(valueDigits, rule.decimals, product.sellingPrice);
    line.name = product.name + QLatin1Char(' ') + QString::number(value, 'f', rule.decimals) +
                QStringLiteral(" kg");
    return line;
}

double ScaleLabel::weighedAmount(std::int64_t valueDigits, int decimals, double unitPrice) {
    WideAmount divisor = 1;
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    const WideAmount scaled = static_cast<WideAmount>(valueDigits) * minorUnitsOf(unitPrice);
    // The division truncates toward zero: adding half the divisor first rounds a half away
    // from zero.
    const WideAmount half = scaled >= 0 ? divisor / 2 : -(divisor / 2);
    // For 750 at 12.34 with 3 decimals: 750 * 1234 = 925500, plus 500 is 926000, divided by 1000
    // is 926, so 9.26.
    return static_cast<double>((scaled + half) / divisor) / 100.0;
}

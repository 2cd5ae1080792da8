/*
 * Splits a 13-digit scan into a stored barcode and a printed value, then prices one cart line from
 * them. read() takes the first rule whose prefix matches; lineProduct() relies on the rule and
 * value it left, so call it only after Reading::Label.
 */
#include "sale/scale_label.h"

#include <cmath>

namespace {

bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

double roundedToCents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

}  // namespace

// Digits weigh 1 and 3 in turn. The outer modulo turns a 10 into 0 when the sum ends in 0.
int ScaleLabel::checkDigit(const QString& twelveDigits) {
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i) {
        const int digit = twelveDigits[i].digitValue();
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
        // A wrong digit ends the search: later rules are not tried.
        if (checkDigit(code.left(12)) != code[12].digitValue()) {
            label.reading = Reading::BadCheckDigit;
            return label;
        }
        // Prefix 21, five item digits, five value digits and three decimals turn 21 12345 01250
        // into barcode 2112345000008 and value 1.25.
        const qsizetype valueStart = rule.prefix.size() + rule.itemDigits;
        QString stored = code.left(valueStart) + QString(rule.valueDigits, QLatin1Char('0'));
        stored += QString::number(checkDigit(stored));
        label.storedBarcode = stored;
        label.value =
            code.mid(valueStart, rule.valueDigits).toDouble() / std::pow(10.0, rule.decimals);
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
    // 1.25 kg at 3.99 is 4.9875, charged as 4.99.
    line.sellingPrice = roundedToCents(value * product.sellingPrice);
    line.name = product.name + QLatin1Char(' ') + QString::number(value, 'f', rule.decimals) +
                QStringLiteral(" kg");
    return line;
}

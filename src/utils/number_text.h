#pragma once

#include <QString>
#include <optional>

// Money as shown on screen: the symbol directly followed by two decimals, no grouping,
// a minus sign after the symbol for negatives (₦1500.00, ₦-500.00).
QString formatMoney(const QString& symbol, double amount);

// The shortest text that reads back as the same double, always with a fraction part
// (7.5, 10.0, 1500.0), as JSON text writes doubles.
QString shortestDoubleText(double value);

// The one reader of typed and stored amounts: a finite decimal number, white space around it
// allowed; nullopt for anything else ("nan", "inf", "+-5", an overflow such as 1e400).
std::optional<double> parseDecimal(const QString& text);

/*
 * Splits a typed quantity from the code after it with one regular expression; "0*5" and "10000*5"
 * do not match and stay whole, with quantity 1.
 */
#include "sale/quantity_prefix.h"

#include <QRegularExpression>

QuantityPrefix QuantityPrefix::of(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,3})\\*(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return {1, text, false};
    }
    return {match.captured(1).toLongLong(), match.captured(2).trimmed(), true};
}

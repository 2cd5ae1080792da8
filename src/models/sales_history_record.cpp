#include "models/sales_history_record.h"

#include <QCoreApplication>
#include <QDateTime>

#include "utils/number_text.h"
#include "utils/payment_method_text.h"

QString SalesHistoryRecord::dateLine() const {
    bool whole = false;
    const int count = itemCount.toInt(&whole);
    // Counted in the language's plural forms when the back office sent a plain whole number.
    if (whole && QString::number(count) == itemCount) {
        return QCoreApplication::translate("SalesHistoryScreen", "%1 · %n items", nullptr, count)
            .arg(formatDate(saleDate));
    }
    return QCoreApplication::translate("SalesHistoryScreen", "%1 · %2 items")
        .arg(formatDate(saleDate), itemCount);
}

QStringList SalesHistoryRecord::staffNames() const {
    QStringList names;
    for (const QString& name : {cashierName, tillName}) {
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

QString SalesHistoryRecord::staffLine() const {
    return staffNames().join(QStringLiteral(" · "));
}

QString SalesHistoryRecord::paymentTag() const {
    return paymentMethodText(paymentMethod).toUpper();
}

QString SalesHistoryRecord::formatDate(const QString& text) {
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid()) {
        return text;
    }
    // A time given in UTC ("Z") or with an offset is shown on the till's own clock.
    return time.toLocalTime().toString(QStringLiteral("d/M HH:mm"));
}

QString SalesHistoryRecord::moneyText(const QString& symbol, const std::optional<double>& amount) {
    return amount ? formatMoney(symbol, *amount) : QStringLiteral("\u2014");
}

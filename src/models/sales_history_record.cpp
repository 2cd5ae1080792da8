#include "models/sales_history_record.h"

#include <QDateTime>

#include "utils/number_text.h"

QString SalesHistoryRecord::dateLine() const {
    return formatDate(saleDate) + QStringLiteral(" · ") + itemCount + QStringLiteral(" items");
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
    return paymentMethod.toUpper();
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

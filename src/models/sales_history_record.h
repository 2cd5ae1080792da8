#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// One sale of the back office's history list, every key read with its fallback, and the texts
// its card shows. Numbers sent where text is expected show as their JSON text.
struct SalesHistoryRecord {
    std::optional<QString> id;
    QString receiptNumber = QStringLiteral("N/A");
    QString saleDate;
    QString itemCount = QStringLiteral("0");
    QString cashierName;
    QString tillName;
    QString paymentMethod = QStringLiteral("cash");
    // Nothing when the back office sent no readable amount.
    std::optional<double> total;

    // The date, " · ", the item count and " items" (1/5 09:05 · 3 items), in the installed
    // language.
    QString dateLine() const;
    // The cashier and the till name that are not empty, cashier first.
    QStringList staffNames() const;
    // Those names joined by " · "; empty when both are.
    QString staffLine() const;
    // The payment method in upper case, in the installed language when it is a known one.
    QString paymentTag() const;

    // Day/month and 24-hour time on the till's clock (2024-05-01T09:05:00 gives 1/5 09:05);
    // text that is not an ISO-8601 date and time comes back unchanged.
    static QString formatDate(const QString& text);
    // The amount with the currency symbol, or a dash when there is none: an unreadable total
    // never shows as a sale of nothing.
    static QString moneyText(const QString& symbol, const std::optional<double>& amount);

    bool operator==(const SalesHistoryRecord&) const = default;
};

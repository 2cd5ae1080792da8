#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// One sale of the back office's history list, as the history shows it: every key read with
// its fallback. Numbers sent where text is expected show as their JSON text.
struct SalesHistoryRecord {
    std::optional<QString> id;
    QString receiptNumber;
    QString saleDate;
    QString itemCount;
    QString cashierName;
    QString tillName;
    QString paymentMethod;
    // Nothing when the back office sent no readable amount.
    std::optional<double> total;

    static SalesHistoryRecord fromMap(const JsonMap& map);
    // The amount with the currency symbol, or a dash when there is none: an unreadable total
    // never shows as a sale of nothing.
    static QString moneyText(const QString& symbol, const std::optional<double>& amount);
};

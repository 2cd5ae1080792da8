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
    double total = 0.0;

    static SalesHistoryRecord fromMap(const JsonMap& map);
};

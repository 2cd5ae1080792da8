#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "utils/json_map.h"

// A sale as recorded online or queued offline, shown in the receipt dialog and printed.
// Built from the payment's one snapshot, so the dialog and the receipt say what was recorded.
struct CompletedSale {
    QString receiptNumber;
    std::vector<JsonMap> items;
    std::optional<QString> voucherCode;
    double amountPaid = 0.0;
    double changeDue = 0.0;
    double discount = 0.0;
    double subtotal = 0.0;
    double total = 0.0;
    double vatAmount = 0.0;
    double vatRate = 0.0;
    bool isOffline = false;
    // The method the sale was paid with, for the printed receipt.
    QString paymentMethod;
};

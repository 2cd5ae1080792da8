#pragma once

#include <QString>
#include <optional>

// The back office's figures for a sale it has recorded. A figure it did not send, or sent as
// something else than its kind, is absent: the terminal's own stands in for it.
struct CheckoutAnswer {
    std::optional<QString> receiptNumber;
    std::optional<double> total;
    std::optional<double> subtotal;
    std::optional<double> discount;
    std::optional<double> changeDue;
    std::optional<double> vatRate;
    std::optional<double> vatAmount;

    bool operator==(const CheckoutAnswer&) const = default;
};

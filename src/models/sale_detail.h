#pragma once

#include <QString>
#include <optional>
#include <vector>

// One sold line of a recorded sale, as the back office lists it.
struct SaleDetailLine {
    QString productName;
    // As the back office wrote it: 2 stays 2, 2.5 stays 2.5; empty when it sent none.
    QString quantity;
    // Nothing when the back office sent no readable amount.
    std::optional<double> totalPrice;

    bool operator==(const SaleDetailLine&) const = default;
};

// The lines of one recorded sale, with its receipt number and total.
struct SaleDetail {
    // Empty when the back office sent none.
    QString receiptNumber;
    std::optional<double> total;
    std::vector<SaleDetailLine> items;

    bool operator==(const SaleDetail&) const = default;
};

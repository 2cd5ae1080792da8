#pragma once

#include <QString>
#include <optional>

// The back office's reconciliation of a closed shift, each figure as the plain text of the
// value it sent (15000 stays 15000, 15000.5 stays 15000.5); absent when it sent none or null.
struct Reconciliation {
    std::optional<QString> expectedCash;
    std::optional<QString> closingCount;
    std::optional<QString> discrepancy;
    std::optional<QString> totalSales;
    std::optional<QString> transactionCount;

    bool operator==(const Reconciliation&) const = default;
};

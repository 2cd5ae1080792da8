#pragma once

#include <QString>
#include <optional>

#include "models/approval_rules.h"
#include "models/approver.h"
#include "utils/timestamp.h"

// One row of the audit trail: a correction or a cash action, who did it and who allowed it.
struct AuditEntry {
    ApprovalAction action = ApprovalAction::lineDiscount;
    Timestamp at;
    QString cashierId;
    QString cashierName;
    // Absent: none was needed.
    std::optional<Approver> approver;
    std::optional<QString> shiftId;
    std::optional<QString> tillId;
    // The cart line it changed; absent for an action on no line.
    std::optional<QString> productId;
    std::optional<QString> productName;
    // What changed, before and after: the line's total for a discount, the unit price for an
    // override, the quantity for a removed or lowered line, the subtotal for a cleared cart, the
    // amount for a paid out or a return; absent where nothing is counted.
    std::optional<double> before;
    std::optional<double> after;
    // Given by the cashier; absent when none was asked or given.
    std::optional<QString> reason;
};

#pragma once

#include <map>
#include <vector>

#include "models/audit_entry.h"

// What a shift report says of the audit rows: how many of each kind, and every discount and
// price override in full.
struct AuditSummary {
    std::map<ApprovalAction, int> counts;
    // Of them, how many an approver allowed.
    std::map<ApprovalAction, int> approved;
    std::vector<AuditEntry> discountsAndOverrides;

    static AuditSummary of(const std::vector<AuditEntry>& rows);
};

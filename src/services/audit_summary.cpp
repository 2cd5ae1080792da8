/*
 * Tallies audit rows by action in one pass, counting a row as approved when it names an approver
 * and copying line discounts and price overrides in the order given.
 */
#include "services/audit_summary.h"

AuditSummary AuditSummary::of(const std::vector<AuditEntry>& rows) {
    AuditSummary summary;
    for (const AuditEntry& row : rows) {
        // operator[] starts a new count at 0; an action without rows gets no entry.
        ++summary.counts[row.action];
        if (row.approver) {
            ++summary.approved[row.action];
        }
        if (row.action == ApprovalAction::lineDiscount ||
            row.action == ApprovalAction::priceOverride) {
            summary.discountsAndOverrides.push_back(row);
        }
    }
    return summary;
}

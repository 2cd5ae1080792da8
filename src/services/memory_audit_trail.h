#pragma once

#include <vector>

#include "services/audit_trail.h"

// The audit trail of this run of the terminal: every row kept in memory for the Audit screen
// and written to the console ("[AUDIT] "), where the shop's log keeps it.
class MemoryAuditTrail : public AuditTrail {
public:
    QCoro::Task<> record(AuditEntry entry) override;
    QCoro::Task<std::vector<AuditEntry>> shiftRows(QString shiftId) override;

    // The console line of a row.
    static QString consoleLine(const AuditEntry& entry);

private:
    std::vector<AuditEntry> m_rows;
};

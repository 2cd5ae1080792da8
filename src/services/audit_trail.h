#pragma once

#include <QCoroTask>
#include <QString>
#include <vector>

#include "models/audit_entry.h"

// Where the corrections and cash actions of the till are written down, one row each, and read
// back for the shift: the one seam every action that the approval rules name goes through.
class AuditTrail {
public:
    virtual ~AuditTrail() = default;

    // Throws Failure when the row could not be kept.
    virtual QCoro::Task<> record(AuditEntry entry) = 0;
    // The rows of the shift, oldest first.
    virtual QCoro::Task<std::vector<AuditEntry>> shiftRows(QString shiftId) = 0;
};

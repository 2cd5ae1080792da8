#pragma once

#include <vector>

#include "services/audit_trail.h"
#include "utils/failure.h"

// An audit trail that keeps every row it is given, or, once told, refuses to keep them.
class RecordingAuditTrail : public AuditTrail {
public:
    void failWrites(bool fail) { m_fail = fail; }

    QCoro::Task<> record(AuditEntry entry) override {
        if (m_fail) {
            throw Failure(QStringLiteral("database or disk is full"));
        }
        m_rows.push_back(std::move(entry));
        co_return;
    }

    QCoro::Task<std::vector<AuditEntry>> shiftRows(QString shiftId) override {
        std::vector<AuditEntry> rows;
        for (const AuditEntry& row : m_rows) {
            if (row.shiftId == shiftId) {
                rows.push_back(row);
            }
        }
        co_return rows;
    }

    const std::vector<AuditEntry>& rows() const { return m_rows; }

private:
    bool m_fail = false;
    std::vector<AuditEntry> m_rows;
};

/*
 * Rows gather in one list in the order they are recorded, and a scan of that list picks out a
 * shift's rows, so they come out in that same order. Nothing is removed here: the list grows with
 * each recorded row.
 */
#include "services/memory_audit_trail.h"

#include <utility>

#include "utils/log_categories.h"

QCoro::Task<> MemoryAuditTrail::record(AuditEntry entry) {
    // The console line is built before the move below, which may leave the entry's texts empty.
    qCInfo(auditLog).noquote() << consoleLine(entry);
    m_rows.push_back(std::move(entry));
    co_return;
}

QCoro::Task<std::vector<AuditEntry>> MemoryAuditTrail::shiftRows(QString shiftId) {
    std::vector<AuditEntry> rows;
    for (const AuditEntry& row : m_rows) {
        if (row.shiftId == shiftId) {
            rows.push_back(row);
        }
    }
    co_return rows;
}

QString MemoryAuditTrail::consoleLine(const AuditEntry& entry) {
    QString line = ApprovalRules::key(entry.action) + QStringLiteral(" by ") + entry.cashierName +
                   QStringLiteral(", ") +
                   (entry.approver ? QStringLiteral("approved by ") + entry.approver->fullName
                                   : QStringLiteral("none needed"));
    if (entry.productName) {
        line += QStringLiteral(": ") + *entry.productName;
    }
    // A change is shown only when both figures are there, with two decimals: 12.5 and 10 give
    // "12.50 -> 10.00".
    if (entry.before && entry.after) {
        line += QStringLiteral(" ") + QString::number(*entry.before, 'f', 2) +
                QStringLiteral(" -> ") + QString::number(*entry.after, 'f', 2);
    }
    if (entry.reason) {
        line += QStringLiteral(" (") + *entry.reason + QLatin1Char(')');
    }
    return line + QStringLiteral(" at ") + entry.at.toIsoText() + QStringLiteral(" on till ") +
           entry.tillId.value_or(QStringLiteral("(none)"));
}

#pragma once

#include <QString>

#include "services/audit_trail.h"

class AuthService;
class JournalService;

// The audit trail in the electronic journal: every row is a journal entry of its own (kept and
// pruned with the rest) and a console line ("[AUDIT] "), where the shop's log keeps it too.
class JournalAuditTrail : public AuditTrail {
public:
    // auth: whose business the rows are of.
    JournalAuditTrail(JournalService& journal, const AuthService& auth);

    QCoro::Task<> record(AuditEntry entry) override;
    QCoro::Task<std::vector<AuditEntry>> shiftRows(QString shiftId) override;

    // The console line of a row.
    static QString consoleLine(const AuditEntry& entry);

private:
    QString businessId() const;

    JournalService& m_journal;
    const AuthService& m_auth;
};

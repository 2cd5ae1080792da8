/*
 * Writes each audit entry twice, first to the log and then to the journal, and reads a shift's
 * entries back from the journal. Both directions are tied to the business that is current when the
 * call runs, so neither works until one is loaded.
 */
#include "services/journal_audit_trail.h"

#include <QCoreApplication>
#include <optional>
#include <utility>

#include "models/approval_rules.h"
#include "models/business_info.h"
#include "services/auth_service.h"
#include "services/journal_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

JournalAuditTrail::JournalAuditTrail(JournalService& journal, const AuthService& auth)
    : m_journal(journal), m_auth(auth) {}

QCoro::Task<> JournalAuditTrail::record(AuditEntry entry) {
    // Logged first, while the entry is still whole: the next line moves it away. The console line
    // is therefore there even when the journal write fails.
    qCInfo(auditLog).noquote() << consoleLine(entry);
    co_await m_journal.recordAudit(businessId(), std::move(entry));
}

QCoro::Task<std::vector<AuditEntry>> JournalAuditTrail::shiftRows(QString shiftId) {
    co_return co_await m_journal.shiftAudit(businessId(), std::move(shiftId));
}

QString JournalAuditTrail::businessId() const {
    const std::optional<BusinessInfo> business = m_auth.getCurrentBusiness();
    if (!business) {
        // Thrown inside the coroutines, so it reaches whoever awaits them, before the journal is
        // touched. The macro only marks the text for translation; the exception carries the
        // English.
        throw Failure(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "No business loaded")));
    }
    return business->id;
}

QString JournalAuditTrail::consoleLine(const AuditEntry& entry) {
    QString line = ApprovalRules::key(entry.action) + QStringLiteral(" by ") + entry.cashierName +
                   QStringLiteral(", ") +
                   (entry.approver ? QStringLiteral("approved by ") + entry.approver->fullName
                                   : QStringLiteral("none needed"));
    if (entry.productName) {
        line += QStringLiteral(": ") + *entry.productName;
    }
    // A change needs both ends: 10 and 7.5 add " 10.00 -> 7.50", while an entry with just one of
    // them shows neither.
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

#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "models/audit_entry.h"
#include "models/refund.h"
#include "models/returnable_sale.h"

class ApiService;
class ApprovalPrompt;
class ApprovalService;
class AuditTrail;
class BackOfficeStatus;
class DatabaseService;
class JournalService;
class RefundClient;
struct Config;

// Who makes a return, and where.
struct ReturnTill {
    QString businessId;
    QString tillId;
    QString tillName;
    QString shiftId;
    QString staffId;
    QString staffName;
};

// What the cashier chose to take back of a found sale.
struct ReturnRequest {
    ReturnTill till;
    ReturnableSale sale;
    // Units per product id, in the sale's order; a product left out comes back not at all.
    std::vector<std::pair<QString, std::int64_t>> units;
    QString method;
    QString reason;
    // Made once per return by the caller and kept across its tries, so that the back office
    // records it once; a fresh one when empty.
    QString refundKey;
    // How amounts read in the approval asked for.
    QString currencySymbol;
};

// A refund as recorded, and why its journal entry or audit row was not written, for the
// cashier's notice: the refund stands either way.
struct RecordedRefund {
    Refund refund;
    std::optional<QString> journalProblem;
    std::optional<QString> auditProblem;
};

// Returns at the till: finding the sale, what may still come back of it and what each unit
// pays back, and recording the refund at the back office within the checkout budget, or
// queuing it under its key when the back office cannot be reached. A refusal by the back
// office, and a back office without returns, record and pay nothing. Built once for the
// process.
class ReturnService {
public:
    ReturnService(ApiService& api, DatabaseService& database, BackOfficeStatus& backOffice,
                  ApprovalService& approvals, AuditTrail& audit, JournalService& journal,
                  const Config& config);
    ~ReturnService();
    ReturnService(const ReturnService&) = delete;
    ReturnService& operator=(const ReturnService&) = delete;

    static QString newRefundKey();

    // This till's own queued sale under the number, else the business's recorded one, with
    // what came back of it so far (this till's refunds not yet sent included). Fails with "Sale
    // ... not found" when neither knows it, and with the back office's failure when only it
    // could say.
    QCoro::Task<ReturnableSale> findSale(QString businessId, QString tillId, QString receiptNumber);
    // The refund as recorded, its number the back office's or, queued, the terminal's own,
    // after the approval the rules ask for, through the prompt; none when the cashier cancelled
    // the approval. Fails, recording nothing, for a choice beyond what may come back, a refusal
    // of the approval or by the back office, and a back office without returns.
    QCoro::Task<std::optional<RecordedRefund>> refund(ReturnRequest request,
                                                      ApprovalPrompt& prompt);

private:
    static Refund _refundOf(const ReturnRequest& request);
    QCoro::Task<Refund> _queue(Refund refund);
    QCoro::Task<Refund> _recordOrQueue(Refund refund, bool mustQueue);
    // The entries of a refund already recorded; never fail.
    QCoro::Task<std::optional<QString>> _journal(Refund refund);
    QCoro::Task<std::optional<QString>> _audit(AuditEntry entry);

    std::unique_ptr<RefundClient> m_client;
    DatabaseService& m_database;
    BackOfficeStatus& m_backOffice;
    ApprovalService& m_approvals;
    AuditTrail& m_audit;
    JournalService& m_journal;
    std::chrono::milliseconds m_budget;
};

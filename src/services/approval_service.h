#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "models/approval_rules.h"
#include "models/approver.h"
#include "services/approval_prompt.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

class ApproverRecords;
class AuthService;
class BackOfficeStatus;
class StaffClient;

// The end of one approval gate.
struct ApprovalOutcome {
    enum class Kind {
        // The staff member's role may do it without asking.
        noneNeeded,
        approved,
        // Not for this staff member, whoever approves; refusal says why.
        refused,
        // The cashier gave up asking.
        cancelled,
    };

    Kind kind = Kind::noneNeeded;
    // Who approved, for Kind::approved.
    std::optional<Approver> approver;
    QString refusal;

    // The action may go ahead.
    bool granted() const { return kind == Kind::noneNeeded || kind == Kind::approved; }
};

// The shop's approval rules at the till. Before an action the rules name, approve() asks for
// an approver when the logged-in staff member's role needs one: the approver's name and
// password are checked with the back office's staff login for the session's business, never
// touching the session; while the back office cannot be asked, against this till's record of
// the approver. An approval covers that one action. After a few wrong passwords each further
// try waits longer. Built once, in the composition root.
class ApprovalService {
public:
    ApprovalService(ApprovalRules rules, AuthService& auth, StaffClient& staffClient,
                    BackOfficeStatus& backOffice, ApproverRecords& records,
                    std::chrono::milliseconds loginBudget);
    ApprovalService(const ApprovalService&) = delete;
    ApprovalService& operator=(const ApprovalService&) = delete;

    const ApprovalRules& rules() const { return m_rules; }
    // What the rules say to the logged-in staff member; refused while nobody is logged in.
    ApprovalRules::Decision decide(ApprovalAction action) const;
    // The logged-in staff member approves some action: a manager, who may read the audit trail.
    bool isApprover() const;

    // The gate: none needed, refused, or the prompt asks until an approver is accepted or the
    // cashier cancels.
    QCoro::Task<ApprovalOutcome> approve(ApprovalRequest request, ApprovalPrompt& prompt);
    // One try of an approver's name and password for the action. Throws Failure with the
    // message for the cashier: refused by the back office or by the record, not an approver of
    // this action, the cashier's own name, or slowed down after wrong passwords.
    QCoro::Task<Approver> check(ApprovalAction action, QString staffName, QString password);

private:
    // The staff member the name and password are, as the back office or the record knows them.
    QCoro::Task<Approver> identify(QString businessId, QString staffName, QString password);
    QCoro::Task<Approver> acceptOnline(JsonMap business, JsonMap staff, QString businessId,
                                       QString staffName, QString password);
    void refuseWhileSlowedDown() const;
    void countWrongTry();

    ApprovalRules m_rules;
    AuthService& m_auth;
    StaffClient& m_staffClient;
    BackOfficeStatus& m_backOffice;
    ApproverRecords& m_records;
    std::chrono::milliseconds m_loginBudget;
    // Wrong passwords in a row on this till, and when the last one was typed.
    std::int64_t m_wrongTries = 0;
    Timestamp m_lastWrongTry;
};

#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// What the rules said of an action that may need a manager.
struct ApprovalDecision {
    bool granted = true;
    // Who approved; none when no approval was needed.
    std::optional<QString> approverId;
    // Why not, for the cashier, when not granted.
    QString refusal;
};

// Asks for the approval the rules give an action ("return", ...).
class ApprovalGate {
public:
    virtual ~ApprovalGate() = default;
    virtual QCoro::Task<ApprovalDecision> approve(QString action) = 0;
};

// Every action goes ahead without anyone's approval.
class NoApprovalNeeded : public ApprovalGate {
public:
    QCoro::Task<ApprovalDecision> approve(QString) override { co_return ApprovalDecision{}; }
};

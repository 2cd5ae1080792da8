#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "models/approval_rules.h"
#include "models/approver.h"

// What an approver is asked to allow.
struct ApprovalRequest {
    ApprovalAction action = ApprovalAction::lineDiscount;
    // The cart line it is for; empty for an action on no line.
    QString line;
    // The change in figures, as the cashier reads it ("₦3850.00 → ₦3650.00"); may be empty.
    QString change;
    // The cashier's reason, when one was given.
    std::optional<QString> reason;
};

// Where an approver types their staff name and password: the cashier window's approval dialog,
// or a test's script.
class ApprovalPrompt {
public:
    // One try: the approver, or a Failure whose message says why not.
    using Check = std::function<QCoro::Task<Approver>(QString staffName, QString password)>;

    virtual ~ApprovalPrompt() = default;

    // Asks until check accepts a name and password (the approver) or the cashier gives up
    // (nothing). Each refusal is shown before the next try.
    virtual QCoro::Task<std::optional<Approver>> ask(ApprovalRequest request, Check check) = 0;
};

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

// The corrections and cash actions a shop may want a manager to allow.
enum class ApprovalAction {
    lineDiscount,
    priceOverride,
    // Removing a line of the cart, or lowering its quantity, once it has been scanned.
    removeLine,
    lowerQuantity,
    clearCart,
    drawerWithoutSale,
    paidOut,
    reprint,
    saleReturn,
    // Taking a payment that can only be queued while the oldest unsent sale is past the red
    // threshold.
    sellOfflinePastRed,
};

// Who may do one action without asking, and who may allow it for the others.
struct ApprovalRule {
    // Everybody may do it without asking; otherwise only allowedRoles.
    bool anyone = true;
    QStringList allowedRoles;
    // The others may do it with an approver's name and password; false: they may not do it.
    bool approval = true;
    QStringList approverRoles{QStringLiteral("manager")};

    bool operator==(const ApprovalRule&) const = default;
};

// The shop's table of approval rules, one rule per action. Roles are the staff record's "role",
// compared without regard to letter case or surrounding blanks.
class ApprovalRules {
public:
    enum class Decision { allowed, needsApproval, refused };

    // The Parts' actions (remove, lower, clear), reprints and selling offline past the red
    // threshold need nobody; discounts, overrides, the drawer without a sale, paid outs and
    // returns need a manager.
    static ApprovalRules defaults();

    static constexpr std::size_t actionCount = 10;
    static const std::array<ApprovalAction, actionCount>& actions();
    // The action's key in the config file's "approvals" table ("lineDiscount").
    static QString key(ApprovalAction action);

    const ApprovalRule& rule(ApprovalAction action) const;
    void setRule(ApprovalAction action, ApprovalRule rule);

    Decision decide(ApprovalAction action, const QString& role) const;
    bool mayApprove(ApprovalAction action, const QString& role) const;
    // A role that approves at least one action.
    bool approvesAnything(const QString& role) const;

    bool operator==(const ApprovalRules&) const = default;

private:
    std::array<ApprovalRule, actionCount> m_rules;
};

/*
 * Judges by staff role whether a till action goes ahead at once, needs someone's approval or is
 * refused, from a table holding one rule per action. The action's enum value picks the rule;
 * decide then judges the person acting and mayApprove the person asked to allow it. Both match
 * roles through the same helper, so they cannot differ in how they treat letter case or blanks.
 */
#include "models/approval_rules.h"

#include <utility>

namespace {

bool holds(const QStringList& roles, const QString& role) {
    const QString wanted = role.trimmed();
    for (const QString& listed : roles) {
        if (listed.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The enumerators count from 0 in declaration order, so lineDiscount is slot 0 and
// sellOfflinePastRed slot 9, the last of ten. A new enumerator needs a larger actionCount, or its
// index runs past the array.
std::size_t indexOf(ApprovalAction action) {
    return static_cast<std::size_t>(action);
}

}  // namespace

ApprovalRules ApprovalRules::defaults() {
    ApprovalRules rules;
    // Only anyone and allowedRoles are changed: approval stays true with "manager" as approver, so
    // a cashier's paid out gives needsApproval, not refused. Actions left out of the loop keep the
    // default rule, open to everybody.
    ApprovalRule managersOnly;
    managersOnly.anyone = false;
    managersOnly.allowedRoles = QStringList{QStringLiteral("manager")};
    for (ApprovalAction action :
         {ApprovalAction::lineDiscount, ApprovalAction::priceOverride,
          ApprovalAction::drawerWithoutSale, ApprovalAction::paidOut, ApprovalAction::saleReturn}) {
        rules.setRule(action, managersOnly);
    }
    return rules;
}

const std::array<ApprovalAction, ApprovalRules::actionCount>& ApprovalRules::actions() {
    static const std::array<ApprovalAction, actionCount> all{
        ApprovalAction::lineDiscount, ApprovalAction::priceOverride,
        ApprovalAction::removeLine,   ApprovalAction::lowerQuantity,
        ApprovalAction::clearCart,    ApprovalAction::drawerWithoutSale,
        ApprovalAction::paidOut,      ApprovalAction::reprint,
        ApprovalAction::saleReturn,   ApprovalAction::sellOfflinePastRed,
    };
    return all;
}

QString ApprovalRules::key(ApprovalAction action) {
    switch (action) {
        case ApprovalAction::lineDiscount:
            return QStringLiteral("lineDiscount");
        case ApprovalAction::priceOverride:
            return QStringLiteral("priceOverride");
        case ApprovalAction::removeLine:
            return QStringLiteral("removeLine");
        case ApprovalAction::lowerQuantity:
            return QStringLiteral("lowerQuantity");
        case ApprovalAction::clearCart:
            return QStringLiteral("clearCart");
        case ApprovalAction::drawerWithoutSale:
            return QStringLiteral("drawerWithoutSale");
        case ApprovalAction::paidOut:
            return QStringLiteral("paidOut");
        case ApprovalAction::reprint:
            return QStringLiteral("reprint");
        case ApprovalAction::saleReturn:
            // The one key that differs from its enumerator's name.
            return QStringLiteral("return");
        case ApprovalAction::sellOfflinePastRed:
            return QStringLiteral("sellOfflinePastRed");
    }
    return QString();
}

const ApprovalRule& ApprovalRules::rule(ApprovalAction action) const {
    return m_rules[indexOf(action)];
}

void ApprovalRules::setRule(ApprovalAction action, ApprovalRule rule) {
    m_rules[indexOf(action)] = std::move(rule);
}

ApprovalRules::Decision ApprovalRules::decide(ApprovalAction action, const QString& role) const {
    const ApprovalRule& ruled = rule(action);
    // Tested before approval, so that flag matters only to roles that may not act alone.
    if (ruled.anyone || holds(ruled.allowedRoles, role)) {
        return Decision::allowed;
    }
    return ruled.approval ? Decision::needsApproval : Decision::refused;
}

bool ApprovalRules::mayApprove(ApprovalAction action, const QString& role) const {
    const ApprovalRule& ruled = rule(action);
    // With approval off nobody can approve, even when approverRoles still lists roles.
    return ruled.approval && holds(ruled.approverRoles, role);
}

bool ApprovalRules::approvesAnything(const QString& role) const {
    for (ApprovalAction action : actions()) {
        if (mayApprove(action, role)) {
            return true;
        }
    }
    return false;
}

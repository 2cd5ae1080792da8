/*
 * Checks who may carry out a till action, who needs approval for it and who is refused, first
 * under the default rules and then with one rule replaced. decide() turns an action and a role
 * into one of three decisions, while mayApprove() and approvesAnything() ask whether a role can
 * grant approval. Each test starts from its own defaults(), so a rule changed in one cannot reach
 * another.
 */
#include "models/approval_rules.h"

#include <iterator>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

using Decision = ApprovalRules::Decision;

TEST(ApprovalRules, DefaultsAskAManagerOnlyForTheNewActionsOfACashier) {
    struct Case {
        ApprovalAction action;
        Decision cashier;
    };
    const Case cases[] = {
        {ApprovalAction::lineDiscount, Decision::needsApproval},
        {ApprovalAction::priceOverride, Decision::needsApproval},
        {ApprovalAction::removeLine, Decision::allowed},
        {ApprovalAction::lowerQuantity, Decision::allowed},
        {ApprovalAction::clearCart, Decision::allowed},
        {ApprovalAction::drawerWithoutSale, Decision::needsApproval},
        {ApprovalAction::paidOut, Decision::needsApproval},
        {ApprovalAction::reprint, Decision::allowed},
        {ApprovalAction::saleReturn, Decision::needsApproval},
        {ApprovalAction::sellOfflinePastRed, Decision::allowed},
    };
    const ApprovalRules rules = ApprovalRules::defaults();
    // An action added to the rules without a row in the table makes the counts differ, and the
    // assertion stops the test before the loop.
    ASSERT_EQ(std::size(cases), ApprovalRules::actions().size());
    for (const Case& test : cases) {
        SCOPED_TRACE(ApprovalRules::key(test.action).toStdString());
        EXPECT_EQ(rules.decide(test.action, QStringLiteral("cashier")), test.cashier);
        EXPECT_EQ(rules.decide(test.action, QStringLiteral("manager")), Decision::allowed);
        // A role the shop never named is treated as a cashier's.
        EXPECT_EQ(rules.decide(test.action, QStringLiteral("trainee")), test.cashier);
        EXPECT_TRUE(rules.mayApprove(test.action, QStringLiteral("manager")));
        EXPECT_FALSE(rules.mayApprove(test.action, QStringLiteral("cashier")));
    }
}

TEST(ApprovalRules, RolesCompareWithoutLetterCaseOrBlanks) {
    const ApprovalRules rules = ApprovalRules::defaults();
    // Both the blanks and the capital must be ignored: read literally, " Manager " would be an
    // unnamed role and get the cashier's needsApproval.
    EXPECT_EQ(rules.decide(ApprovalAction::lineDiscount, QStringLiteral(" Manager ")),
              Decision::allowed);
    EXPECT_TRUE(rules.mayApprove(ApprovalAction::paidOut, QStringLiteral("MANAGER")));
    EXPECT_TRUE(rules.approvesAnything(QStringLiteral("manager")));
    EXPECT_FALSE(rules.approvesAnything(QStringLiteral("cashier")));
}

TEST(ApprovalRules, AnActionWithoutApprovalIsRefusedToTheOtherRoles) {
    ApprovalRules rules = ApprovalRules::defaults();
    ApprovalRule supervisorsOnly;
    supervisorsOnly.anyone = false;
    supervisorsOnly.allowedRoles = {QStringLiteral("supervisor")};
    // With approval off, a role outside allowedRoles has no one to ask, so decide() answers
    // refused instead of needsApproval.
    supervisorsOnly.approval = false;
    rules.setRule(ApprovalAction::priceOverride, supervisorsOnly);

    EXPECT_EQ(rules.decide(ApprovalAction::priceOverride, QStringLiteral("supervisor")),
              Decision::allowed);
    EXPECT_EQ(rules.decide(ApprovalAction::priceOverride, QStringLiteral("manager")),
              Decision::refused);
    // A manager may approve this action by default, but not once its rule takes no approval.
    EXPECT_FALSE(rules.mayApprove(ApprovalAction::priceOverride, QStringLiteral("manager")));
    // setRule() replaces the rule of one action; the line discount still follows its default.
    EXPECT_EQ(rules.decide(ApprovalAction::lineDiscount, QStringLiteral("cashier")),
              Decision::needsApproval);
}

}  // namespace

/*
 * Checks how the "approvals" table of the config file is laid over the default approval rules.
 * applied() gives JSON text to a new Config, and the tests then read the approvalRules that
 * result. An entry overrides only the keys it names, and actions without an entry keep their
 * defaults. A table with a mistake throws a Failure whose whole message is compared, from the path
 * to the name of the faulty entry.
 */
#include <gtest/gtest.h>

#include "platform/config.h"
#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

// No file is written here: applyJson() receives the JSON text directly, and the path serves to
// name the file in a refusal.
const QString kPath = QStringLiteral("/etc/dorix/config.json");

Config applied(const QByteArray& json) {
    Config config;
    config.applyJson(json, kPath);
    return config;
}

TEST(ApprovalSetting, DefaultsUnlessTheTableNamesAnAction) {
    EXPECT_EQ(applied("{}").approvalRules, ApprovalRules::defaults());
    EXPECT_EQ(applied(R"({"approvals": {}})").approvalRules, ApprovalRules::defaults());
}

TEST(ApprovalSetting, AnEntryChangesOnlyTheKeysItNames) {
    // The five entries each override something different. An empty "allowed" list is valid and
    // allows no role, unlike an empty "approvers" list, which the last test expects to be refused.
    const Config config = applied(R"({"approvals": {
        "removeLine": {"allowed": ["manager", " Supervisor "]},
        "lineDiscount": {"allowed": "anyone"},
        "priceOverride": {"approvers": ["supervisor", "manager"]},
        "return": {"allowed": [], "approval": false},
        "sellOfflinePastRed": {"allowed": ["manager"]}}})");
    const ApprovalRules& rules = config.approvalRules;

    // By default anyone may remove a line; naming roles ends that. Blanks around a role go but its
    // capital stays. approval and the manager as approver come from the defaults, since the entry
    // leaves both out.
    const ApprovalRule& removeLine = rules.rule(ApprovalAction::removeLine);
    EXPECT_FALSE(removeLine.anyone);
    EXPECT_EQ(removeLine.allowedRoles, (QStringList{"manager", "Supervisor"}));
    EXPECT_TRUE(removeLine.approval);
    EXPECT_EQ(removeLine.approverRoles, QStringList{"manager"});

    EXPECT_TRUE(rules.rule(ApprovalAction::lineDiscount).anyone);
    // The reverse case: only the approvers are replaced, in the order given, and the allowed role
    // stays the default manager.
    const ApprovalRule& priceOverride = rules.rule(ApprovalAction::priceOverride);
    EXPECT_EQ(priceOverride.allowedRoles, QStringList{"manager"});
    EXPECT_EQ(priceOverride.approverRoles, (QStringList{"supervisor", "manager"}));
    // Nobody, not even a manager, returns goods on this till.
    EXPECT_EQ(rules.decide(ApprovalAction::saleReturn, "manager"),
              ApprovalRules::Decision::refused);
    // Approval was left out of this entry and stays on, so a cashier, allowed by default, now has
    // to ask instead of being refused.
    EXPECT_EQ(rules.decide(ApprovalAction::sellOfflinePastRed, "cashier"),
              ApprovalRules::Decision::needsApproval);
    EXPECT_EQ(rules.rule(ApprovalAction::clearCart),
              ApprovalRules::defaults().rule(ApprovalAction::clearCart));
}

TEST(ApprovalSetting, AWrongTableStopsTheStartNamingTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // An approver of blanks alone is refused like an empty list. "managers" fails because "anyone"
    // is the only text that "allowed" takes, and one number among the names spoils the list.
    const Case cases[] = {
        {R"({"approvals": []})", "\"approvals\" must be an object of actions"},
        {R"({"approvals": {"discount": {}}})", "\"approvals\" has an unknown action \"discount\""},
        {R"({"approvals": {"paidOut": true}})",
         "\"approvals\" entry \"paidOut\": must be an object"},
        {R"({"approvals": {"reprint": {"allowed": "managers"}}})",
         "\"approvals\" entry \"reprint\": \"allowed\" must be \"anyone\" or a list of role names"},
        {R"({"approvals": {"reprint": {"allowed": ["manager", 3]}}})",
         "\"approvals\" entry \"reprint\": \"allowed\" must be a list of role names"},
        {R"({"approvals": {"clearCart": {"approval": "yes"}}})",
         "\"approvals\" entry \"clearCart\": \"approval\" must be true or false"},
        {R"({"approvals": {"clearCart": {"approvers": []}}})",
         "\"approvals\" entry \"clearCart\": \"approvers\" must be a list of role names"},
        {R"({"approvals": {"clearCart": {"approvers": ["  "]}}})",
         "\"approvals\" entry \"clearCart\": \"approvers\" must be a list of role names"},
        {R"({"approvals": {"clearCart": {"who": "anyone"}}})",
         "\"approvals\" entry \"clearCart\": unknown key \"who\""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        try {
            applied(test.json);
            // Reached only when applied() did not throw; without it an accepted mistake would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            // Compared as a whole, so a change of wording in the config code must be repeated in
            // the table above.
            EXPECT_EQ(failure.message(), kPath + QStringLiteral(": ") + test.message);
        }
    }
}

}  // namespace

/*
 * Checks who may approve a cashier's action, online against the sandbox and offline from records
 * kept on the till. Tests start with a cashier logged in and a mock clock, then try names and
 * passwords and compare the wording of the refusal. An online approval or a manager's login leaves
 * a record that can answer once the sandbox is stopped, and moving the clock ages records and ends
 * the waits after wrong passwords. The last tests go through the gate, which decides from the role
 * whether to prompt at all, and use a rule table of the shop's own.
 */
#include "services/approval_service.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/preference_keys.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "support/scripted_approval_prompt.h"
#include "support/session_fixture.h"
#include "utils/failure.h"

namespace {

namespace Keys = PreferenceKeys;

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kAmaka = QStringLiteral("Amaka Obi");
const QString kManagerPassword = QStringLiteral("manager123");
const QString kWrongPassword = QStringLiteral("manager321");
// The online and offline refusals are worded differently, so a test can tell whether the back
// office or the till's record turned a password down.
const QString kRefusedByBackOffice =
    QStringLiteral("Invalid business email, staff name or password");
const QString kWrongOffline = QStringLiteral("Wrong staff name or password for an approval");

// A local time in May 2024; the tests vary just the day and the time.
QDateTime at(int day, int hour, int minute) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
}

// Chidi, a cashier, logged in online at FreshMart on 1 May at 10:00; the approvals are asked
// of the terminal's own approval service, over the sandbox.
class ApprovalServiceTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Installed before the login, so that what the login stores is dated by the mock clock
        // too.
        m_clock = &MockClock::install(at(1, 10, 0));
        ASSERT_TRUE(syncWait(
            m_auth.staffLogin(kEmail, QStringLiteral("cashier456"), QStringLiteral("Chidi Eze"))));
        // Drops the login request of the setup, so that the tests count nothing but the logins
        // sent for their own tries.
        m_sandbox.clearReceivedRequests();
    }

    void TearDown() override {
        MockClock::uninstall();
        SessionFixture::TearDown();
    }

    ApprovalService& approvals() { return m_terminal.approvals(); }

    // Waits for one check and lets its failure through as an exception, so a refused try ends a
    // test that calls this directly.
    Approver approve(const QString& name, const QString& password,
                     ApprovalAction action = ApprovalAction::lineDiscount) {
        return syncWait(approvals().check(action, name, password));
    }

    // Why the try is refused; empty when it is accepted.
    QString refusal(const QString& name, const QString& password) {
        // Each call is a real try: a wrong password adds to the count that leads to a wait, and an
        // accepted one clears it. Exceptions other than a Failure are not caught.
        try {
            approve(name, password);
        } catch (const Failure& failure) {
            return failure.message();
        }
        return QString();
    }

    // The back office can no longer be reached.
    void goOffline() { m_sandbox.stop(); }

    // The staff member is deactivated at the back office, which then answers again.
    void deactivate(const char* staffId) {
        // The server is stopped while its data file is changed from outside and started again
        // afterwards, so it runs with the new state.
        m_sandbox.stop();
        DatabaseRawFile(m_sandbox.dataFile())
            .exec(std::string("UPDATE staff SET is_active = 0 WHERE id = '") + staffId + "'");
        m_sandbox.restart();
    }

    // Points to the clock installed in SetUp and lets a test move the time forward.
    MockClock* m_clock = nullptr;
};

TEST_F(ApprovalServiceTest, AManagerApprovesOnlineWithoutTouchingTheCashiersSession) {
    // Taken before the approval, to be compared afterwards. An approval sends the same kind of
    // request as a login, so it could easily replace the cashier's session by mistake.
    const std::optional<QString> staff = m_preferences.getString(Keys::staff);
    const std::optional<QString> business = m_preferences.getString(Keys::business);
    const std::optional<QString> cached = m_preferences.getString(Keys::cachedCredentials);

    // The spaces around the name are deliberate: the request below must carry it trimmed.
    EXPECT_EQ(approve(QStringLiteral(" Amaka Obi "), kManagerPassword),
              (Approver{"staff_amaka", "Amaka Obi", "manager"}));

    const std::vector<JsonMap> logins = bodiesSentTo("/api/auth/staff-login");
    // One request and an exact body: the business email comes from the session, as the approver
    // types just a name and a password.
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(logins[0].dump(),
              R"({"business_email":"demo@freshmart.example","staff_name":"Amaka Obi",)"
              R"("password":"manager123"})");
    EXPECT_EQ(m_preferences.getString(Keys::staff), staff);
    EXPECT_EQ(m_preferences.getString(Keys::business), business);
    EXPECT_EQ(m_preferences.getString(Keys::cachedCredentials), cached);
    // Kept for offline approvals, as a verifier, never the password.
    const QString records = m_preferences.getString(Keys::approvers).value_or(QString());
    // The staff id shows that the record was really written; without it the password check below
    // would pass on an empty string.
    EXPECT_TRUE(records.contains("staff_amaka"));
    EXPECT_FALSE(records.contains(kManagerPassword));
}

TEST_F(ApprovalServiceTest, OnlineRefusals) {
    EXPECT_EQ(refusal(kAmaka, kWrongPassword), kRefusedByBackOffice);
    // A cashier's own right password approves nothing.
    EXPECT_EQ(refusal(QStringLiteral("Tunde Bello"), QStringLiteral("cashier123")),
              QStringLiteral("Tunde Bello may not approve this"));
    // An empty password gets a message of its own instead of the one for wrong credentials.
    EXPECT_EQ(refusal(kAmaka, QString()),
              QStringLiteral("Enter the approver's staff name and password"));
    // Comes last because it changes the account for the rest of the test; the right password is
    // then refused for another reason.
    deactivate("staff_amaka");
    EXPECT_EQ(
        refusal(kAmaka, kManagerPassword),
        QStringLiteral("This staff account has been deactivated. Please contact your manager."));
}

TEST_F(ApprovalServiceTest, OfflineTheRecordOfAnApproverWhoApprovedOnlineAnswersForThreeDays) {
    approve(kAmaka, kManagerPassword);
    goOffline();
    // The record dates from 1 May at 10:00, so it is 3 days, 23 hours and 59 minutes old here and
    // still answers.
    m_clock->set(Timestamp::fromQDateTime(at(5, 9, 59)));

    EXPECT_EQ(approve(kAmaka, kManagerPassword).id, "staff_amaka");
    EXPECT_EQ(refusal(kAmaka, kWrongPassword), kWrongOffline);
    // Somebody without a record gets a message that sends them to the back office, not the one for
    // a wrong password.
    EXPECT_EQ(refusal(QStringLiteral("Ngozi Okafor"), QStringLiteral("inactive123")),
              QStringLiteral("Ngozi Okafor has not approved or logged in online on this till in "
                             "the last 3 days. The approval needs the back office."));
    // One minute later the record is four full days old and no longer answers. The offline
    // approval just before did not renew it, or it would.
    m_clock->set(Timestamp::fromQDateTime(at(5, 10, 0)));
    EXPECT_EQ(refusal(kAmaka, kManagerPassword),
              QStringLiteral("The approval record of Amaka Obi on this till is older than 3 "
                             "days. The approval needs the back office."));
}

TEST_F(ApprovalServiceTest, AManagersOnlineLoginOnThisTillKeepsTheirRecordForOfflineApprovals) {
    // Logs the manager in and then the cashier again, so that the record has to survive the change
    // of session. No approval is asked for online here, so the login is its sole source.
    ASSERT_TRUE(syncWait(m_auth.staffLogin(kEmail, kManagerPassword, kAmaka)));
    ASSERT_TRUE(syncWait(
        m_auth.staffLogin(kEmail, QStringLiteral("cashier456"), QStringLiteral("Chidi Eze"))));
    // A cashier's login keeps no record.
    EXPECT_FALSE(m_preferences.getString(Keys::approvers)
                     .value_or(QString())
                     .contains(QStringLiteral("staff_chidi")));
    goOffline();
    EXPECT_EQ(approve(kAmaka, kManagerPassword).fullName, kAmaka);
}

TEST_F(ApprovalServiceTest, ARefusalOnlineDropsTheRecordSoADeactivatedManagerCannotApproveOffline) {
    approve(kAmaka, kManagerPassword);
    deactivate("staff_amaka");
    // The right password is refused online because of the deactivation, and this refusal is what
    // removes the record.
    EXPECT_FALSE(refusal(kAmaka, kManagerPassword).isEmpty());
    goOffline();
    // This is the wording for a missing record. A record that was merely too old, or a wrong
    // password, would read differently.
    EXPECT_TRUE(refusal(kAmaka, kManagerPassword).startsWith("Amaka Obi has not approved"));
}

TEST_F(ApprovalServiceTest, WrongPasswordsAreSpacedOutAfterThreeTries) {
    for (int wrong = 0; wrong < 3; ++wrong) {
        EXPECT_EQ(refusal(kAmaka, kWrongPassword), kRefusedByBackOffice);
    }
    // Noted after the third try, so that the tries made during the wait can be shown to send
    // nothing.
    const std::size_t asked = bodiesSentTo("/api/auth/staff-login").size();
    // Even the right password waits: nothing is asked meanwhile.
    EXPECT_EQ(refusal(kAmaka, kManagerPassword),
              QStringLiteral("Too many wrong passwords. Try again in 30 s."));
    // 20 of the 30 seconds have passed, so 10 are left; the try in between did not start the wait
    // again.
    m_clock->advanceSecs(20);
    EXPECT_EQ(refusal(kAmaka, kManagerPassword),
              QStringLiteral("Too many wrong passwords. Try again in 10 s."));
    EXPECT_EQ(bodiesSentTo("/api/auth/staff-login").size(), asked);

    // With 20 and 10 seconds the wait is exactly over, and the next try reaches the back office
    // again.
    m_clock->advanceSecs(10);
    EXPECT_EQ(refusal(kAmaka, kWrongPassword), kRefusedByBackOffice);
    // The fourth wrong password doubles the wait from 30 to 60 seconds.
    EXPECT_EQ(refusal(kAmaka, kManagerPassword),
              QStringLiteral("Too many wrong passwords. Try again in 60 s."));
    m_clock->advanceSecs(60);
    EXPECT_TRUE(refusal(kAmaka, kManagerPassword).isEmpty());
    // A right password starts the count again.
    EXPECT_EQ(refusal(kAmaka, kWrongPassword), kRefusedByBackOffice);
    // Had the count gone on, the wrong password just before would have brought another wait and
    // this try would be refused.
    EXPECT_TRUE(refusal(kAmaka, kManagerPassword).isEmpty());
}

TEST_F(ApprovalServiceTest, WrongPasswordsOfflineCountToo) {
    // Needed to have a record on the till; without it the offline tries would fail for lack of one
    // and not for the password.
    approve(kAmaka, kManagerPassword);
    goOffline();
    for (int wrong = 0; wrong < 3; ++wrong) {
        EXPECT_EQ(refusal(kAmaka, kWrongPassword), kWrongOffline);
    }
    // The right password has to wait here too, although the record could confirm it.
    EXPECT_EQ(refusal(kAmaka, kManagerPassword),
              QStringLiteral("Too many wrong passwords. Try again in 30 s."));
}

TEST_F(ApprovalServiceTest, TheGateAsksOnlyWhenTheRoleNeedsAnApprover) {
    ScriptedApprovalPrompt prompt;
    const ApprovalOutcome voided =
        syncWait(approvals().approve({ApprovalAction::removeLine, "Milk", "1 → 0", {}}, prompt));
    // Under the terminal's rules a cashier may remove a line alone, so the prompt must stay
    // unused.
    EXPECT_EQ(voided.kind, ApprovalOutcome::Kind::noneNeeded);
    EXPECT_TRUE(prompt.requests().empty());

    // Two tries for one request: the first is refused and the prompt stays open for the second.
    // That is why one refusal but a single request is expected below.
    prompt.type({{kAmaka, kWrongPassword}, {kAmaka, kManagerPassword}});
    const ApprovalOutcome discount = syncWait(approvals().approve(
        {ApprovalAction::lineDiscount, "Milk", "₦3850.00 → ₦3650.00", "Damaged tin"}, prompt));
    EXPECT_EQ(discount.kind, ApprovalOutcome::Kind::approved);
    ASSERT_TRUE(discount.approver.has_value());
    EXPECT_EQ(discount.approver->id, "staff_amaka");
    EXPECT_EQ(prompt.refusals(), std::vector<QString>{kRefusedByBackOffice});
    ASSERT_EQ(prompt.requests().size(), 1U);
    EXPECT_EQ(prompt.requests()[0].reason, std::optional<QString>("Damaged tin"));

    // The approval covers that one action: the next one asks again, and the cashier gives up.
    const ApprovalOutcome again = syncWait(approvals().approve(
        {ApprovalAction::lineDiscount, "Milk", "₦3650.00 → ₦3450.00", {}}, prompt));
    // No further tries were typed in, so the prompt gives up and the outcome is cancelled, not
    // refused.
    EXPECT_EQ(again.kind, ApprovalOutcome::Kind::cancelled);
    EXPECT_FALSE(again.granted());

    // A manager asks nobody.
    ASSERT_TRUE(syncWait(m_auth.staffLogin(kEmail, kManagerPassword, kAmaka)));
    EXPECT_EQ(
        syncWait(approvals().approve({ApprovalAction::drawerWithoutSale, {}, {}, {}}, prompt)).kind,
        ApprovalOutcome::Kind::noneNeeded);
    // The two discounts make two requests; the removed line and the manager's drawer opening added
    // none.
    EXPECT_EQ(prompt.requests().size(), 2U);
}

// The shop's own table: cashiers approve each other's discounts, nobody but a manager overrides
// prices; approvals are checked against the same sandbox.
class ApprovalRulesOfTheShopTest : public ApprovalServiceTest {
protected:
    // Starts from the default table and changes two rules, so the other actions keep their
    // defaults. Static, because it runs while the members are still being built.
    static ApprovalRules shopRules() {
        ApprovalRules rules = ApprovalRules::defaults();
        ApprovalRule discount = rules.rule(ApprovalAction::lineDiscount);
        discount.approverRoles = {QStringLiteral("cashier"), QStringLiteral("manager")};
        rules.setRule(ApprovalAction::lineDiscount, discount);
        ApprovalRule price = rules.rule(ApprovalAction::priceOverride);
        // With approval switched off, a role that may not do this itself is refused at once and
        // nobody is asked.
        price.approval = false;
        rules.setRule(ApprovalAction::priceOverride, price);
        return rules;
    }

    // Declared first because the records and the service below are built from it, and members are
    // initialised in this order.
    ApprovalRules m_rules = shopRules();
    StaffClient m_staffClient{m_api};
    ApproverRecords m_records{m_preferences, m_rules};
    ApprovalService m_shop{m_rules,      m_auth,    m_staffClient,
                           m_backOffice, m_records, m_config.loginBudget};
};

TEST_F(ApprovalRulesOfTheShopTest, RefusedOutrightOrApprovedByAnotherStaffMemberOnly) {
    ScriptedApprovalPrompt prompt;
    const ApprovalOutcome price =
        syncWait(m_shop.approve({ApprovalAction::priceOverride, "Milk", {}, {}}, prompt));
    EXPECT_EQ(price.kind, ApprovalOutcome::Kind::refused);
    EXPECT_EQ(price.refusal, "Staff with the role cashier may not do this");
    EXPECT_TRUE(prompt.requests().empty());

    try {
        // The name, password and role would all do under these rules; the try fails because Chidi
        // is the cashier logged in.
        syncWait(m_shop.check(ApprovalAction::lineDiscount, "Chidi Eze", "cashier456"));
        ADD_FAILURE() << "the cashier approved their own discount";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "The approval must come from someone other than the cashier");
    }
    // Tunde is a cashier as well and is refused under the default rules, but this shop lists that
    // role as an approver and he is not the one asking.
    EXPECT_EQ(syncWait(m_shop.check(ApprovalAction::lineDiscount, "Tunde Bello", "cashier123")).id,
              "staff_tunde");
}

}  // namespace

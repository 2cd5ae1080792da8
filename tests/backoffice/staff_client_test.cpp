// The staff and login endpoints read as the terminal keeps them: what a login, a profile and a
// staff list answer mean, and what the cashier reads when they cannot be understood.
#include "backoffice/staff_client.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/database_wait.h"
#include "support/sandbox_server.h"

namespace {

using namespace std::chrono_literals;

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kBusiness = QStringLiteral("biz_freshmart");

Config configFor(const QString& baseUrl) {
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    return config;
}

// A fault that answers the next request to the path with status 200 and the body.
JsonMap answering(const char* path, const char* body) {
    // With a count of 1, the fault is used up by the request it answers, so the loops below can
    // inject the next case's body without clearing the one before.
    return {{"mode", "status"}, {"count", 1},   {"path_prefix", path},
            {"status", 200},    {"body", body}, {"content_type", "application/json"}};
}

class StaffClientTest : public ::testing::Test {
protected:
    // Hands back the task rather than its result, so a test chooses how to end it: syncWait gives
    // the parsed login, failureOf the text it failed with. The fault has to be injected before the
    // call, or the sandbox would answer from its own data.
    QCoro::Task<StaffClient::Login> loginChidi() {
        return m_client.staffLogin(kEmail, QStringLiteral("Chidi Eze"),
                                   QStringLiteral("cashier456"));
    }

    // Members are built in the order they stand here, and each takes something from the one
    // before: the config needs the sandbox's address, the API client the config, and the staff
    // client the API client.
    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config = configFor(m_sandbox.baseUrl());
    ApiService m_api{m_config};
    StaffClient m_client{m_api};
};

TEST_F(StaffClientTest, AcceptedLoginKeepsTheObjectsAsReceived) {
    // The keys of the business are not in alphabetical order and shift_enabled is null, so the
    // dumps compared below would show a parser that sorts keys or drops nulls.
    const char* body = R"({"success":true,"business":{"id":"biz_1","z":1,"a":{"b":1.5}},)"
                       R"("staff":{"id":"s_1","shift_enabled":null},"token":"not kept"})";
    m_sandbox.injectFault(answering("/api/auth/staff-login", body));

    const StaffClient::Login login = syncWait(loginChidi());

    EXPECT_EQ(login.business.dump(), R"({"id":"biz_1","z":1,"a":{"b":1.5}})");
    EXPECT_EQ(login.staff.dump(), R"({"id":"s_1","shift_enabled":null})");
    EXPECT_EQ(login.businessId, "biz_1");
}

TEST_F(StaffClientTest, RefusedOrUnreadableLoginFailsWithTheCashiersText) {
    // Only a boolean true accepts a login: the text "true" is a refusal even with both objects
    // there. An accepted login that lacks one of them as an object gives the fixed text about an
    // invalid response instead.
    const struct {
        const char* name;
        const char* body;
        QString message;
    } cases[] = {
        {"refusal with its reason", R"({"success":false,"error":"Wrong password"})",
         QStringLiteral("Wrong password")},
        {"refusal without a reason", R"({"success":false})", QStringLiteral("Login failed")},
        {"refusal with an empty reason", R"({"success":false,"error":""})",
         QStringLiteral("Login failed")},
        {"success as text", R"({"success":"true","business":{},"staff":{}})",
         QStringLiteral("Login failed")},
        {"no staff object", R"({"success":true,"business":{"id":"b"}})",
         QStringLiteral("Invalid response from server. Please contact support.")},
        {"business as a list", R"({"success":true,"business":[],"staff":{}})",
         QStringLiteral("Invalid response from server. Please contact support.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_sandbox.injectFault(answering("/api/auth/staff-login", c.body));
        EXPECT_EQ(failureOf(loginChidi()), c.message);
    }
}

TEST_F(StaffClientTest, ProfileGivesEmptyTextForWhatItLacks) {
    m_sandbox.injectFault(answering(
        "/api/settings/profile",
        R"({"success":true,"profile":{"business_address":"14 Close","phone_number":5}})"));
    const std::optional<StaffClient::Profile> profile = syncWait(m_client.profile(kBusiness));
    ASSERT_TRUE(profile);
    // The profile's texts replace what the map holds. The phone number 5 is no text, so it becomes
    // empty and overwrites "old" in its place; the missing contact person is added as empty; the
    // id, which the profile does not carry, stays.
    EXPECT_EQ(profile->over({{"id", "b"}, {"phone_number", "old"}}).dump(),
              R"({"id":"b","phone_number":"","business_address":"14 Close","contact_person":""})");

    // A refusal and a profile that is no map both end as an empty optional, not as a failure,
    // which syncWait would throw here.
    for (const char* body : {R"({"success":false})", R"({"success":true,"profile":"none"})"}) {
        SCOPED_TRACE(body);
        m_sandbox.injectFault(answering("/api/settings/profile", body));
        EXPECT_FALSE(syncWait(m_client.profile(kBusiness)));
    }
}

TEST_F(StaffClientTest, StaffMemberIsTheFirstEntryWithTheId) {
    // In the first case 7 is no map and the id 5 is no text, so both are passed over, and Ada is
    // taken before the later entry with the same id. She counts as active though her entry has no
    // is_active.
    const struct {
        const char* name;
        const char* body;
        std::optional<StaffClient::StaffMember> member;
    } cases[] = {
        {"first of two, after entries that are no staff",
         R"({"success":true,"staff":[7,{"id":5},{"id":"s_1","full_name":"Ada","role":"cashier"},)"
         R"({"id":"s_1","full_name":"Later"}]})",
         StaffClient::StaffMember{QStringLiteral("Ada"), QStringLiteral("cashier"), true}},
        {"names not given as text",
         R"({"success":true,"staff":[{"id":"s_1","full_name":1,"is_active":true}]})",
         StaffClient::StaffMember{std::nullopt, std::nullopt, true}},
        {"inactive as false", R"({"success":true,"staff":[{"id":"s_1","is_active":false}]})",
         StaffClient::StaffMember{std::nullopt, std::nullopt, false}},
        {"inactive as 0", R"({"success":true,"staff":[{"id":"s_1","is_active":0}]})",
         StaffClient::StaffMember{std::nullopt, std::nullopt, false}},
        {"active as 1", R"({"success":true,"staff":[{"id":"s_1","is_active":1}]})",
         StaffClient::StaffMember{std::nullopt, std::nullopt, true}},
        {"not listed", R"({"success":true,"staff":[{"id":"s_2"}]})", std::nullopt},
        {"no list", R"({"success":true,"staff":{"id":"s_1"}})", std::nullopt},
        {"refused", R"({"success":false,"staff":[{"id":"s_1"}]})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_sandbox.injectFault(answering("/api/staff", c.body));
        const std::optional<StaffClient::StaffMember> member =
            syncWait(m_client.staffMember(kBusiness, QStringLiteral("s_1")));
        // Once both sides are known to agree, checking member alone is enough to read c.member
        // below.
        ASSERT_EQ(member.has_value(), c.member.has_value());
        if (member) {
            EXPECT_EQ(member->fullName, c.member->fullName);
            EXPECT_EQ(member->role, c.member->role);
            EXPECT_EQ(member->active, c.member->active);
        }
    }
}

}  // namespace

/*
 * Covers the sandbox's read-only answers about a business: its profile, staff, VAT settings and
 * the application version. Each test sends GET requests and compares the JSON with the seeded demo
 * data. The last one runs a list of endpoints through the same two refusals, an unknown business
 * and a missing one, so that they all answer alike.
 */
#include <map>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using BusinessTest = SandboxTest;

TEST_F(BusinessTest, ProfileCarriesAddressPhoneAndContact) {
    const Reply reply = m_sandbox.get("/api/settings/profile", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json& profile = reply.json["profile"];
    EXPECT_FALSE(profile["business_address"].get<std::string>().empty());
    EXPECT_FALSE(profile["phone_number"].get<std::string>().empty());
    EXPECT_EQ(profile["contact_person"], "Amaka Obi");
}

TEST_F(BusinessTest, StaffListShowsWhoIsActive) {
    const Reply reply = m_sandbox.get("/api/staff", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    // Keyed by staff id so the checks below do not depend on the order of the list. Looking up
    // with at() throws for an id that was not listed, which fails the test instead of reading as
    // inactive.
    std::map<std::string, bool> active;
    for (const Json& staff : reply.json["staff"]) {
        EXPECT_TRUE(staff["full_name"].is_string());
        EXPECT_TRUE(staff["role"].is_string());
        active[staff["id"].get<std::string>()] = staff["is_active"].get<bool>();
    }
    // A lower bound, so more staff can be seeded without touching this test.
    EXPECT_GE(active.size(), 3U);
    EXPECT_TRUE(active.at("staff_chidi"));
    EXPECT_FALSE(active.at("staff_ngozi"));
}

TEST_F(BusinessTest, VatSettingsOfTheBusiness) {
    const Reply reply = m_sandbox.get("/api/business/vat", {{"business_id", kBusinessId}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["vat_enabled"], true);
    // The rate is given in percent, as 7.5 and not as the fraction 0.075.
    EXPECT_DOUBLE_EQ(reply.json["vat_rate"].get<double>(), 7.5);
}

TEST_F(BusinessTest, AppVersionForAnyNamedPlatform) {
    for (const char* platform : {"windows", "linux"}) {
        SCOPED_TRACE(platform);
        const Reply reply = m_sandbox.get("/api/app/version", {{"platform", platform}});
        ASSERT_EQ(reply.status, 200) << reply.body;
        // The platform sent in the query has to come back unchanged, while the version is the same
        // for both.
        EXPECT_EQ(reply.json["platform"], platform);
        EXPECT_EQ(reply.json["version"], "1.0.0");
        EXPECT_EQ(reply.json["update_available"], false);
        EXPECT_TRUE(reply.json["download_url"].is_string());
    }

    // Leaving the platform out is a bad request, not a call for some default platform.
    const Reply unnamed = m_sandbox.get("/api/app/version");
    EXPECT_EQ(unnamed.status, 400);
    EXPECT_EQ(unnamed.json["success"], false);
}

TEST_F(BusinessTest, UnknownOrMissingBusinessIsRefused) {
    // An endpoint that takes business_id in its query belongs in this list to be held to both
    // refusals.
    const char* paths[] = {
        "/api/settings/profile", "/api/staff",    "/api/business/vat",  "/api/tills",
        "/api/products",         "/api/vouchers", "/api/sales/sessions"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // An id that is given but not known is 404, whereas no id at all is 400 below; each has
        // its own message.
        const Reply unknown = m_sandbox.get(path, {{"business_id", "biz_nowhere"}});
        EXPECT_EQ(unknown.status, 404);
        EXPECT_EQ(unknown.json["success"], false);
        EXPECT_EQ(unknown.json["error"], "Business not found");

        const Reply missing = m_sandbox.get(path);
        EXPECT_EQ(missing.status, 400);
        EXPECT_EQ(missing.json["error"], "business_id is required");
    }
    // Here the id is part of the path, so there is no missing-parameter case to try, just the
    // unknown business.
    EXPECT_EQ(m_sandbox.get("/api/cash-shifts/active/biz_nowhere").status, 404);
}

}  // namespace
}  // namespace sandbox_test

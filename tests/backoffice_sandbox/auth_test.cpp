/*
 * Exercises the staff login of the back-office sandbox over HTTP, then looks into its database
 * file for what was stored. Each login posts a business email, staff name and password, and the
 * tests compare the status, the success flag and either the error text or the returned records.
 * The file check needs no login of its own, because it searches for the passwords of the seeded
 * staff.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using AuthTest = SandboxTest;

// One row of the login table. The error is a fragment to be found inside the answer's message, so
// a row may give just its beginning; it is not used when status is 200.
struct LoginCase {
    const char* label;
    const char* email;
    const char* staffName;
    const char* password;
    int status;
    const char* error;
};

TEST_F(AuthTest, LoginChecksEmailNameAndPassword) {
    // The rows fix how strict each field is. The email is accepted with spaces around it and in
    // another case, while "chidi eze" and "cashier456 " are refused, so name and password must
    // match exactly. Deactivated staff get 403 with the right password but 401 with a wrong one,
    // so the password is judged before the account state is revealed.
    const LoginCase cases[] = {
        {"email in another case", "  DEMO@FreshMart.Example ", "Chidi Eze", "cashier456", 200, ""},
        {"wrong password", kBusinessEmail, "Chidi Eze", "cashier455", 401,
         "Invalid business email, staff name or password"},
        {"password with trailing space", kBusinessEmail, "Chidi Eze", "cashier456 ", 401,
         "Invalid business email"},
        {"unknown e-mail", "other@freshmart.example", "Chidi Eze", "cashier456", 401,
         "Invalid business email"},
        {"staff name in another case", kBusinessEmail, "chidi eze", "cashier456", 401,
         "Invalid business email"},
        {"deactivated staff", kBusinessEmail, "Ngozi Okafor", "inactive123", 403, "deactivated"},
        {"deactivated staff, wrong password", kBusinessEmail, "Ngozi Okafor", "guess", 401,
         "Invalid business email"},
        {"empty password", kBusinessEmail, "Chidi Eze", "", 400, "password is required"},
    };
    for (const LoginCase& c : cases) {
        // Adds the row's label to any failure inside the loop, which would otherwise not say which
        // login went wrong.
        SCOPED_TRACE(c.label);
        const Reply reply = m_sandbox.post(
            "/api/auth/staff-login",
            {{"business_email", c.email}, {"staff_name", c.staffName}, {"password", c.password}});
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.json["success"], c.status == 200);
        // An accepted login has no message to compare, so the error is read for refusals alone.
        if (c.status != 200) {
            EXPECT_NE(reply.json["error"].get<std::string>().find(c.error), std::string::npos)
                << reply.body;
        }
    }
}

TEST_F(AuthTest, LoginAnswersBusinessAndStaffRecords) {
    const Reply reply = m_sandbox.post("/api/auth/staff-login", {{"business_email", kBusinessEmail},
                                                                 {"staff_name", "Tunde Bello"},
                                                                 {"password", "cashier123"}});
    // Fatal, so the records below are not read out of a refusal that lacks them.
    ASSERT_EQ(reply.status, 200) << reply.body;
    const Json& business = reply.json["business"];
    EXPECT_EQ(business["id"], kBusinessId);
    EXPECT_EQ(business["currency"], "NGN");
    EXPECT_EQ(business["email"], kBusinessEmail);
    EXPECT_TRUE(business["business_address"].is_string());
    const Json& staff = reply.json["staff"];
    EXPECT_EQ(staff["id"], "staff_tunde");
    EXPECT_EQ(staff["full_name"], "Tunde Bello");
    EXPECT_EQ(staff["role"], "cashier");
    EXPECT_EQ(staff["shift_enabled"], true);
    EXPECT_EQ(staff["shift_start_time"], "08:00");
    EXPECT_EQ(staff["shift_end_time"], "16:00");
}

TEST_F(AuthTest, StaffWithoutShiftWindowHasNoShiftTimes) {
    const Reply reply = m_sandbox.post("/api/auth/staff-login", {{"business_email", kBusinessEmail},
                                                                 {"staff_name", kCashierName},
                                                                 {"password", kCashierPassword}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["staff"]["shift_enabled"], false);
    // The keys have to be absent altogether; a key holding null would still count as contained and
    // fail.
    EXPECT_FALSE(reply.json["staff"].contains("shift_start_time"));
    EXPECT_FALSE(reply.json["staff"].contains("shift_end_time"));
}

TEST_F(AuthTest, PasswordsAreStoredAsSaltedHashesOnly) {
    std::string stored;
    // With SQLite's write-ahead log, recent changes can still sit in the "-wal" file beside the
    // database, so both are searched. A file that does not exist adds nothing to the text.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream file(m_dir.file("sandbox.db") + suffix, std::ios::binary);
        // Stream buffer iterators copy every byte, including whitespace and zeros that formatted
        // reading would skip or stop at.
        stored.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_EQ(stored.find("cashier456"), std::string::npos);
    EXPECT_EQ(stored.find("manager123"), std::string::npos);
    // Also proves that data was read at all: the two checks above would pass on an empty string.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
}

TEST_F(AuthTest, BodyThatIsNotJsonIsRefused) {
    // Sends a form-style body as plain text. The refusal must still come as JSON with a success
    // flag and an error, so a client can parse it like other refusals.
    const Reply reply =
        m_sandbox.postRaw("/api/auth/staff-login", "business_email=x", "text/plain");
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json["success"], false);
    EXPECT_TRUE(reply.json["error"].is_string());
}

}  // namespace
}  // namespace sandbox_test

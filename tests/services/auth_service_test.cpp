/*
 * Runs staff logins end to end against a sandbox back office that each test starts for itself,
 * with a mock clock and its own preferences. Injected faults make the sandbox refuse, stay silent
 * or hold an answer, and stopping it stands for a lost connection. The outcome is read from the
 * requests the sandbox received, the stored preferences and the console lines. An online login
 * writes the cached record that offline logins are checked against, so tests that expect an
 * offline success log in online first.
 */
#include "services/auth_service.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "backoffice/staff_client.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "support/auth_test_store.h"
#include "support/database_wait.h"
#include "support/log_capture.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "utils/failure.h"

namespace {

using namespace std::chrono_literals;
namespace Keys = PreferenceKeys;

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kChidi = QStringLiteral("Chidi Eze");
const QString kChidiPassword = QStringLiteral("cashier456");
const QString kNoInternet =
    QStringLiteral("No internet connection. Please check your network and try again.");
const QString kMismatch = QStringLiteral(
    "Credentials do not match cached login. Please check your details and try again.");

// The login budget keeps its default here; BudgetedLogin sets one of its own on top.
Config configFor(const QString& baseUrl) {
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    return config;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

QDateTime at(int day, int hour, int minute) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
}

// The failure message of a login that must fail.
QString loginFailure(AuthService& auth, const QString& email, const QString& password,
                     const QString& staffName) {
    try {
        syncWait(auth.staffLogin(email, password, staffName));
        // ADD_FAILURE records the failure without leaving the function, so the empty text is
        // returned and the caller's comparison fails as well. Exceptions other than Failure pass
        // through to the test.
        ADD_FAILURE() << "login succeeded";
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

// A terminal's client, its reachability and its login over the test's preferences, with a login
// budget of its own and a request limit far longer than any test runs: a login that ends has
// not waited for the limit.
struct BudgetedLogin {
    BudgetedLogin(const QString& baseUrl, PreferencesStore& preferences,
                  std::chrono::milliseconds budget)
        : config(configWith(baseUrl, budget)),
          api(config),
          status(api),
          staffClient(api),
          auth(preferences, staffClient, config) {}

    // Static, because it is called in the initializer list before any member has been built.
    static Config configWith(const QString& baseUrl, std::chrono::milliseconds budget) {
        Config config = configFor(baseUrl);
        config.requestTimeout = 10min;
        config.loginBudget = budget;
        return config;
    }

    // Members are built in the order declared here, whatever the initializer list says, and
    // config, api and staffClient are each passed to members below them.
    Config config;
    ApiService api;
    BackOfficeStatus status;
    StaffClient staffClient;
    AuthService auth;
};

class AuthServiceSandboxTest : public ::testing::Test {
protected:
    // The expected stamps and ages count from 10:00 on 1 May.
    void SetUp() override { m_clock = &MockClock::install(at(1, 10, 0)); }
    void TearDown() override { MockClock::uninstall(); }

    // ASSERT_TRUE needs a function returning void. When it fails it leaves only this helper, and
    // the calling test carries on.
    void loginChidiOnline() {
        ASSERT_TRUE(syncWait(m_auth.staffLogin(kEmail, kChidiPassword, kChidi)));
    }

    // Declared first because m_config asks it for its address. Being destroyed last, it also
    // outlasts the client and the service that talk to it.
    SandboxServer m_sandbox{sandboxExecutable()};
    AuthTestStore m_prefs;
    Config m_config = configFor(m_sandbox.baseUrl());
    ApiService m_api{m_config};
    StaffClient m_staffClient{m_api};
    AuthService m_auth{m_prefs.store(), m_staffClient, m_config};
    MockClock* m_clock = nullptr;
};

TEST_F(AuthServiceSandboxTest, OnlineLoginStoresTheSessionAndANewCachedRecord) {
    // Empties the list so that front() below is the login request.
    m_sandbox.clearReceivedRequests();
    ASSERT_TRUE(syncWait(m_auth.staffLogin(QStringLiteral(" Demo@FreshMart.example "),
                                           kChidiPassword, QStringLiteral(" Chidi Eze "))));

    // The e-mail goes out exactly as passed in, the keys in their order.
    const JsonMap login = m_sandbox.receivedRequests().front();
    EXPECT_EQ(login.at("path"), "/api/auth/staff-login");
    EXPECT_EQ(login.at("body"),
              R"({"business_email":" Demo@FreshMart.example ","staff_name":" Chidi Eze ",)"
              R"("password":"cashier456"})");

    const JsonMap business = m_prefs.object(Keys::business);
    EXPECT_EQ(business.at("id"), "biz_freshmart");
    for (const char* key : {"business_address", "phone_number", "contact_person"}) {
        EXPECT_TRUE(business.at(key).is_string()) << key;
    }
    const JsonMap staff = m_prefs.object(Keys::staff);
    EXPECT_EQ(staff.at("id"), "staff_chidi");
    EXPECT_EQ(m_prefs.store().getString(Keys::lastActivity), "2024-05-01T10:00:00.000");
    EXPECT_FALSE(m_prefs.store().containsKey(Keys::offlineSessionActive));

    const JsonMap record = m_prefs.object(Keys::cachedCredentials);
    std::vector<std::string> keys;
    // The keys are compared in sequence. The expected list is not alphabetical, so JsonMap has to
    // keep insertion order for this to match.
    for (const auto& item : record.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"business_email", "staff_name", "password_hash",
                                              "cached_at", "shift_enabled", "shift_start_time",
                                              "shift_end_time", "business_data", "staff_data"}));
    // The request carried the e-mail as typed, but the record holds it trimmed and in lower case.
    // The name is only trimmed and keeps its capitals.
    EXPECT_EQ(record.at("business_email"), "demo@freshmart.example");
    EXPECT_EQ(record.at("staff_name"), "Chidi Eze");
    EXPECT_EQ(record.at("cached_at"), "2024-05-01T10:00:00.000");
    // The record carries full copies of the business and the staff member, so an offline login can
    // restore the session without the back office.
    EXPECT_EQ(record.at("business_data"), business);
    EXPECT_EQ(record.at("staff_data"), staff);
    EXPECT_EQ(record.at("password_hash").get<std::string>().rfind("$argon2id$", 0), 0U);

    EXPECT_TRUE(m_auth.isLoggedIn());
    EXPECT_EQ(m_auth.getCurrentStaff()->fullName, kChidi);
    EXPECT_EQ(m_auth.getCurrentBusiness()->id, QStringLiteral("biz_freshmart"));
}

TEST_F(AuthServiceSandboxTest, ProfileEnrichesTheStoredBusinessAndItsFailureIsIgnored) {
    const JsonMap credentials = {{"business_email", utf8(kEmail)},
                                 {"staff_name", utf8(kChidi)},
                                 {"password", utf8(kChidiPassword)}};
    // The login is sent straight to the sandbox here, which gives the business as it looks before
    // any profile is merged into it.
    const JsonMap asReceived =
        m_sandbox.control("POST", QStringLiteral("/api/auth/staff-login"), credentials)
            .at("business");
    // The profile answer in the first case has an address and a phone number only. The missing
    // contact person is stored as an empty text, neither left out nor made null.
    JsonMap enriched = asReceived;
    enriched["business_address"] = "14 Profile Close";
    enriched["phone_number"] = "+234 1 555 0100";
    enriched["contact_person"] = "";  // the profile lacks it

    struct Case {
        const char* name;
        JsonMap fault;
        JsonMap stored;
    };
    // The last case has the word "timeout" in its error text. In the answer to a login that leads
    // to the offline road, but here the login has already succeeded.
    const Case cases[] = {
        {"profile answered",
         {{"mode", "status"},
          {"status", 200},
          {"content_type", "application/json"},
          {"body", R"({"success":true,"profile":{"business_address":"14 Profile Close",)"
                   R"("phone_number":"+234 1 555 0100"}})"}},
         enriched},
        {"profile refused", {{"mode", "status"}, {"status", 500}}, asReceived},
        {"profile not JSON", {{"mode", "html"}}, asReceived},
        {"refusal with a marker word",
         {{"mode", "status"},
          {"status", 504},
          {"content_type", "application/json"},
          {"body", R"({"success":false,"error":"Upstream timeout"})"}},
         asReceived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a business stored by the previous case could pass for this one's.
        m_prefs.store().remove(Keys::business);
        m_sandbox.clearReceivedRequests();
        JsonMap fault = c.fault;
        // The count and the path prefix limit the fault to one profile request, so the login
        // before it is answered normally.
        fault["count"] = 1;
        fault["path_prefix"] = "/api/settings/profile";
        m_sandbox.injectFault(fault);

        loginChidiOnline();

        const JsonMap requests = m_sandbox.receivedRequests();
        // One login and one profile request: a failed profile is not asked for again.
        ASSERT_EQ(requests.size(), 2U);
        EXPECT_EQ(requests[1].at("method"), "GET");
        EXPECT_EQ(requests[1].at("path"), "/api/settings/profile");
        EXPECT_EQ(requests[1].at("query"), JsonMap({{"business_id", "biz_freshmart"}}));
        EXPECT_EQ(m_prefs.object(Keys::business), c.stored);
        // The cached copy must hold the merged business too, so the record has to be written after
        // the profile has been dealt with.
        EXPECT_EQ(m_prefs.object(Keys::cachedCredentials).at("business_data"), c.stored);
        // A failed profile request is not a lost login: no offline session.
        EXPECT_FALSE(m_prefs.store().containsKey(Keys::offlineSessionActive));
    }
}

TEST_F(AuthServiceSandboxTest, RefusalPassesTheMessageOnAndLeavesTheSessionAlone) {
    struct Case {
        const char* name;
        JsonMap fault;  // null: no fault
        QString staffName;
        QString password;
        QString message;
    };
    // Status 200 does not make a login: "success" false refuses it, and without an error text the
    // message falls back to "Login failed".
    const JsonMap missingError = {{"mode", "status"},
                                  {"count", 1},
                                  {"path_prefix", "/api/auth"},
                                  {"status", 200},
                                  {"body", R"({"success":false})"},
                                  {"content_type", "application/json"}};
    // The first password differs from the right one only by a trailing space, so passwords are not
    // trimmed the way names and e-mails are.
    const Case cases[] = {
        {"wrong password", nullptr, kChidi, QStringLiteral("cashier456 "),
         QStringLiteral("Invalid business email, staff name or password")},
        {"deactivated", nullptr, QStringLiteral("Ngozi Okafor"), QStringLiteral("inactive123"),
         QStringLiteral("This staff account has been deactivated. Please contact your manager.")},
        {"no error text", missingError, kChidi, kChidiPassword, QStringLiteral("Login failed")},
    };
    // These ids differ from that of the staff member logging in, so a refusal that overwrote the
    // session would show.
    m_prefs.setObject(Keys::business, {{"id", "biz_before"}});
    m_prefs.setObject(Keys::staff, {{"id", "staff_before"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fault.is_null()) {
            m_sandbox.injectFault(c.fault);
        }
        EXPECT_EQ(loginFailure(m_auth, kEmail, c.password, c.staffName), c.message);
        EXPECT_EQ(m_prefs.object(Keys::business).at("id"), "biz_before");
        EXPECT_EQ(m_prefs.object(Keys::staff).at("id"), "staff_before");
        EXPECT_FALSE(m_prefs.store().containsKey(Keys::lastActivity));
        EXPECT_FALSE(m_prefs.store().containsKey(Keys::cachedCredentials));
    }
}

TEST_F(AuthServiceSandboxTest, RefusalWhoseTextHoldsAMarkerWordTriesOfflineLogin) {
    // The back office does answer here, with status 504. What sends the login to the cache is the
    // word "timeout" in the error text; the refusals without such a word reach the cashier
    // directly.
    m_sandbox.injectFault({{"mode", "status"},
                           {"count", 1},
                           {"path_prefix", "/api/auth"},
                           {"status", 504},
                           {"body", R"({"success":false,"error":"Upstream timeout"})"},
                           {"content_type", "application/json"}});
    testing::internal::CaptureStderr();
    const QString message = loginFailure(m_auth, kEmail, kChidiPassword, kChidi);
    const std::string console = testing::internal::GetCapturedStderr();

    // Nothing has been cached, so the offline answer takes the place of the back office's own
    // error text.
    EXPECT_EQ(message,
              QStringLiteral("No cached credentials. Please connect to the internet to log in."));
    EXPECT_EQ(console,
              "[AUTH] Caught error: Exception: Upstream timeout\n"
              "[AUTH] Network error detected — trying offline login\n"
              "[AUTH] Offline login result: No cached credentials. Please connect to the "
              "internet to log in.\n");
}

TEST_F(AuthServiceSandboxTest, UnreachableBackOfficeLogsInOfflineAgainstTheCache) {
    loginChidiOnline();
    m_sandbox.stop();
    // One hour on, the activity stamp must read 11:00, which tells the offline login's stamp from
    // the online one at 10:00.
    m_clock->advanceSecs(3600);
    // With the stored business gone, finding it again below proves that it was restored from the
    // cached record.
    m_prefs.store().remove(Keys::business);

    testing::internal::CaptureStderr();
    // The e-mail's letter case does not count offline.
    EXPECT_TRUE(syncWait(
        m_auth.staffLogin(QStringLiteral("DEMO@freshmart.example"), kChidiPassword, kChidi)));
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(console, "[AUTH] Caught error: Exception: " + kNoInternet.toStdString() +
                           "\n[AUTH] Network error detected — trying offline login\n"
                           "[AUTH] Offline login result: ok\n");
    EXPECT_EQ(m_prefs.object(Keys::business).at("id"), "biz_freshmart");
    EXPECT_EQ(m_prefs.store().getBool(Keys::offlineSessionActive), true);
    EXPECT_EQ(m_prefs.store().getString(Keys::lastActivity), "2024-05-01T11:00:00.000");

    // Each refusal reaches the cashier word for word.
    struct Case {
        QString staffName;
        QString password;
    };
    // The name's letter case counts, unlike the e-mail's, and so does a trailing space in the
    // password. The record covers one staff member, so another name is refused with the same text,
    // which does not tell which detail was wrong.
    const Case mismatches[] = {
        {QStringLiteral("chidi eze"), kChidiPassword},
        {kChidi, QStringLiteral("cashier456 ")},
        {QStringLiteral("Tunde Bello"), QStringLiteral("cashier123")},
    };
    for (const Case& c : mismatches) {
        SCOPED_TRACE(c.staffName.toStdString() + "/" + c.password.toStdString());
        EXPECT_EQ(loginFailure(m_auth, kEmail, c.password, c.staffName), kMismatch);
    }
}

// The back office takes the login and never answers: once the budget has passed, the cached
// credentials answer by the road a lost connection takes, and the back office counts as
// unreachable for everything else that asks it.
TEST_F(AuthServiceSandboxTest, SilentBackOfficeLetsTheCacheAnswerWithinTheLoginBudget) {
    loginChidiOnline();
    m_prefs.store().remove(Keys::business);
    // Set after the online login, which would otherwise have been silenced too. No count is given.
    m_sandbox.injectFault({{"mode", "silent"}, {"path_prefix", "/api/auth/staff-login"}});
    m_sandbox.clearReceivedRequests();
    // This terminal shares the preferences with m_auth, so it finds the record cached above. Its
    // budget of 200 ms is far below its request limit of ten minutes.
    BudgetedLogin terminal(m_sandbox.baseUrl(), m_prefs.store(), 200ms);

    const LogCapture console("dorix.auth");
    EXPECT_TRUE(syncWait(terminal.auth.staffLogin(kEmail, kChidiPassword, kChidi)));

    // Running out of budget is reported as a network error, and that is what leads to the offline
    // login.
    EXPECT_EQ(console.lines(),
              QStringList({"[AUTH] Caught error: Exception: Network error: The request timed out",
                           "[AUTH] Network error detected — trying offline login",
                           "[AUTH] Offline login result: ok"}));
    EXPECT_EQ(m_prefs.store().getBool(Keys::offlineSessionActive), true);
    EXPECT_EQ(m_prefs.object(Keys::business).at("id"), "biz_freshmart");
    EXPECT_TRUE(terminal.status.isUnreachable());
    const JsonMap requests = m_sandbox.receivedRequests();
    // A single request: the login was not repeated, and no profile was asked for after it.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].at("silenced"), true);
}

// The back office holds its answer to the login until the test lets it go. With credentials
// cached that can answer this login, that is within the budget (ten minutes here); when the
// cache cannot answer it, no budget applies (1 ms here would long have passed). Either way
// the answer logs in online.
TEST_F(AuthServiceSandboxTest, HeldAnswerLogsInOnlineWithinTheBudgetOrWhenTheCacheCannotAnswer) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::chrono::milliseconds budget;
    };
    // The last three cases are the ways a cache cannot answer: no record, a record for someone
    // else, and a record past its three days.
    const Case cases[] = {
        {"cached, within the budget", [&] { loginChidiOnline(); }, 10min},
        {"nothing cached", [&] { m_prefs.store().remove(Keys::cachedCredentials); }, 1ms},
        {"another staff member cached",
         [&] {
             ASSERT_TRUE(syncWait(m_auth.staffLogin(kEmail, QStringLiteral("manager123"),
                                                    QStringLiteral("Amaka Obi"))));
         },
         1ms},
        {"cached four days ago",
         [&] {
             loginChidiOnline();
             // 4 * 24 * 3600 seconds moves the clock to 10:00 on 5 May, where the record is four
             // days old.
             m_clock->advanceSecs(4 * 24 * 3600);
         },
         1ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock goes back for each case, so none inherits a time moved by another.
        m_clock->set(Timestamp::fromQDateTime(at(1, 10, 0)));
        c.prepare();
        // Removed so that the staff found at the end must come from the login under test and not
        // from the preparation.
        m_prefs.store().remove(Keys::staff);
        // Injected after prepare(), whose own login would otherwise use up the single hold and
        // wait for a release that comes only later.
        m_sandbox.injectFault({{"mode", "slow"},
                               {"count", 1},
                               {"path_prefix", "/api/auth/staff-login"},
                               {"delay_ms", 0},
                               {"hold", true}});
        m_sandbox.clearReceivedRequests();
        BudgetedLogin terminal(m_sandbox.baseUrl(), m_prefs.store(), c.budget);

        // The task starts running on creation and suspends while the request is open, so the test
        // can go on and await it later.
        QCoro::Task<bool> login = terminal.auth.staffLogin(kEmail, kChidiPassword, kChidi);
        // The release waits until the request has arrived, so the login really has been left
        // without an answer for a while.
        ASSERT_TRUE(waitFor([&] { return !m_sandbox.receivedRequests().empty(); }));
        m_sandbox.releaseHeld();
        EXPECT_TRUE(syncWait(std::move(login)));

        EXPECT_FALSE(m_prefs.store().containsKey(Keys::offlineSessionActive));
        EXPECT_EQ(m_prefs.object(Keys::staff).at("id"), "staff_chidi");
        EXPECT_EQ(m_prefs.object(Keys::cachedCredentials).at("staff_name"), "Chidi Eze");
        // The stamp equals the present time, so this login wrote the record anew. In the last case
        // that replaces a stamp of 1 May with one of 5 May.
        EXPECT_EQ(m_prefs.object(Keys::cachedCredentials).at("cached_at"),
                  utf8(Clock::now().toIsoText()));
        EXPECT_FALSE(terminal.status.isUnreachable());
    }
}

TEST_F(AuthServiceSandboxTest, NoConsoleLineOrFileShowsThePasswordOrItsVerifier) {
    testing::internal::CaptureStderr();
    loginChidiOnline();
    const std::string verifier =
        m_prefs.object(Keys::cachedCredentials).at("password_hash").get<std::string>();
    m_sandbox.stop();
    // With the online login before it and the mismatch after it, the capture covers an online
    // success, an offline success and an offline refusal.
    syncWait(m_auth.staffLogin(kEmail, kChidiPassword, kChidi));
    loginFailure(m_auth, kEmail, QStringLiteral("cashier456 "), kChidi);
    const std::string console = testing::internal::GetCapturedStderr();

    // The mistyped password contains this text as well, so the search covers both passwords that
    // were used.
    EXPECT_EQ(console.find("cashier456"), std::string::npos);
    EXPECT_EQ(console.find(verifier), std::string::npos);
    EXPECT_FALSE(m_prefs.fileContents().contains("cashier456"));
}

TEST_F(AuthServiceSandboxTest, CachedLoginIsUsableForThreeWholeDays) {
    loginChidiOnline();
    m_sandbox.stop();

    struct Case {
        QDateTime now;
        bool fresh;
        int ageDays;
    };
    // Age is counted in full spans of 24 hours from 10:00 on 1 May, not in calendar days. At 09:59
    // on 5 May it is 3 days 23 h 59 min, which counts as 3 and is still usable; one minute later
    // it is 4.
    const Case cases[] = {
        {at(4, 10, 0), true, 3},
        {at(5, 9, 59), true, 3},
        {at(5, 10, 0), false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        m_clock->set(Timestamp::fromQDateTime(c.now));
        EXPECT_EQ(m_auth.isCacheFresh(), c.fresh);
        EXPECT_EQ(m_auth.cacheAgeInDays(), c.ageDays);
        if (c.fresh) {
            // An offline success does not renew the record: after the login on 4 May, the age on 5
            // May still counts from 1 May.
            EXPECT_TRUE(syncWait(m_auth.staffLogin(kEmail, kChidiPassword, kChidi)));
        } else {
            EXPECT_EQ(loginFailure(m_auth, kEmail, kChidiPassword, kChidi),
                      QStringLiteral("Your cached login has expired (older than 3 days). Please "
                                     "connect to the internet to log in."));
        }
    }
}

TEST_F(AuthServiceSandboxTest, RefreshStaffInfoFollowsTheBackOffice) {
    loginChidiOnline();
    // The name and role are made stale and a key is added that the back office does not send.
    m_prefs.setObject(Keys::staff, {{"id", "staff_chidi"},
                                    {"full_name", "Old Name"},
                                    {"role", "manager"},
                                    {"shift_enabled", true},
                                    {"shift_start_time", "09:00"},
                                    {"shift_end_time", "17:00"},
                                    {"extra", 1}});

    const std::optional<StaffInfo> refreshed = syncWait(m_auth.refreshStaffInfo());

    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->fullName, kChidi);
    EXPECT_EQ(refreshed->role, QStringLiteral("cashier"));
    // The stored record is replaced and not merged: "extra" is gone and the role is "cashier"
    // again.
    EXPECT_EQ(m_prefs.object(Keys::staff), JsonMap::parse(R"({"id":"staff_chidi",
        "full_name":"Chidi Eze","role":"cashier","shift_enabled":true,
        "shift_start_time":"09:00","shift_end_time":"17:00"})"));

    // Unreachable: the stored staff stays as it is.
    m_sandbox.stop();
    const JsonMap before = m_prefs.object(Keys::staff);
    // When the back office cannot be reached the stored staff member is returned, so a lost
    // connection does not look like a deactivation, which gives an empty result.
    EXPECT_EQ(syncWait(m_auth.refreshStaffInfo())->fullName, kChidi);
    EXPECT_EQ(m_prefs.object(Keys::staff), before);
}

TEST_F(AuthServiceSandboxTest, RefreshStaffInfoLogsOutADeactivatedStaffMember) {
    loginChidiOnline();
    // The refresh goes by the stored record, so swapping it makes the service ask about a
    // deactivated member while the session itself came from a valid login.
    m_prefs.setObject(Keys::staff, {{"id", "staff_ngozi"}, {"full_name", "Ngozi Okafor"}});
    m_prefs.store().setString(Keys::tillId, QStringLiteral("till_1"));

    EXPECT_FALSE(syncWait(m_auth.refreshStaffInfo()));

    EXPECT_FALSE(m_auth.isLoggedIn());
    EXPECT_FALSE(m_prefs.store().containsKey(Keys::lastActivity));
    // The forced logout removes the session only. The till and the cached login stay, as they do
    // after an ordinary logout.
    EXPECT_TRUE(m_prefs.store().containsKey(Keys::tillId));
    EXPECT_TRUE(m_prefs.store().containsKey(Keys::cachedCredentials));
}

}  // namespace

/*
 * Exercises the login rules that hold without a back office: cached credentials, shift hours,
 * session expiry, logout and the reading of stored records. A test puts state into a preferences
 * store, sets a mock clock where the hour matters and calls the service directly, then checks the
 * answer and the keys left behind. Caching has to come before an offline login that should
 * succeed, because the cached record carries the password hash, the time of caching and the shift
 * hours that the login is checked against.
 */
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "backoffice/staff_client.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "services/auth_service.h"
#include "support/auth_test_store.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

namespace Keys = PreferenceKeys;

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kName = QStringLiteral("Tunde Bello");
const QString kPassword = QStringLiteral("cashier123");
const QString kOk = QStringLiteral("ok");
const QString kUnverifiable =
    QStringLiteral("Unable to verify login offline. Please connect to the internet.");

QDateTime at(int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second));
}

// The flag is read only after the step has ended. Both parameters are taken by value, so the
// coroutine frame keeps the task and the flag alive while it is suspended.
QCoro::Task<bool> turnedAtTheEnd(QCoro::Task<> step, std::shared_ptr<bool> turned) {
    co_await std::move(step);
    co_return *turned;
}

// Whether the event loop turned while the step ran: a timer queued just before it has fired
// by the time it ends. A step that blocks the thread ends before the timer can fire.
bool eventLoopTurnedDuring(const std::function<QCoro::Task<>()>& step) {
    // Shared with the timer's callback, which may still be pending when this function returns if
    // the step never let the loop turn.
    auto turned = std::make_shared<bool>(false);
    // Queued before step() is called, since a QCoro task starts running as soon as it is created.
    QTimer::singleShot(0, [turned] { *turned = true; });
    return syncWait(turnedAtTheEnd(step(), turned));
}

// Offline rules need no back office: nothing here reaches the network.
class AuthOfflineRulesTest : public ::testing::Test {
protected:
    // Records stamped 09:00 on 1 May are eleven hours old at this time, well inside the three days
    // a cached login lasts. Tests that depend on another hour set it themselves.
    void SetUp() override { m_clock = &MockClock::install(at(1, 20, 0)); }
    void TearDown() override { MockClock::uninstall(); }

    void setTime(const QDateTime& now) { m_clock->set(Timestamp::fromQDateTime(now)); }

    QString offlineLogin(const QString& email, const QString& name, const QString& password) {
        return syncWait(m_auth._offlineLogin(email, name, password));
    }

    // The record is stamped with the mock clock's time at this call, so the time set beforehand
    // decides how old it is later.
    void cache(const QString& email, const QString& name, const QString& password,
               const JsonMap& staff) {
        syncWait(m_auth._cacheCredentials(email, name, password, staff));
    }

    // The switch is a JSON value and not a bool, so that a test can also store the text "true" in
    // it.
    void cacheWithShift(const JsonMap& start, const JsonMap& end, const JsonMap& enabled = true) {
        cache(kEmail, kName, kPassword,
              {{"id", "staff_tunde"},
               {"shift_enabled", enabled},
               {"shift_start_time", start},
               {"shift_end_time", end}});
    }

    // Members are built in the order declared and destroyed in reverse. Each one is passed to a
    // later one, so moving m_auth or m_api up would hand them objects not yet built.
    AuthTestStore m_prefs;
    Config m_config;
    ApiService m_api{m_config};
    StaffClient m_staffClient{m_api};
    AuthService m_auth{m_prefs.store(), m_staffClient, m_config};
    MockClock* m_clock = nullptr;
};

TEST_F(AuthOfflineRulesTest, OvernightShiftWindowCountsBothEndsAsInside) {
    cacheWithShift("22:00", "06:00");
    struct Case {
        QDateTime now;
        QString result;
    };
    // The start is later than the end, so the window wraps midnight: 23:30 is inside for being
    // after 22:00, 05:59 for being before 06:00. The end minute belongs to the window as a whole,
    // so 06:00:59 passes and 06:01 does not.
    const Case cases[] = {
        {at(1, 23, 30), kOk},
        {at(2, 5, 59), kOk},
        {at(2, 6, 0, 59), kOk},
        {at(2, 6, 1),
         QStringLiteral("You are outside your scheduled shift time (22:00 - 06:00). Current "
                        "time: 06:01")},
        {at(2, 21, 59),
         QStringLiteral("You are outside your scheduled shift time (22:00 - 06:00). Current "
                        "time: 21:59")},
        {at(2, 22, 0), kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        setTime(c.now);
        EXPECT_EQ(offlineLogin(kEmail, kName, kPassword), c.result);
    }
}

TEST_F(AuthOfflineRulesTest, ShiftWindowMessageShowsHoursAndMinutesOnly) {
    cacheWithShift("08:00:00", "16:30:00");
    setTime(at(1, 18, 42));
    EXPECT_EQ(offlineLogin(kEmail, kName, kPassword),
              QStringLiteral("You are outside your scheduled shift time (08:00 - 16:30). Current "
                             "time: 18:42"));
    // The credentials were right, yet a refusal over the hours must not open an offline session.
    EXPECT_FALSE(m_prefs.store().containsKey(Keys::offlineSessionActive));
}

TEST_F(AuthOfflineRulesTest, ShiftWindowIsCheckedOnlyWhenSwitchedOnWithBothEnds) {
    // 03:00 lies outside the hours in the table, so an "ok" means the window was not applied. Only
    // a JSON true switches it on; the text "true" does not.
    setTime(at(1, 3, 0));
    const struct {
        const char* name;
        JsonMap start;
        JsonMap end;
        JsonMap enabled;
    } cases[] = {
        {"no end", "08:00", nullptr, true},
        {"enabled as text", "08:00", "16:00", "true"},
        {"switched off", "08:00", "16:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cacheWithShift(c.start, c.end, c.enabled);
        EXPECT_EQ(offlineLogin(kEmail, kName, kPassword), kOk);
    }
}

TEST_F(AuthOfflineRulesTest, TimeToSecondsReadsWhatItCan) {
    // A part that is not a number counts as 0 and the others still count: "xx:30" gives 30 * 60 =
    // 1800, "08:xx:15" gives 8 * 3600 + 15 = 28815. Text without a colon gives 0, so "8" is not
    // eight hours.
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"08:30", 30600}, {"08:30:15", 30615}, {"23:59:59", 86399}, {"8", 0},
        {"", 0},          {"xx:30", 1800},     {"08:xx:15", 28815},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AuthService::_timeToSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
    }
}

TEST_F(AuthOfflineRulesTest, SessionExpiresByWholeMinutesOnlineAndWholeHoursOffline) {
    // Elapsed time is cut to whole units before it is compared: 480 min 59 s counts as 480 minutes
    // and 24 h 59 min as 24 hours, both still within the limit. A missing activity time means
    // expired online but not offline.
    const struct {
        const char* name;
        bool offline;
        std::int64_t secondsAway;  // negative: no last activity stored
        bool expired;
    } cases[] = {
        {"online 480 min 59 s", false, 480 * 60 + 59, false},
        {"online 481 min", false, 481 * 60, true},
        {"offline 24 h 59 min", true, 24 * 3600 + 59 * 60, false},
        {"offline 25 h", true, 25 * 3600, true},
        {"online, never active", false, -1, true},
        {"offline, never active", true, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the activity time and the offline mark left by the previous case.
        m_auth.logout();
        setTime(at(1, 8, 0));
        if (c.offline) {
            m_prefs.store().setBool(Keys::offlineSessionActive, true);
        }
        if (c.secondsAway >= 0) {
            // The activity is stamped first and the clock moved afterwards, so the time away is
            // exactly secondsAway.
            m_auth.updateLastActivity();
            m_clock->advanceSecs(c.secondsAway);
        }
        EXPECT_EQ(m_auth.isSessionExpired(), c.expired);
    }
}

TEST_F(AuthOfflineRulesTest, UnreadableLastActivityIsAFailureNotAnExpiry) {
    // Text that is present but unreadable is kept apart from a missing key, which would count as
    // an expired online session.
    m_prefs.store().setString(Keys::lastActivity, QStringLiteral("yesterday"));
    EXPECT_THROW(m_auth.isSessionExpired(), Failure);
}

TEST_F(AuthOfflineRulesTest, CachedRecordProblemsAreReportedInTheirOrder) {
    // The age is checked before the details: in the last case the e-mail "x" would not match
    // either, but the expiry message is the one returned. The record with a numeric e-mail is
    // fresh and still refused, because only the login reads that field.
    const struct {
        const char* name;
        const char* record;  // nullptr: no record
        QString message;
        bool fresh = false;  // freshness reads only "cached_at"
    } cases[] = {
        {"no record", nullptr,
         QStringLiteral("No cached credentials. Please connect to the internet to log in.")},
        {"not JSON", "{broken", kUnverifiable},
        {"not an object", "[1]", kUnverifiable},
        {"no cached_at", R"({"business_email":"demo@freshmart.example"})",
         QStringLiteral("Unable to verify cached login. Please connect to the internet.")},
        {"cached_at not a time", R"({"cached_at":"soon"})", kUnverifiable},
        {"e-mail not a text", R"({"business_email":5,"cached_at":"2024-05-01T09:00:00.000"})",
         kUnverifiable, true},
        {"expired before compared", R"({"business_email":"x","cached_at":"2024-04-01T09:00:00"})",
         QStringLiteral("Your cached login has expired (older than 3 days). Please connect to "
                        "the internet to log in.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.record) {
            m_prefs.store().setString(Keys::cachedCredentials, QString::fromLatin1(c.record));
        } else {
            m_prefs.store().remove(Keys::cachedCredentials);
        }
        EXPECT_EQ(offlineLogin(kEmail, kName, kPassword), c.message);
        // Presence alone is asked here, so even a record that cannot be parsed counts as cached.
        EXPECT_EQ(m_auth.hasCachedCredentials(), c.record != nullptr);
        EXPECT_EQ(m_auth.isCacheFresh(), c.fresh);
        EXPECT_FALSE(m_prefs.store().containsKey(Keys::offlineSessionActive));
    }
    m_prefs.store().setString(Keys::cachedCredentials, QStringLiteral("{broken"));
    // -1 marks an age that cannot be read, distinct from 0 for a record less than a day old.
    EXPECT_EQ(m_auth.cacheAgeInDays(), -1);
}

TEST_F(AuthOfflineRulesTest, OldSha256DigestIsAcceptedOnceThenReplaced) {
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(kPassword.toUtf8(), QCryptographicHash::Sha256).toHex());
    JsonMap record = {{"business_email", "demo@freshmart.example"},
                      {"staff_name", "Tunde Bello"},
                      {"password_hash", digest.toStdString()},
                      {"cached_at", "2024-05-01T09:00:00.000"},
                      {"shift_enabled", false},
                      {"shift_start_time", nullptr},
                      {"shift_end_time", nullptr},
                      {"business_data", {{"id", "biz_freshmart"}}},
                      {"staff_data", {{"id", "staff_tunde"}}}};
    m_prefs.setObject(Keys::cachedCredentials, record);

    // The trailing space makes this a different password. A failed attempt must leave the record
    // as it was, so the digest is replaced only after a match.
    EXPECT_EQ(offlineLogin(kEmail, kName, QStringLiteral("cashier123 ")),
              QStringLiteral("Credentials do not match cached login. Please check your details "
                             "and try again."));
    EXPECT_EQ(m_prefs.object(Keys::cachedCredentials), record);

    EXPECT_EQ(offlineLogin(kEmail, kName, kPassword), kOk);
    const JsonMap replaced = m_prefs.object(Keys::cachedCredentials);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(replaced.at("password_hash").get<std::string>().rfind("$argon2id$", 0), 0U);
    // With the new hash copied into the expected record, the comparison shows that nothing else
    // changed. In particular cached_at stays, so replacing the digest does not lengthen the life
    // of the cached login.
    record["password_hash"] = replaced.at("password_hash");
    EXPECT_EQ(replaced, record);
    // This login is checked against the new hash, since the digest is gone.
    EXPECT_EQ(offlineLogin(kEmail, kName, kPassword), kOk);
}

TEST_F(AuthOfflineRulesTest, OfflineLoginWithoutBusinessDataKeepsWhatWasStored) {
    cache(kEmail, kName, kPassword, nullptr);
    const JsonMap record = m_prefs.object(Keys::cachedCredentials);
    EXPECT_EQ(record.at("shift_enabled"), false);
    EXPECT_TRUE(record.at("business_data").is_null());

    // The e-mail is compared without outer spaces and letter case; the name has its outer spaces
    // removed.
    EXPECT_EQ(offlineLogin(QStringLiteral("  Demo@FreshMart.EXAMPLE "),
                           QStringLiteral(" Tunde Bello "), kPassword),
              kOk);
    // The record's business_data is null, so there is nothing to restore. The login still returns
    // "ok" and marks the offline session, while isLoggedIn() stays false.
    EXPECT_FALSE(m_prefs.store().containsKey(Keys::business));
    EXPECT_FALSE(m_auth.isLoggedIn());
    EXPECT_EQ(m_prefs.store().getBool(Keys::offlineSessionActive), true);
}

TEST_F(AuthOfflineRulesTest, LogoutRemovesOnlyTheSessionKeys) {
    m_prefs.setObject(Keys::business, {{"id", "b"}});
    m_prefs.setObject(Keys::staff, {{"id", "s"}});
    m_auth.updateLastActivity();
    m_prefs.store().setBool(Keys::offlineSessionActive, true);
    // The cached record has to outlast a logout, or nobody could log in offline afterwards.
    cache(kEmail, kName, kPassword, nullptr);
    m_prefs.store().setString(Keys::shiftId, QStringLiteral("shift_1"));
    m_prefs.store().setBool(Keys::autoPrint, false);

    m_auth.logout();

    for (const char* key :
         {Keys::business, Keys::staff, Keys::lastActivity, Keys::offlineSessionActive}) {
        EXPECT_FALSE(m_prefs.store().containsKey(key)) << key;
    }
    for (const char* key : {Keys::cachedCredentials, Keys::shiftId, Keys::autoPrint}) {
        EXPECT_TRUE(m_prefs.store().containsKey(key)) << key;
    }
    EXPECT_FALSE(m_auth.getCurrentStaff());
}

TEST_F(AuthOfflineRulesTest, StoredRecordThatIsNotAnObjectFailsToRead) {
    m_prefs.store().setString(Keys::staff, QStringLiteral("[]"));
    m_prefs.store().setString(Keys::business, QStringLiteral(R"({"id":5})"));
    EXPECT_THROW(m_auth.getCurrentStaff(), Failure);
    EXPECT_THROW(m_auth.getCurrentBusiness(), Failure);
    // isLoggedIn() does not read the records' contents, so it can be true while both getters
    // throw.
    EXPECT_TRUE(m_auth.isLoggedIn());
}

TEST_F(AuthOfflineRulesTest, CachedShiftSwitchIsTheStaffValueWithAbsentOrNullAsFalse) {
    // The cases are JSON texts so that an absent key and a null stay distinct inputs. The text
    // "true" is cached unchanged; it is the login that does not take it as switched on.
    const struct {
        const char* staff;
        JsonMap cached;
    } cases[] = {
        {R"({"id":"s","shift_enabled":true})", true},
        {R"({"id":"s","shift_enabled":"true"})", "true"},
        {R"({"id":"s","shift_enabled":null})", false},
        {R"({"id":"s"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staff);
        cache(kEmail, kName, kPassword, JsonMap::parse(c.staff));
        EXPECT_EQ(m_prefs.object(Keys::cachedCredentials).at("shift_enabled"), c.cached);
    }
}

// Argon2id works for tens of milliseconds and the screen must keep turning meanwhile.
TEST_F(AuthOfflineRulesTest, PasswordWorkLeavesTheEventLoopTurning) {
    EXPECT_TRUE(eventLoopTurnedDuring(
        [&] { return m_auth._cacheCredentials(kEmail, kName, kPassword, nullptr); }));
    QString result;
    // The captures live in the closure and not in the coroutine frame, so the closure must outlive
    // the task. It does, as the temporary std::function lasts until the wait inside the call has
    // ended. The login relies on the record cached by the step above.
    EXPECT_TRUE(eventLoopTurnedDuring([&]() -> QCoro::Task<> {
        result = co_await m_auth._offlineLogin(kEmail, kName, kPassword);
    }));
    EXPECT_EQ(result, kOk);
}

}  // namespace

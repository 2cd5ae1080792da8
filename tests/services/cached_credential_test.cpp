// Whether the cached credentials can answer a login without the back office: what decides if a
// silent back office is waited for only the login budget or the whole request limit.
#include "services/cached_credential.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include "platform/preference_keys.h"
#include "support/auth_test_store.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"

namespace {

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kName = QStringLiteral("Chidi Eze");

// Built without a time zone, so these are local times. The cases in this file differ just by day
// of May 2024, hour and minute.
QDateTime at(int day, int hour, int minute) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
}

// m_credential is built from m_prefs.store(), so m_prefs has to stay declared above it. TearDown
// takes the mock clock out again, otherwise the frozen time would reach tests that run later.
class CachedCredentialTest : public ::testing::Test {
protected:
    void SetUp() override { m_clock = &MockClock::install(at(1, 10, 0)); }
    void TearDown() override { MockClock::uninstall(); }

    AuthTestStore m_prefs;
    CachedCredential m_credential{m_prefs.store()};
    MockClock* m_clock = nullptr;
};

TEST_F(CachedCredentialTest, CanAnswerOnlyAFreshRecordOfTheSameEmailAndStaffName) {
    EXPECT_FALSE(m_credential.canAnswer(kEmail, kName));
    // The address goes in with spaces and capitals while the cases ask for the plain one, so both
    // sides have to be normalised. The record's age counts from this write at 10:00 on 1 May.
    syncWait(m_credential.write(QStringLiteral(" Demo@FreshMart.example "), kName,
                                QStringLiteral("cashier456"), nullptr, nullptr, nullptr));

    // The age limit is exclusive: at 09:59 on 5 May the record is a minute short of four days old
    // and still answers, at 10:00 it no longer does. Staff names are compared without outer spaces
    // but with their case.
    const struct {
        const char* name;
        QDateTime now;
        QString email;
        QString staffName;
        bool answers;
    } cases[] = {
        {"as cached", at(1, 10, 0), kEmail, kName, true},
        {"e-mail in another case, names with spaces", at(1, 10, 0),
         QStringLiteral("DEMO@freshmart.example "), QStringLiteral(" Chidi Eze "), true},
        {"three days and 23 hours on", at(5, 9, 59), kEmail, kName, true},
        {"four days on", at(5, 10, 0), kEmail, kName, false},
        {"another staff member", at(1, 10, 0), kEmail, QStringLiteral("Amaka Obi"), false},
        {"staff name in another case", at(1, 10, 0), kEmail, QStringLiteral("chidi eze"), false},
        {"another business", at(1, 10, 0), QStringLiteral("other@shop.example"), kName, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_clock->set(Timestamp::fromQDateTime(c.now));
        EXPECT_EQ(m_credential.canAnswer(c.email, c.staffName), c.answers);
    }

    // Back at 10:00 on 1 May, so a refusal below cannot come from age: the last record is just one
    // hour old.
    m_clock->set(Timestamp::fromQDateTime(at(1, 10, 0)));
    for (const char* record : {"{broken", R"({"business_email":"demo@freshmart.example"})",
                               R"({"business_email":5,"cached_at":"2024-05-01T09:00:00.000"})"}) {
        SCOPED_TRACE(record);
        m_prefs.store().setString(PreferenceKeys::cachedCredentials, QString::fromLatin1(record));
        EXPECT_FALSE(m_credential.canAnswer(kEmail, kName));
    }
}

}  // namespace

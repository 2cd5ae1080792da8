/*
 * Checks what happens to a stored session when the application changes its lifecycle state. The
 * fixture builds the whole application over a test store, a fake connectivity probe, a temporary
 * database folder and a fixed clock. The tests then call didChangeAppLifecycleState directly and
 * look at the current page and the stored keys. Resuming compares the last activity with a limit,
 * while losing focus writes a new one.
 */
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "platform/config.h"
#include "platform/preference_keys.h"
#include "screens/auth/login_screen.h"
#include "screens/start/splash_screen.h"
#include "stores/cart_store.h"
#include "support/auth_fakes.h"
#include "support/auth_test_store.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "widgets/navigator.h"

namespace {

namespace Keys = PreferenceKeys;

const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0));

class SessionUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed clock is in place before build, so any time read while building comes from it.
        // TearDown removes it again so that it does not reach other tests.
        m_clock = &MockClock::install(kNow);
        m_config.baseUrl = QStringLiteral("http://127.0.0.1:9/api");
        m_root.build({&m_window});
    }
    void TearDown() override { MockClock::uninstall(); }

    // Stores a session last active secondsAway seconds before kNow, whatever the mock clock says
    // by then. The shift and till keys all get the same filler text, because the tests ask only
    // whether they are still there.
    void storeOnlineSession(int secondsAway) {
        m_prefs.setObject(Keys::business, {{"id", "biz_freshmart"}});
        m_prefs.setObject(Keys::staff, {{"id", "staff_chidi"}});
        m_prefs.store().setString(Keys::lastActivity,
                                  Timestamp::fromQDateTime(kNow.addSecs(-secondsAway)).toIsoText());
        for (const char* key : {Keys::shiftId, Keys::shiftOpenedAt, Keys::shiftFloat, Keys::tillId,
                                Keys::tillName, Keys::tillNumber}) {
            m_prefs.store().setString(key, QStringLiteral("kept"));
        }
    }

    QWidget* currentPage() { return m_root.navigator().currentPage(); }

    // Members are built in the order declared. m_services is given the five above it, and m_root
    // refers to the application inside m_services, so this order has to stay.
    AuthTestStore m_prefs;
    Config m_config;
    RecordingUrlOpener m_urlOpener;
    FakeConnectivityProbe m_probe{false};
    QTemporaryDir m_databaseFolder;
    CompositionRoot m_services{
        {m_prefs.store(), m_config, m_urlOpener, &m_probe, m_databaseFolder.path()}};
    OvantaDorixApp& m_root = m_services.app();
    QWidget m_window;
    MockClock* m_clock = nullptr;
};

TEST_F(SessionUpkeepTest, ResumeAfterTheOnlineLimitLogsOutAndLeavesOnlyTheLoginPage) {
    // This is 28859 seconds, or 480 minutes and 59 seconds, and the session must survive it. One
    // second more makes 481 full minutes and ends it. The first resume must also leave the last
    // activity alone, or the second would see an age of one second.
    storeOnlineSession(480 * 60 + 59);
    m_root.didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_NE(qobject_cast<SplashScreen*>(currentPage()), nullptr);
    EXPECT_TRUE(m_prefs.store().containsKey(Keys::business));

    m_clock->advanceSecs(1);
    m_root.didChangeAppLifecycleState(AppLifecycleState::resumed);

    // The login page is expected as soon as the call returns, with no turn of the event loop in
    // between.
    EXPECT_NE(qobject_cast<LoginScreen*>(currentPage()), nullptr);
    EXPECT_EQ(m_root.navigator().depth(), 1);
    for (const char* key :
         {Keys::business, Keys::staff, Keys::lastActivity, Keys::offlineSessionActive}) {
        EXPECT_FALSE(m_prefs.store().containsKey(key)) << key;
    }
    // Logging out removes the session but must keep the open shift and the chosen till.
    for (const char* key : {Keys::shiftId, Keys::shiftOpenedAt, Keys::shiftFloat, Keys::tillId,
                            Keys::tillName, Keys::tillNumber}) {
        EXPECT_TRUE(m_prefs.store().containsKey(key)) << key;
    }
}

TEST_F(SessionUpkeepTest, UnreadableLastActivityEndsTheCheckWithoutLoggingOut) {
    storeOnlineSession(0);
    // Only the time is spoiled; the business and staff entries stay valid, so a logout here could
    // come only from the unreadable text.
    m_prefs.store().setString(Keys::lastActivity, QStringLiteral("not a time"));
    QWidget* before = currentPage();

    m_root.didChangeAppLifecycleState(AppLifecycleState::resumed);

    // Comparing pointers shows that the very same page is still open, not a new one of the same
    // kind.
    EXPECT_EQ(currentPage(), before);
    EXPECT_TRUE(m_prefs.store().containsKey(Keys::business));
}

TEST_F(SessionUpkeepTest, LosingFocusRecordsTheLastActivity) {
    const struct {
        AppLifecycleState state;
        bool records;
    } cases[] = {
        {AppLifecycleState::inactive, true},
        {AppLifecycleState::paused, true},
        {AppLifecycleState::hidden, false},
        {AppLifecycleState::detached, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Without this, the hidden and detached cases would find the text written by an earlier
        // case.
        m_prefs.store().remove(Keys::lastActivity);
        // Gives each case its own time: the first expects kNow plus 60 seconds and the second kNow
        // plus 120, so a stale value cannot match.
        m_clock->advanceSecs(60);
        m_root.didChangeAppLifecycleState(c.state);
        if (c.records) {
            EXPECT_EQ(m_prefs.store().getString(Keys::lastActivity), Clock::now().toIsoText());
        } else {
            EXPECT_FALSE(m_prefs.store().containsKey(Keys::lastActivity));
        }
    }
}

}  // namespace

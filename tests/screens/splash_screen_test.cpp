/*
 * Checks where the splash screen sends the user and what it does to the stored session on the way.
 * Each test fills a harness with preferences and a network probe, opens the splash with short
 * timings, and waits for the name of the page that replaces it. The clock is fixed for the whole
 * test, so session and cache ages are exact, while the splash delay and the animation run in real
 * time. The last tests cover the logo animation and its curves.
 */
#include "screens/start/splash_screen.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTime>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "login_screen_harness.h"
#include "platform/preference_keys.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"

namespace {

using namespace std::chrono_literals;
namespace Keys = PreferenceKeys;

const QDateTime kNow(QDate(2024, 5, 10), QTime(12, 0));

QString localText(const QDateTime& time) {
    return Timestamp::fromQDateTime(time).toIsoText();
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override { MockClock::install(kNow); }
    void TearDown() override { MockClock::uninstall(); }

    // The first timing is the wait before the decision, the second the length of the logo
    // animation. Preferences and probe have to be set up before this call, because the decision
    // follows soon after.
    SplashScreen* openSplash(ScreenHarness& h, SplashScreen::Timings timings = {20ms, 100ms}) {
        h.navigator().addRoute(Routes::login,
                               [] { return namedPage(QStringLiteral("loginPage")); });
        auto* splash = new SplashScreen(h.auth, h.probe, h.navigator(), timings);
        h.navigator().openStartPage(splash);
        return splash;
    }

    // A stored session: offline or online, last active the given seconds ago.
    static void storeSession(ScreenHarness& h, bool offline, int secondsAway) {
        h.prefs.setObject(Keys::business, {{"id", "biz_freshmart"}});
        h.prefs.setObject(Keys::staff, {{"id", "staff_chidi"}});
        // Ages count back from the fixed noon: 7200 seconds away gives 10:00 on the same day.
        h.prefs.store().setString(Keys::lastActivity, localText(kNow.addSecs(-secondsAway)));
        // An online session is marked by the absence of this flag, not by a stored false.
        if (offline) {
            h.prefs.store().setBool(Keys::offlineSessionActive, true);
        }
    }

    static void storeCacheDaysOld(ScreenHarness& h, int days) {
        h.prefs.setObject(Keys::cachedCredentials,
                          {{"business_email", "demo@freshmart.example"},
                           {"cached_at", localText(kNow.addDays(-days)).toStdString()}});
    }
};

TEST_F(SplashScreenTest, DecidesTheFirstPageFromTheStoredSession) {
    // The cases bracket the limits: an online session is good after 2 hours and expired after 9.
    // Once expired, it is deleted if there is a network. Without one it is kept while the
    // credentials cache is 1 day old, and the last two rows show that a cache of 5 days no longer
    // saves an offline session. Kept or deleted, an expired session leads to the login page.
    const struct {
        const char* name;
        bool stored;
        bool offline;
        int hoursAway;
        bool online;
        int cacheDays;  // negative: no cache
        QString page;
        bool sessionKept;
    } cases[] = {
        {"fresh install", false, false, 0, true, -1, QStringLiteral("loginPage"), false},
        {"online 2 h, network", true, false, 2, true, -1, QStringLiteral("tillPage"), true},
        {"online 2 h, no network", true, false, 2, false, -1, QStringLiteral("tillPage"), true},
        {"online 9 h, network", true, false, 9, true, 1, QStringLiteral("loginPage"), false},
        {"online 9 h, no network, fresh cache", true, false, 9, false, 1,
         QStringLiteral("loginPage"), true},
        {"offline 30 h, no network, cache 1 day", true, true, 30, false, 1,
         QStringLiteral("loginPage"), true},
        {"offline 30 h, no network, cache 5 days", true, true, 30, false, 5,
         QStringLiteral("loginPage"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness h;
        h.probe.setOnline(c.online);
        if (c.stored) {
            storeSession(h, c.offline, c.hoursAway * 3600);
        }
        if (c.cacheDays >= 0) {
            storeCacheDaysOld(h, c.cacheDays);
        }
        openSplash(h);

        EXPECT_TRUE(QTest::qWaitFor([&] { return h.currentPageName() == c.page; }));
        // Repeats the condition of the wait, because this form prints the page that was really
        // reached when the case fails.
        EXPECT_EQ(h.currentPageName(), c.page);
        // A depth of 1 means that the splash was replaced, not left underneath the new page.
        EXPECT_EQ(h.navigator().depth(), 1);
        EXPECT_EQ(h.prefs.store().containsKey(Keys::business), c.sessionKept);
        EXPECT_EQ(h.prefs.store().containsKey(Keys::staff), c.sessionKept);
        EXPECT_EQ(h.prefs.store().containsKey(Keys::lastActivity), c.sessionKept);
        // The credentials cache outlives the session: it is still there even in the cases that
        // delete the other keys.
        EXPECT_EQ(h.prefs.store().containsKey(Keys::cachedCredentials), c.cacheDays >= 0);
    }
}

TEST_F(SplashScreenTest, UnreadableStoredSessionCountsAsNoneAndDeletesNothing) {
    const struct {
        const char* name;
        const char* key;
        const char* value;
    } cases[] = {
        {"business not an object", Keys::business, "[1,2]"},
        {"staff not JSON", Keys::staff, "{broken"},
        {"last activity not a time", Keys::lastActivity, "yesterday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenHarness h;
        // A session 60 seconds old would lead to the till page, so only the value spoilt on the
        // next line can be what sends it to login.
        storeSession(h, false, 60);
        h.prefs.store().setString(c.key, QString::fromLatin1(c.value));
        openSplash(h);

        EXPECT_TRUE(QTest::qWaitFor([&] { return h.currentPageName() == "loginPage"; }));
        EXPECT_EQ(h.currentPageName(), QStringLiteral("loginPage"));
        EXPECT_EQ(h.prefs.store().getString(c.key), QString::fromLatin1(c.value));
        EXPECT_TRUE(h.prefs.store().containsKey(Keys::business));
        EXPECT_TRUE(h.prefs.store().containsKey(Keys::staff));
        EXPECT_EQ(h.probe.calls(), 0);
    }
}

TEST_F(SplashScreenTest, FailedLogoutStillEndsOnTheLoginPageAndIsLogged) {
    ScreenHarness h;
    storeSession(h, false, 9 * 3600);
    // A folder in place of the file makes every later write fail.
    const QString file = h.prefs.store().filePath();
    // The session written above has created the file; it has to go first, since a folder cannot be
    // made under the same path.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));

    testing::internal::CaptureStderr();
    openSplash(h);
    // The result is kept and checked further down, so that the capture of stderr is closed whether
    // or not the page was reached.
    const bool reachedLogin =
        QTest::qWaitFor([&] { return h.currentPageName() == QStringLiteral("loginPage"); });
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(reachedLogin);
    EXPECT_NE(console.find("[START] Could not remove the expired session: "), std::string::npos)
        << console;
    EXPECT_EQ(h.navigator().depth(), 1);
}

TEST_F(SplashScreenTest, WaitsBeforeDecidingAndDecidesOnce) {
    {
        // A delay no loaded machine reaches within the test: nothing is decided meanwhile.
        ScreenHarness h;
        SplashScreen* splash = openSplash(h, {1h, 100ms});
        QCoreApplication::processEvents();
        EXPECT_EQ(h.navigator().currentPage(), splash);
        EXPECT_EQ(h.probe.calls(), 0);
    }
    ScreenHarness h;
    openSplash(h);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.currentPageName() == "loginPage"; }));
    // Whatever the decision posted has run: it did not decide a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(h.navigator().depth(), 1);
    EXPECT_EQ(h.currentPageName(), QStringLiteral("loginPage"));
}

TEST_F(SplashScreenTest, ReplacedSplashDropsItsDecision) {
    ScreenHarness h;
    storeSession(h, false, 9 * 3600);
    // The expired session makes the splash ask the probe. Holding the answer stops it halfway
    // through its decision, which is the moment at which the page is replaced.
    h.probe.hold();
    openSplash(h);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.probe.calls() == 1; }));

    h.navigator().replaceWith(Routes::till);
    h.probe.release();
    // A dropped decision gives no signal to wait for, so the test allows 50 ms in which a wrong
    // one would show itself.
    QTest::qWait(50);
    EXPECT_EQ(h.currentPageName(), QStringLiteral("tillPage"));
    EXPECT_TRUE(h.prefs.store().containsKey(Keys::business));
}

TEST_F(SplashScreenTest, LogoFadesAndGrowsInThenStandsStill) {
    ScreenHarness h;
    // The 10 s delay keeps the splash from moving on while the 150 ms animation is being watched.
    SplashScreen* splash = openSplash(h, {10s, 150ms});
    EXPECT_LT(splash->contentOpacity(), 0.05);
    EXPECT_LT(splash->contentScale(), 0.85);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash->isAnimating(); }));
    EXPECT_DOUBLE_EQ(splash->contentOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(splash->contentScale(), 1.0);
}

TEST_F(SplashScreenTest, CurvesEaseInAndOvershootBeforeSettling) {
    const QEasingCurve fade = SplashScreen::fadeCurve();
    const QEasingCurve scale = SplashScreen::scaleCurve();
    // Ease-in starts slowly: well behind linear at the middle, never past the end.
    EXPECT_LT(fade.valueForProgress(0.5), 0.35);
    EXPECT_DOUBLE_EQ(fade.valueForProgress(1.0), 1.0);
    // The highest of 101 samples tells whether the curve goes past full size, and the limits below
    // keep that overshoot under 10 percent.
    qreal peak = 0;
    for (int step = 0; step <= 100; ++step) {
        peak = qMax(peak, scale.valueForProgress(step / 100.0));
    }
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.1);
    EXPECT_DOUBLE_EQ(scale.valueForProgress(1.0), 1.0);
}

}  // namespace

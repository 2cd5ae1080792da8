/*
 * Tests the login page through its widgets: the status box, the prefilled fields, the checks on
 * submit, the help buttons and the login itself. The harness supplies the services and a
 * connectivity probe whose answer the test controls, and a fixed clock makes the age of a cached
 * login predictable. Most of the work on the page finishes after it opens, so tests wait for the
 * result before they compare. Logins that need an answer run in a second fixture, against a
 * sandbox back office shared by its tests.
 */
#include "screens/auth/login_screen.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <memory>

#include <gtest/gtest.h>

#include "login_screen_harness.h"
#include "platform/preference_keys.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "support/sandbox_server.h"
#include "widgets/labelled_text_field.h"

namespace {

namespace Keys = PreferenceKeys;

const QString kInfoText = QStringLiteral(
    "Enter your business email, your staff name, and password to log in to the POS.");

class LoginScreenTest : public ::testing::Test {
protected:
    // The address is a parameter so that the sandbox fixture can pass its own. The harness is held
    // by pointer so that a test can swap in a fresh one between cases.
    explicit LoginScreenTest(const QString& baseUrl = QStringLiteral("http://127.0.0.1:9/api"))
        : m_harness(std::make_unique<ScreenHarness>(baseUrl)) {}

    void SetUp() override {
        // Noon on a fixed day: cached logins are dated relative to it.
        m_clock = &MockClock::install(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    }
    // The clock is installed for the whole process, so it has to be taken out before another test
    // runs.
    void TearDown() override { MockClock::uninstall(); }

    // Opens "/login" the way the application does: replacing the page before it.
    LoginScreen* openLogin() {
        ScreenHarness& h = *m_harness;
        // The route keeps a reference to the current harness, so it must be added again after the
        // harness is replaced; calling this method does that.
        h.navigator().addRoute(Routes::login, [&h] {
            return new LoginScreen({h.auth, h.probe, h.urlOpener, QUrl(h.config.supportPageUrl),
                                    h.navigator(), h.notices()});
        });
        // A page has to be there for replaceWith() to replace, and it keeps the stack at depth
        // one.
        h.navigator().openStartPage(namedPage(QStringLiteral("before")));
        h.navigator().replaceWith(Routes::login);
        return qobject_cast<LoginScreen*>(h.navigator().currentPage());
    }

    // A missing child is recorded as a failure with its name, but the test goes on and gets null
    // back.
    template <typename T>
    T* child(LoginScreen* screen, const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void type(LoginScreen* screen, const QString& email, const QString& staffName,
              const QString& password) {
        child<QLineEdit>(screen, "emailInput")->setText(email);
        child<QLineEdit>(screen, "staffNameInput")->setText(staffName);
        child<QLineEdit>(screen, "passwordInput")->setText(password);
    }

    // Dated 09:00 against a clock at 12:00, so the record is the given number of days plus three
    // hours old, which counts as that number of whole days.
    void cacheWrittenDaysAgo(int days) {
        const QDateTime written = QDateTime(QDate(2024, 5, 10), QTime(9, 0)).addDays(-days);
        m_harness->prefs.setObject(
            Keys::cachedCredentials,
            {{"business_email", "demo@freshmart.example"},
             {"staff_name", "Chidi Eze"},
             {"cached_at",
              written.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()}});
    }

    std::unique_ptr<ScreenHarness> m_harness;
    MockClock* m_clock = nullptr;
};

TEST_F(LoginScreenTest, StatusBoxTellsWhetherAnOfflineLoginIsPossible) {
    // A cached login lasts three days: at 2 days it expires in 3 - 2 = 1, at 3 days it expires in
    // 0 and still works, and at 4 days it is refused. Online, the cache is not mentioned even if
    // there is one.
    const struct {
        const char* name;
        bool online;
        int cacheDays;  // negative: no cache
        QString text;
        QString tint;
    } cases[] = {
        {"online", true, 1, kInfoText, QStringLiteral("#0ea5e9")},
        {"no cache", false, -1,
         QStringLiteral("You are offline. Please connect to the internet to log in for the first "
                        "time."),
         QStringLiteral("#dc2626")},
        {"cache today", false, 0,
         QStringLiteral("You are offline. You can log in with your previous credentials "
                        "(validated today)."),
         QStringLiteral("#f59e0b")},
        {"cache 2 days", false, 2,
         QStringLiteral("You are offline. You can log in with your previous credentials (last "
                        "validated 2 day(s) ago, expires in 1 day(s))."),
         QStringLiteral("#f59e0b")},
        {"cache 3 days", false, 3,
         QStringLiteral("You are offline. You can log in with your previous credentials (last "
                        "validated 3 day(s) ago, expires in 0 day(s))."),
         QStringLiteral("#f59e0b")},
        {"cache 4 days", false, 4,
         QStringLiteral("You are offline. Your cached login expired (4 days old). Please connect "
                        "to the internet to restore access."),
         QStringLiteral("#dc2626")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness brings an empty store, so a record cached for one case cannot leak into
        // the next.
        m_harness = std::make_unique<ScreenHarness>();
        m_harness->probe.setOnline(c.online);
        if (c.cacheDays >= 0) {
            cacheWrittenDaysAgo(c.cacheDays);
        }
        LoginScreen* screen = openLogin();
        ASSERT_NE(screen, nullptr);
        // Waits until the page has asked the probe, and expects it to ask once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_harness->probe.calls() == 1; }));
        QLabel* text = child<QLabel>(screen, "statusText");
        EXPECT_TRUE(QTest::qWaitFor([&] { return text->text() == c.text; }));
        // Repeats the comparison so that a time-out prints the text that was actually shown.
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(child<QFrame>(screen, "statusBox")->property("tint").toString(), c.tint);
    }
}

TEST_F(LoginScreenTest, StatusBoxShowsTheInformationWhileTheProbeRuns) {
    m_harness->probe.setOnline(false);
    // Holds back the probe's answer, which keeps the page in the state between opening and knowing
    // whether it is online.
    m_harness->probe.hold();
    LoginScreen* screen = openLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_harness->probe.calls() == 1; }));
    EXPECT_EQ(child<QLabel>(screen, "statusText")->text(), kInfoText);

    m_harness->probe.release();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return child<QLabel>(screen, "statusText")->text().startsWith("You are offline.");
    }));
}

// The address is cached in mixed case and expected back in lower case, while the staff name keeps
// its capitals.
TEST_F(LoginScreenTest, CachedRecordPrefillsEmailAndStaffNameButNeverThePassword) {
    syncWait(m_harness->auth._cacheCredentials(QStringLiteral("Demo@FreshMart.Example"),
                                               QStringLiteral("Chidi Eze"),
                                               QStringLiteral("cashier456"), nullptr));
    LoginScreen* screen = openLogin();

    QLineEdit* email = child<QLineEdit>(screen, "emailInput");
    EXPECT_TRUE(QTest::qWaitFor([&] { return email->text() == "demo@freshmart.example"; }));
    EXPECT_EQ(email->text(), QStringLiteral("demo@freshmart.example"));
    EXPECT_EQ(child<QLineEdit>(screen, "staffNameInput")->text(), QStringLiteral("Chidi Eze"));
    EXPECT_EQ(child<QLineEdit>(screen, "passwordInput")->text(), QString());
}

// A record that cannot be parsed is not treated like a missing one: the box reports it as expired
// with an age of -1 days, not as a first login.
TEST_F(LoginScreenTest, UnreadableCachedRecordIsNotUsedForThePrefill) {
    m_harness->prefs.store().setString(Keys::cachedCredentials, QStringLiteral("{broken"));
    m_harness->probe.setOnline(false);
    LoginScreen* screen = openLogin();

    const QString expired = QStringLiteral(
        "You are offline. Your cached login expired (-1 days old). Please "
        "connect to the internet to restore access.");
    QLabel* status = child<QLabel>(screen, "statusText");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == expired; }));
    EXPECT_EQ(status->text(), expired);
    EXPECT_EQ(child<QLineEdit>(screen, "emailInput")->text(), QString());
}

TEST_F(LoginScreenTest, FieldsAreCheckedOnSubmitOnly) {
    // The email check asks for little more than an "@", so "x@" and even "@" pass. A staff name of
    // spaces counts as empty. Each case has at least one bad field, so none of them may start a
    // login.
    const struct {
        const char* email;
        const char* staffName;
        const char* password;
        QString emailError;
        QString staffNameError;
        QString passwordError;
    } cases[] = {
        {"", "", "", QStringLiteral("Enter business email"),
         QStringLiteral("Enter your staff name"), QStringLiteral("Enter password")},
        {"demo.freshmart.example", "Chidi", "x", QStringLiteral("Enter a valid email"), {}, {}},
        {"x@", "   ", "x", {}, QStringLiteral("Enter your staff name"), {}},
        {"@", "Chidi", "", {}, {}, QStringLiteral("Enter password")},
    };
    LoginScreen* screen = openLogin();
    type(screen, "", "", "");
    // The fields are empty already, but no error shows before the first submit.
    EXPECT_EQ(child<LabelledTextField>(screen, "email")->errorText(), QString());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        type(screen, c.email, c.staffName, c.password);
        QTest::mouseClick(child<QPushButton>(screen, "loginButton"), Qt::LeftButton);
        EXPECT_EQ(child<LabelledTextField>(screen, "email")->errorText(), c.emailError);
        EXPECT_EQ(child<LabelledTextField>(screen, "staffName")->errorText(), c.staffNameError);
        EXPECT_EQ(child<LabelledTextField>(screen, "password")->errorText(), c.passwordError);
        // A login that had started would have set the loading state during the click.
        EXPECT_FALSE(screen->isLoading());
    }
}

// The page's own flag and the field's echo mode have to change together.
TEST_F(LoginScreenTest, EyeButtonShowsAndHidesThePassword) {
    LoginScreen* screen = openLogin();
    QLineEdit* password = child<QLineEdit>(screen, "passwordInput");
    QAction* eye = child<QAction>(screen, "passwordVisibilityToggle");
    EXPECT_TRUE(screen->obscurePassword());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    eye->trigger();
    EXPECT_FALSE(screen->obscurePassword());
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);

    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST_F(LoginScreenTest, HelpButtonsOpenTheSupportPage) {
    LoginScreen* screen = openLogin();
    QTest::mouseClick(child<QPushButton>(screen, "needHelpButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(screen, "contactSupportButton"), Qt::LeftButton);

    const QUrl page(QStringLiteral("https://support.example/customer_tickets/"));
    // Two entries, one for each button, both with the address from the configuration.
    EXPECT_EQ(m_harness->urlOpener.opened(), (QList<QUrl>{page, page}));
    EXPECT_FALSE(m_harness->notices().isVisible());
}

TEST_F(LoginScreenTest, SupportPageThatCannotOpenIsReported) {
    // This opener reports failure. It is assigned to the harness member before the page is opened,
    // since the page works with that member.
    m_harness->urlOpener = RecordingUrlOpener(false);
    LoginScreen* screen = openLogin();
    QTest::mouseClick(child<QPushButton>(screen, "contactSupportButton"), Qt::LeftButton);

    EXPECT_EQ(m_harness->notices().text(), QStringLiteral("Could not open support page"));
    EXPECT_EQ(m_harness->notices().kind(), NoticeBar::Kind::error);
}

// Logins against the sandbox back office.
class LoginScreenSandboxTest : public LoginScreenTest {
protected:
    // The server is already running at this point: the suite's set-up is called before the first
    // fixture object is constructed.
    LoginScreenSandboxTest() : LoginScreenTest(s_sandbox->baseUrl()) {}

    // One server serves the whole suite, so what a test changes in it is there for the next.
    static void SetUpTestSuite() {
        s_sandbox = std::make_unique<SandboxServer>(sandboxExecutable());
    }
    static void TearDownTestSuite() { s_sandbox.reset(); }

    static inline std::unique_ptr<SandboxServer> s_sandbox;
};

TEST_F(LoginScreenSandboxTest, RefusedLoginShowsTheBareMessageAndKeepsTheFields) {
    LoginScreen* screen = openLogin();
    // Unlike the staff name, the password is not trimmed: three spaces pass the check for an empty
    // field and go to the back office, which refuses them.
    type(screen, QStringLiteral("demo@freshmart.example"), QStringLiteral("Chidi Eze"),
         QStringLiteral("   "));
    QLineEdit* password = child<QLineEdit>(screen, "passwordInput");
    QTest::keyClick(password, Qt::Key_Return);

    EXPECT_EQ(child<LabelledTextField>(screen, "password")->errorText(), QString());
    // Checked right after the key press, before a reply can be handled, so the button is locked
    // while the request runs.
    EXPECT_TRUE(screen->isLoading());
    EXPECT_FALSE(child<QPushButton>(screen, "loginButton")->isEnabled());
    // Allows longer than the harness's request timeout of 10 seconds, so a request that times out
    // still ends within the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 15000));
    EXPECT_EQ(m_harness->notices().text(),
              QStringLiteral("Invalid business email, staff name or password"));
    EXPECT_EQ(m_harness->notices().kind(), NoticeBar::Kind::error);
    EXPECT_TRUE(child<QPushButton>(screen, "loginButton")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(screen, "staffNameInput")->text(), QStringLiteral("Chidi Eze"));
    // The refused entry stays as typed, so the staff member can correct it on the same page.
    EXPECT_EQ(password->text(), QStringLiteral("   "));
    EXPECT_EQ(m_harness->navigator().currentPage(), screen);
}

TEST_F(LoginScreenSandboxTest, SuccessfulLoginReplacesThePageWithTheTillSelection) {
    LoginScreen* screen = openLogin();
    // Spaces around the email and staff name, and capitals in the email, do not stop the login.
    type(screen, QStringLiteral("  Demo@FreshMart.example "), QStringLiteral(" Chidi Eze "),
         QStringLiteral("cashier456"));
    QTest::mouseClick(child<QPushButton>(screen, "loginButton"), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return m_harness->currentPageName() == "tillPage"; }, 15000));
    // A depth of one shows that the login page was replaced, so there is no way back to it from
    // the till selection.
    EXPECT_EQ(m_harness->navigator().depth(), 1);
    // The staff record is stored by the time the next page shows, and it holds the id from the
    // back office, not what was typed.
    EXPECT_EQ(m_harness->prefs.object(Keys::staff).at("id"), "staff_chidi");
}

}  // namespace

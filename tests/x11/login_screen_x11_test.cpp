/*
 * Puts the splash, the login page and the notice bar on a real window and checks that their texts
 * are drawn in full. Apart from the splash, which is up from the start, each test sends the
 * navigator to the login page and waits for a widget of that page before it looks at anything.
 * Each test ends by saving a picture of the window.
 */
#include <QLabel>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "widgets/notice_bar.h"

namespace {

using namespace std::chrono_literals;
using DrawnText::saveShot;

using StartScreensDrawnTest = CashierWindowFixture;

TEST_F(StartScreensDrawnTest, SplashShowsTheProductNameAndTagline) {
    // The start page decides after two seconds; this looks before that.
    ASSERT_NE(find("logoName"), nullptr);
    EXPECT_TRUE(drawn(find("logoName"), "Ovanta Dorix"));
    EXPECT_TRUE(drawn(find("logoTagline"), "Supermarket POS Made Simple"));
    saveShot(m_window.get(), "splash");
}

TEST_F(StartScreensDrawnTest, LoginShowsItsLabelsAndButtonsWhole) {
    navigator().replaceWith(Routes::login);
    ASSERT_NE(waitFor("loginButton"), nullptr);

    EXPECT_TRUE(drawnIn(page(), "Cashier Login"));
    EXPECT_TRUE(drawn(find("logoName"), "Ovanta Dorix"));
    EXPECT_TRUE(drawn(find("statusText"),
                      "Enter your business email, your staff name, and "
                      "password to log in to the POS."));
    // These captions are looked for by their text anywhere on the page, while the other widgets
    // are found by object name.
    for (const char* caption : {"Business Email", "Staff Name", "Password"}) {
        EXPECT_TRUE(drawnIn(page(), caption));
    }
    EXPECT_TRUE(drawn(find("loginButton"), "Login to POS"));
    EXPECT_TRUE(drawn(find("needHelpButton"), "Need Help?"));
    EXPECT_TRUE(drawn(find("contactSupportButton"), "Contact Support"));
    saveShot(m_window.get(), "login");
}

TEST_F(StartScreensDrawnTest, OfflineStatusAndFieldErrorsWrapWhole) {
    // The probe goes offline before the login page is opened, so the page comes up in its offline
    // state.
    m_probe.online = false;
    navigator().replaceWith(Routes::login);
    auto* status = waitFor<QLabel>("statusText");
    ASSERT_NE(status, nullptr);
    const QString offline = QStringLiteral(
        "You are offline. Please connect to the internet to log in for the first time.");
    // The label can exist before the offline text reaches it, so the wait is on the text and not
    // just on the widget.
    ASSERT_TRUE(waitUntil([&] { return status->text() == offline; }));
    // Space activates the focused button. The three fields are still empty, so one press has to
    // bring up all three errors.
    find("loginButton")->setFocus();
    QTest::keyClick(find("loginButton"), Qt::Key_Space);
    ASSERT_NE(waitFor("emailError"), nullptr);

    EXPECT_TRUE(drawn(status, offline));
    EXPECT_TRUE(drawn(find("emailError"), "Enter business email"));
    EXPECT_TRUE(drawn(find("staffNameError"), "Enter your staff name"));
    EXPECT_TRUE(drawn(find("passwordError"), "Enter password"));
    saveShot(m_window.get(), "login-offline-errors");
}

TEST_F(StartScreensDrawnTest, NoticeBarShowsALongMessageWholeAboveTheBottomEdge) {
    navigator().replaceWith(Routes::login);
    ASSERT_NE(waitFor("loginButton"), nullptr);
    const QString message = QStringLiteral(
        "Credentials do not match cached login. Please check your details and try again. "
        "Staff member Chidi Eze of FreshMart Supermarket could not be validated offline.");
    // Sixty seconds is far longer than the checks and the picture need, so the notice cannot run
    // out under them.
    m_root->app().notices().showNotice(message, NoticeBar::Kind::error, 60s);

    EXPECT_TRUE(drawn(m_window->findChild<QLabel*>("noticeText"), message));
    // geometry() is in the coordinates of the bar's parent and rect() starts at 0,0, so the
    // comparison holds as long as that parent shares the window's origin.
    EXPECT_TRUE(m_window->rect().contains(m_root->app().notices().geometry()));
    saveShot(m_window.get(), "notice-bar");
}

}  // namespace

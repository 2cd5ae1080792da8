/*
 * Checks the till selection page as drawn: the list of cards, the form for opening a shift, the
 * box for a shift already open, and the state without tills. SetUp() stores a session and opens
 * the page, so a test begins with the list loading. Clicking a card leads to the form or to the
 * active shift box, depending on whether that till has an open shift.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "cashier_window_fixture.h"
#include "services/till_service.h"
#include "support/database_wait.h"

namespace {

using DrawnText::saveShot;

class TillSelectionDrawnTest : public CashierWindowFixture {
protected:
    // The base set-up comes first because the navigator used below belongs to the terminal it
    // prepares. The session is stored before the route changes, so the page finds a signed-in
    // cashier.
    void SetUp() override {
        CashierWindowFixture::SetUp();
        storeSession();
        navigator().replaceWith(Routes::till);
    }

    QAbstractButton* card(const QString& tillId) {
        // Cards appear once the tills have loaded, hence the wait. The id is part of the object
        // name: "till_1" gives "tillCard_till_1". Callers check for null before using the result.
        return waitFor<QAbstractButton>("tillCard_" + tillId);
    }
};

TEST_F(TillSelectionDrawnTest, TillCardsShowNameNumberAndHours) {
    QAbstractButton* first = card("till_1");
    QAbstractButton* express = card("till_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(express, nullptr);

    // The label names repeat from card to card, so the search starts at the card and not at the
    // page.
    EXPECT_TRUE(drawn(first->findChild<QLabel*>("tillName"), "Till 1"));
    EXPECT_TRUE(drawn(first->findChild<QLabel*>("tillNumber"), "Till #1"));
    EXPECT_TRUE(drawn(express->findChild<QLabel*>("tillName"), "Express Till"));
    EXPECT_TRUE(drawn(express->findChild<QLabel*>("tillNumber"), "Till #2"));
    EXPECT_TRUE(drawn(express->findChild<QLabel*>("tillHours"), "Hours: 07:00 - 22:00"));
    // The cards stand one under the other, none over the next.
    EXPECT_LE(first->geometry().bottom(), express->geometry().top());

    EXPECT_TRUE(drawnIn(page(), "Select a Till"));
    EXPECT_TRUE(drawnIn(page(), "Choose your counter for this shift"));
    EXPECT_TRUE(drawn(find("shiftPillText"), "Your shift: 08:00 - 17:30"));
    EXPECT_TRUE(drawn(find("logoutButton"), "Logout"));
    EXPECT_TRUE(drawn(find("backToLoginButton"), "Back to Login"));
    saveShot(m_window.get(), "till-list");
}

TEST_F(TillSelectionDrawnTest, OpenShiftFormShowsItsTextsWhole) {
    ASSERT_NE(card("till_1"), nullptr);
    // No shift is open on this till, so the click leads to the form with the float field.
    card("till_1")->click();
    ASSERT_NE(waitFor<QLineEdit>("floatField"), nullptr);

    EXPECT_TRUE(drawnIn(page(), "Open Cash Shift"));
    EXPECT_TRUE(drawn(find("selectedTillLabel"), "Till 1 (Till #1)"));
    EXPECT_TRUE(drawnIn(page(), "Opening Float (Cash in Drawer)"));
    EXPECT_TRUE(drawn(find("currencyPrefix"), QString::fromUtf8("₦")));
    // Qt buttons read a single ampersand as a shortcut marker, so the button's own text has to
    // escape it for the sign to be drawn.
    EXPECT_TRUE(drawn(find("openShiftButton"), "Open Shift & Start Selling"));
    EXPECT_TRUE(drawn(find("backToTillsButton"), "Back to Tills"));
    EXPECT_TRUE(drawn(find("logoutButton"), "Logout"));
    saveShot(m_window.get(), "till-open-shift");
}

TEST_F(TillSelectionDrawnTest, ActiveShiftBoxShowsItsRows) {
    TillService& tills = m_root->tills();
    // The shift is opened through the service, past the page, and must be complete before the
    // click. The same click then shows the existing shift instead of the form.
    syncWait(tills.openShift(kBusiness, kCashier, QStringLiteral("till_2"), 2500));
    ASSERT_NE(card("till_2"), nullptr);
    card("till_2")->click();
    QWidget* box = waitFor("activeShiftBox");
    ASSERT_NE(box, nullptr);

    EXPECT_TRUE(drawnIn(box, "Shift already open on this till"));
    EXPECT_TRUE(drawnIn(box, "Opened"));
    EXPECT_TRUE(drawnIn(box, "Opening Float"));
    // The float passed in as 2500 is shown with the currency sign and two decimals.
    EXPECT_TRUE(drawnIn(box, QString::fromUtf8("₦2500.00")));
    EXPECT_TRUE(drawnIn(box, "Cashier"));
    EXPECT_TRUE(drawnIn(box, "Chidi Eze"));
    EXPECT_TRUE(drawn(find("continueButton"), "Continue Selling"));
    EXPECT_TRUE(drawn(find("backToTillsButton"), "Back to Tills"));
    saveShot(m_window.get(), "till-active-shift");
}

TEST_F(TillSelectionDrawnTest, NoTillsBoxAndFailureNoticeWrapInsideTheWindow) {
    m_sandbox.stop();
    // SetUp() opened the page while the server was running; entering the route again makes it load
    // the tills with the server stopped.
    navigator().replaceWith(Routes::till);
    QWidget* box = waitFor("noTillsBox");
    ASSERT_NE(box, nullptr);

    EXPECT_TRUE(drawnIn(box, "No tills configured"));
    EXPECT_TRUE(drawnIn(box, "Ask your manager to add a till from the dashboard."));
    // The notice is searched for from the window down, so it is found even if it lies outside the
    // page.
    auto* notice = m_window->findChild<QLabel*>("noticeText");
    ASSERT_NE(notice, nullptr);
    // The start of the message is fixed, while the rest depends on the error. The next check
    // therefore takes the label's full text as what must be drawn.
    EXPECT_TRUE(notice->text().startsWith("Failed to load tills: "));
    EXPECT_TRUE(drawn(notice, notice->text()));
    saveShot(m_window.get(), "till-none");
}

}  // namespace

/*
 * Takes a cashier from the till list to an open shift and checks what is shown, sent and stored at
 * each step. Choosing a till leads either to a shift that is already open there, which can be
 * continued, or to a form for the opening float; both end on the "pos" page with the shift and
 * till keys stored. A sandbox plays the back office, and stopping it makes the screen work from
 * cached tills and stored keys. The fixture stores a signed-in session before each test, because
 * without one the screen goes straight to login.
 */
#include "screens/shift/till_selection_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/preference_keys.h"
#include "services/till_service.h"
#include "support/database_wait.h"
#include "support/qt_printers.h"
#include "support/shift_screen_fixture.h"

namespace {

namespace Keys = PreferenceKeys;
using Rows = std::vector<std::pair<QString, QString>>;

class TillSelectionScreenTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first; the session and the route below are added on
        // top of it.
        ShiftScreenFixture::SetUp();
        m_preferences.setString(
            Keys::business,
            R"({"id":"biz_freshmart","business_name":"FreshMart Supermarket","currency":"NGN"})");
        m_preferences.setString(Keys::staff,
                                R"({"id":"staff_chidi","full_name":"Chidi Eze","role":"cashier",)"
                                R"("shift_enabled":true,"shift_start_time":"08:00:00",)"
                                R"("shift_end_time":"17:30:00"})");
        // The route builds a new screen each time, so an open() in a loop begins again from the
        // till list.
        m_navigator.addRoute(Routes::till, [this] {
            return new TillSelectionScreen(m_auth, m_tills, m_preferences, m_navigator, *m_notices);
        });
    }

    void open() { m_navigator.replaceWith(Routes::till); }

    QWidget* screen() const { return m_navigator.currentPage(); }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        return screen() ? screen()->findChild<T*>(name) : nullptr;
    }

    // Waits for the named widget to be on display on the current page.
    template <typename T = QWidget>
    T* waitFor(const QString& name) {
        // Holds the result of the last try. When the wait runs out it is null or a widget that is
        // still hidden, so a caller that checks only for null has not proved that the widget is
        // visible.
        T* found = nullptr;
        waitUntil([&] {
            found = find<T>(name);
            return found && found->isVisible();
        });
        return found;
    }

    // The ASSERT leaves only this helper. The test goes on after a missing card, and its next step
    // is what fails there.
    void selectTill(const QString& tillId) {
        QAbstractButton* card = waitFor<QAbstractButton>("tillCard_" + tillId);
        ASSERT_NE(card, nullptr);
        card->click();
    }

    // Waits for the field because, online, the form appears only after the till's open shift has
    // been looked up.
    void openShift(const QString& floatText) {
        QLineEdit* field = waitFor<QLineEdit>("floatField");
        ASSERT_NE(field, nullptr);
        field->setText(floatText);
        find<QPushButton>("openShiftButton")->click();
    }

    // Goes by the object name prefix and leaves out hidden cards, so a list that is kept but not
    // on display gives an empty result.
    std::vector<QString> shownTillCards() const {
        std::vector<QString> names;
        for (QAbstractButton* button : screen()->findChildren<QAbstractButton*>()) {
            if (button->objectName().startsWith("tillCard_") && button->isVisible()) {
                names.push_back(button->objectName());
            }
        }
        return names;
    }

    std::optional<QString> stored(const char* key) const { return m_preferences.getString(key); }
};

TEST_F(TillSelectionScreenTest, ListsTheActiveTillsWithHoursAndShiftPill) {
    open();
    ASSERT_NE(waitFor("tillCard_till_1"), nullptr);

    EXPECT_EQ(shownTillCards(), (std::vector<QString>{"tillCard_till_1", "tillCard_till_2"}));
    // Till 1 has no hours label at all, rather than an empty one, hence the null check. Till 2
    // shows its times without seconds.
    EXPECT_EQ(find("tillCard_till_1")->findChild<QLabel*>("tillHours"), nullptr);
    EXPECT_EQ(find("tillCard_till_2")->findChild<QLabel*>("tillHours")->text(),
              "Hours: 07:00 - 22:00");
    EXPECT_EQ(find("tillCard_till_2")->findChild<QLabel*>("tillNumber")->text(), "Till #2");
    EXPECT_EQ(find<QLabel>("shiftPillText")->text(), "Your shift: 08:00 - 17:30");
    EXPECT_EQ(find("cachedTillsNotice"), nullptr);
    EXPECT_EQ(find("noTillsBox"), nullptr);
}

TEST_F(TillSelectionScreenTest, CachedTillsOpenAnOfflineShiftWithoutAskingTheBackOffice) {
    // Hours are stored for this till but switched off by operating_enabled, so the card must not
    // show them.
    syncWait(db().cacheTills(kBusiness, {{{"id", "till_9"},
                                          {"name", "Back Counter"},
                                          {"till_number", 9},
                                          {"is_active", true},
                                          {"operating_enabled", false},
                                          {"operating_start_time", "07:00:00"},
                                          {"operating_end_time", "22:00:00"}}}));
    m_sandbox.stop();
    open();
    ASSERT_NE(waitFor("cachedTillsNotice"), nullptr);
    EXPECT_EQ(find("tillCard_till_9")->findChild<QLabel*>("tillHours"), nullptr);

    selectTill("till_9");
    // Offline the form shows at once: no shift look-up is waited for.
    EXPECT_FALSE(find<QLineEdit>("floatField")->isHidden());
    EXPECT_EQ(find<QLabel>("selectedTillLabel")->text(), "Back Counter (Till #9)");
    // The spaces around the number are ignored: the float is stored as "2500.0" below.
    openShift(" 2500 ");

    ASSERT_TRUE(waitUntil([&] { return currentPage() == "pos"; }));
    // The id is made from the time in milliseconds, which is why microseconds are divided by 1000.
    // The clock stands still during the test, so asking it again gives the same 13 digits that the
    // screen used.
    const QString expectedId = "offline_" + QString::number(Clock::now().microsSinceEpoch() / 1000);
    EXPECT_TRUE(QRegularExpression("^offline_\\d{13}$").match(*stored(Keys::shiftId)).hasMatch());
    EXPECT_EQ(stored(Keys::shiftId), expectedId);
    EXPECT_EQ(stored(Keys::shiftOpenedAt), "2024-05-01T09:30:00.000");
    EXPECT_EQ(stored(Keys::shiftFloat), "2500.0");
    EXPECT_EQ(stored(Keys::tillId), "till_9");
    EXPECT_EQ(stored(Keys::tillName), "Back Counter");
    EXPECT_EQ(stored(Keys::tillNumber), "9");
}

TEST_F(TillSelectionScreenTest, ShiftOpenedByAnotherCashierIsContinued) {
    struct Case {
        const char* openedAt;  // as the back office sends it
        QString shown;
        QString stored;
    };
    // Both differ from the clock's now (1/5/2024 09:30), so an ignored "opened_at" shows.
    const Case cases[] = {
        {"2024-04-30T22:15:00Z", "30/4/2024 22:15", "2024-04-30T22:15:00.000Z"},
        {"2024-04-29T07:05:09.123456", "29/4/2024 07:05", "2024-04-29T07:05:09.123456"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.openedAt);
        const JsonMap listing = {{"success", true},
                                 {"shifts",
                                  {{{"id", "shift_amaka"},
                                    {"business_id", "biz_freshmart"},
                                    {"till_id", "till_2"},
                                    {"till_name", "Express Till"},
                                    {"staff_id", "staff_amaka"},
                                    {"staff_name", "Amaka Obi"},
                                    {"opening_float", 3000},
                                    {"opened_at", test.openedAt},
                                    {"status", "open"}}}}};
        // Replaces one answer only: the look-up that follows the choice of the till.
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", "/api/cash-shifts/active"},
                               {"status", 200},
                               {"content_type", "application/json"},
                               {"body", listing.dump()}});
        open();
        selectTill("till_2");

        QWidget* box = waitFor("activeShiftBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(rowsOf(box), (Rows{{"Opened", test.shown},
                                     {"Opening Float", "₦3000.00"},
                                     {"Cashier", "Amaka Obi"}}));
        // With a shift already open on the till, no second one can be started from here: the float
        // form stays hidden.
        EXPECT_EQ(find("floatField")->isVisible(), false);

        find<QPushButton>("continueButton")->click();
        EXPECT_EQ(currentPage(), "pos");
        EXPECT_EQ(stored(Keys::shiftId), "shift_amaka");
        // The stored text keeps the form it came in: a time in UTC keeps its Z and gains
        // milliseconds, and one without a zone keeps all six digits of its fraction.
        EXPECT_EQ(stored(Keys::shiftOpenedAt), test.stored);
        EXPECT_EQ(stored(Keys::shiftFloat), "3000.0");
        EXPECT_EQ(stored(Keys::tillId), "till_2");
        EXPECT_EQ(stored(Keys::tillName), "Express Till");
        EXPECT_EQ(stored(Keys::tillNumber), "2");
    }
}

TEST_F(TillSelectionScreenTest, UnreadableFloatOpensTheShiftAtZero) {
    TillService& tills = m_tills;
    // None of these counts as an amount. "1,500" becomes neither 1500 nor 1, "nan" and "infinity"
    // are not sums of money, and 1e400 is beyond the range of a double.
    for (const QString typed : {"", "1,500", "nan", "infinity", "+-5", "1e400"}) {
        SCOPED_TRACE(typed.toStdString());
        // Without this, the count of opening requests below would include those of the earlier
        // cases.
        m_sandbox.clearReceivedRequests();
        open();
        selectTill("till_1");
        openShift(typed);
        ASSERT_TRUE(waitUntil([&] { return currentPage() == "pos"; }));
        EXPECT_EQ(stored(Keys::shiftFloat), "0.0");
        EXPECT_EQ(stored(Keys::tillId), "till_1");
        EXPECT_EQ(stored(Keys::shiftOpenedAt), "2024-05-01T09:30:00.000");
        const std::vector<JsonMap> sent = bodiesSentTo("/api/cash-shifts/open");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].at("opening_float"), 0.0);
        // The id has to come from the back office; an offline_ id would mean that the shift had
        // been opened locally instead.
        ASSERT_FALSE(stored(Keys::shiftId)->startsWith("offline_"));
        // Free the till for the next case.
        syncWait(tills.closeShift(std::nullopt, *stored(Keys::shiftId), 0.0));
    }
}

TEST_F(TillSelectionScreenTest, RefusedOpeningShowsTheMessageAndKeepsTheForm) {
    struct Case {
        const char* body;
        QString notice;
    };
    // The screen is opened once for both refusals, so the second one also shows that the form can
    // be used again after the first.
    open();
    selectTill("till_1");
    for (const Case& test : {Case{R"({"success":false,"error":"Till is closed for stock count"})",
                                  "Till is closed for stock count"},
                             Case{R"({"success":false})", "Failed to open shift"}}) {
        SCOPED_TRACE(test.body);
        // The refusal is in the body, not in the HTTP status, which is 200. The first body brings
        // its own message; the second has none and gets the general text.
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", "/api/cash-shifts/open"},
                               {"status", 200},
                               {"content_type", "application/json"},
                               {"body", test.body}});
        openShift("5000");
        ASSERT_TRUE(waitUntil([&] { return m_notices->isVisible(); }));
        EXPECT_EQ(m_notices->text(), test.notice);
        EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
        ASSERT_TRUE(waitUntil([&] { return find<QPushButton>("openShiftButton")->isEnabled(); }));
        EXPECT_EQ(find<QLineEdit>("floatField")->text(), "5000");
        EXPECT_NE(currentPage(), "pos");
        // The next round waits for a visible notice and would otherwise be satisfied by this one.
        m_notices->hide();
    }
    EXPECT_FALSE(stored(Keys::shiftId).has_value());
}

TEST_F(TillSelectionScreenTest, NoTillsAnywhere) {
    struct Case {
        const char* name;
        bool shiftStored;
    };
    // In both cases the server is down and no tills are cached. What differs is whether a stored
    // till and shift allow the cashier to carry on.
    for (const Case& test : {Case{"stored shift resumed", true}, Case{"nothing stored", false}}) {
        SCOPED_TRACE(test.name);
        if (test.shiftStored) {
            m_preferences.setString(Keys::tillId, "till_1");
            m_preferences.setString(Keys::shiftId, "shift_7");
        } else {
            m_preferences.remove(Keys::tillId);
            m_preferences.remove(Keys::shiftId);
        }
        m_sandbox.stop();
        // Each case begins from a known start page, not from the "pos" page on which the first one
        // ends.
        m_navigator.openStartPage(standIn("start"));
        open();
        if (test.shiftStored) {
            EXPECT_TRUE(waitUntil([&] { return currentPage() == "pos"; }));
        } else {
            ASSERT_NE(waitFor("noTillsBox"), nullptr);
            EXPECT_EQ(m_notices->text(), "Failed to load tills: Exception: " + kNoInternet);
            EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
        }
    }
}

TEST_F(TillSelectionScreenTest, LogoutKeepsTheShiftAndTillKeys) {
    m_preferences.setString(Keys::shiftId, "shift_7");
    m_preferences.setString(Keys::tillId, "till_1");
    m_preferences.setString(Keys::tillName, "Till 1");
    open();
    ASSERT_NE(waitFor("tillCard_till_1"), nullptr);

    find<QPushButton>("logoutButton")->click();

    EXPECT_EQ(currentPage(), "login");
    // Logout removes who was signed in and leaves the shift and till keys alone, so a shift that
    // is still open can be resumed later.
    EXPECT_FALSE(m_preferences.containsKey(Keys::business));
    EXPECT_FALSE(m_preferences.containsKey(Keys::staff));
    EXPECT_EQ(stored(Keys::shiftId), "shift_7");
    EXPECT_EQ(stored(Keys::tillId), "till_1");
    EXPECT_EQ(stored(Keys::tillName), "Till 1");
}

TEST_F(TillSelectionScreenTest, NoStoredSessionGoesToLogin) {
    // The business is still stored, so this shows that half a session counts as none, and that it
    // is noticed before anything is requested.
    m_preferences.remove(Keys::staff);
    open();
    EXPECT_TRUE(waitUntil([&] { return currentPage() == "login"; }));
    EXPECT_TRUE(requestLines().empty());
}

TEST_F(TillSelectionScreenTest, BackToTillsKeepsTheListAndEmptiesTheFloat) {
    open();
    selectTill("till_1");
    QLineEdit* field = waitFor<QLineEdit>("floatField");
    ASSERT_NE(field, nullptr);
    field->setText("700");
    find<QPushButton>("backToTillsButton")->click();
    const std::vector<QString> bothTills{"tillCard_till_1", "tillCard_till_2"};
    EXPECT_TRUE(waitUntil([&] { return shownTillCards() == bothTills; }));
    // One list request and one shift look-up, both from before the way back: the list was shown
    // again without being loaded again. This is checked before the second till is chosen, since
    // that may send a look-up of its own.
    EXPECT_EQ(requestLines(), (std::vector<std::string>{
                                  "GET /api/tills", "GET /api/cash-shifts/active/biz_freshmart"}));
    selectTill("till_2");
    EXPECT_EQ(waitFor<QLineEdit>("floatField")->text(), "");
}

TEST(TillSelectionFormatTest, ShiftTimesAndDates) {
    // Only the seconds are cut off: "08:00:00" becomes "08:00". Text that has no seconds part,
    // such as "8:30" or "0800", comes back unchanged and is not padded or rejected.
    EXPECT_EQ(TillSelectionScreen::_formatShiftTime("08:00:00"), "08:00");
    EXPECT_EQ(TillSelectionScreen::_formatShiftTime("8:30"), "8:30");
    EXPECT_EQ(TillSelectionScreen::_formatShiftTime("0800"), "0800");
    // Day and month are written without leading zeros, while hour and minute keep two digits.
    EXPECT_EQ(TillSelectionScreen::_formatDateTime(
                  Timestamp::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(9, 5)))),
              "1/5/2024 09:05");
    // A time received in UTC is shown in UTC, not converted to local time.
    EXPECT_EQ(TillSelectionScreen::_formatDateTime(*Timestamp::parseIso(u"2024-12-31T23:45:00Z")),
              "31/12/2024 23:45");
}

}  // namespace

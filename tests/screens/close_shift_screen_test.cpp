/*
 * Drives the close-shift screen through its fields and buttons against a sandbox back office, then
 * checks the dialog, the requests sent and the queued sales in the database. A test opens the
 * screen for a shift, presses the close button, waits for the dialog and presses "Done", which
 * completes the pending push. A back-office shift takes a single close request. An offline shift
 * is registered and its sales are sent before the close, or it is closed locally if the back
 * office cannot be reached.
 */
#include "screens/shift/close_shift_screen.h"

#include <QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include <gtest/gtest.h>

#include "models/cart_item.h"
#include "platform/preference_keys.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "services/till_service.h"
#include "support/database_wait.h"
#include "support/demo_sale.h"
#include "support/qt_printers.h"
#include "support/shift_screen_fixture.h"
#include "widgets/busy_button.h"

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// The id of a shift the back office does not know yet: closing it makes the screen register the
// shift first, unlike the other ids used here.
const QString kOfflineShift = QStringLiteral("offline_1714555800000");

class CloseShiftScreenTest : public ShiftScreenFixture {
protected:
    // Pushes the screen for the shift as the sale screen would.
    void open(const QString& shiftId, double openingFloat,
              std::optional<QString> cashMovementsSummary = std::nullopt) {
        // The push task is kept in m_result, because the screen's answer arrives later, when
        // "Done" or "Cancel" is pressed. Opening again replaces both the screen pointer and the
        // task.
        CloseShiftParams params;
        params.cashMovementsSummary = std::move(cashMovementsSummary);
        params.shiftId = shiftId;
        params.tillName = QStringLiteral("Till 1");
        params.openingFloat = openingFloat;
        params.currencySymbol = QStringLiteral("₦");
        params.businessId = kBusiness;
        params.tillId = QStringLiteral("till_1");
        params.staffId = kCashier;
        m_screen =
            new CloseShiftScreen(params, m_tills, m_pos, m_preferences, m_navigator, *m_notices);
        m_result.emplace(m_navigator.push(m_screen));
    }

    QLineEdit* countedCash() const { return m_screen->findChild<QLineEdit*>("countedCashField"); }
    QLabel* balanceLine() const { return m_screen->findChild<QLabel*>("balanceLine"); }
    BusyButton* closeButton() const { return m_screen->findChild<BusyButton*>("closeShiftButton"); }

    // Fills the fields and presses "Close Shift & Reconcile".
    void close(const QString& counted, const QString& notes = QString()) {
        countedCash()->setText(counted);
        m_screen->findChild<QPlainTextEdit*>("notesField")->setPlainText(notes);
        closeButton()->click();
    }

    // The dialog is looked up afresh at each poll, since it appears after the requests have been
    // answered and the screen itself may be gone by then. A dialog that is never created comes
    // back as null.
    QDialog* waitForDialog(const char* name) {
        QDialog* dialog = nullptr;
        waitUntil([&] {
            dialog = m_screen ? m_screen->findChild<QDialog*>(name) : nullptr;
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // Presses "Done" and returns what the screen completed with.
    QVariant pressDone(QDialog* dialog) {
        dialog->findChild<QPushButton*>("dialogDoneButton")->click();
        // The task is moved out of m_result, so this works once for each open().
        return QCoro::waitFor(std::move(*m_result));
    }

    // Opening the shift is itself a request to the sandbox. The record is cleared afterwards, so
    // that later checks see just what the screen sends.
    QString openBackOfficeShift(double openingFloat) {
        const QString id =
            syncWait(m_tills.openShift(kBusiness, kCashier, QStringLiteral("till_1"), openingFloat))
                .id;
        m_sandbox.clearReceivedRequests();
        return id;
    }

    // Paid 5000 with 1150 change, so each queued sale leaves 3850 in the drawer. The leading "::"
    // is needed because this method hides the support function of the same name.
    void queueSale(const QString& shiftId) {
        ::queueSale(m_pos, [&](Sale& sale) {
            sale.amountPaid = 5000.0;
            sale.changeDue = 1150.0;
            sale.shiftId = shiftId;
        });
    }

    // Turns null by itself when the navigator deletes the page, which waitForDialog() relies on.
    QPointer<CloseShiftScreen> m_screen;
    std::optional<QCoro::Task<QVariant>> m_result;
};

TEST_F(CloseShiftScreenTest, BalanceLineAgainstTheOpeningFloat) {
    struct Case {
        double openingFloat;
        QString counted;
        QString text;
        const char* tone;
    };
    // The difference is judged to two decimals: 5000.004 against 5000 is 0.00 and balanced,
    // 5000.01 is over by 0.01. Spaces around the number are ignored. Text that is not a plain
    // number counts as 0, so "1,500" is short by the full 5000 and not by 3500, and an empty field
    // balances a float of 0.
    const std::vector<Case> cases = {
        {5000, "5000.004", "Drawer balanced", "balanced"},
        {5000, " 5000.01 ", "Over: ₦0.01", "over"},
        {5000, "4800", "Short: ₦200.00", "short"},
        {5000, "", "Short: ₦5000.00", "short"},
        {5000, "1,500", "Short: ₦5000.00", "short"},
        {0, "", "Drawer balanced", "balanced"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.counted.toStdString());
        open(QStringLiteral("shift_x"), test.openingFloat);
        countedCash()->setText(test.counted);
        EXPECT_EQ(balanceLine()->text(), test.text);
        EXPECT_EQ(balanceLine()->property("tone").toString(), test.tone);
        // Cancel completes the push with an invalid QVariant, which the caller can tell from the
        // true that "Done" gives. Waiting for it also ends this screen before the next case opens
        // another.
        m_screen->findChild<QPushButton*>("cancelButton")->click();
        EXPECT_FALSE(QCoro::waitFor(std::move(*m_result)).isValid());
    }
    EXPECT_TRUE(requestLines().empty());
}

// The queued sale belongs to a different, offline shift, so it shows whether the close touches
// sales that are not its own.
TEST_F(CloseShiftScreenTest, BackOfficeShiftIsClosedWithNoOpenRelinkOrSync) {
    const QString shiftId = openBackOfficeShift(5000);
    m_preferences.setString(PreferenceKeys::shiftId, shiftId);
    queueSale(kOfflineShift);
    open(shiftId, 5000);
    // Focus arrives with later events and not during the push, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return countedCash()->hasFocus(); }));

    close(QStringLiteral("4800"), QStringLiteral("   \n "));
    // Checked before the event loop runs again: the button must be busy as soon as the click
    // returns, so that a second press cannot send a second close.
    EXPECT_EQ(closeButton()->label(), "Closing...");
    EXPECT_FALSE(closeButton()->isEnabled());

    QDialog* dialog = waitForDialog("reconciliationDialog");
    ASSERT_NE(dialog, nullptr);
    // The discrepancy is 4800 - 5000 = -200. The queued sale was not sent, so the back office
    // counts no sales and expects the float alone.
    EXPECT_EQ(rowsOf(dialog), (Rows{{"Expected Cash", "₦5000"},
                                    {"Counted", "₦4800"},
                                    {"Discrepancy", "₦-200"},
                                    {"Total Sales", "₦0"},
                                    {"Transactions", "0"}}));
    EXPECT_EQ(requestLines(), std::vector<std::string>{"POST /api/cash-shifts/close"});
    // Notes made of nothing but white space are sent as null, not as an empty string.
    EXPECT_EQ(
        bodiesSentTo("/api/cash-shifts/close")[0],
        JsonMap(
            {{"shift_id", shiftId.toStdString()}, {"closing_count", 4800.0}, {"notes", nullptr}}));
    EXPECT_EQ(rows("SELECT shift_id, synced FROM offline_sales"),
              std::vector<JsonMap>({{{"shift_id", kOfflineShift.toStdString()}, {"synced", 0}}}));

    EXPECT_EQ(pressDone(dialog), QVariant(true));
    EXPECT_EQ(currentPage(), "start");
    // The screen leaves the stored shift id in place after the close.
    EXPECT_EQ(m_preferences.getString(PreferenceKeys::shiftId), shiftId);
}

// Typed notes are trimmed and come first, then a line break and the summary. When the typed part
// is blank the summary stands alone, with no empty line before it.
TEST_F(CloseShiftScreenTest, CashMovementsSummaryFollowsWhatTheCashierTyped) {
    struct Case {
        const char* name;
        QString typed;
        std::optional<QString> summary;
        JsonMap sent;
    };
    const QString summary = QStringLiteral("Paid out ₦2000.00 (2), safe drops ₦50000.00 (1)");
    const Case cases[] = {
        {"typed and summary", QStringLiteral(" counted twice "), summary,
         "counted twice\nPaid out ₦2000.00 (2), safe drops ₦50000.00 (1)"},
        {"summary alone", QStringLiteral("  "), summary,
         "Paid out ₦2000.00 (2), safe drops ₦50000.00 (1)"},
        {"typed alone", QStringLiteral("short"), std::nullopt, "short"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A closed shift cannot serve the next case, so each one opens its own.
        const QString shiftId = openBackOfficeShift(5000);
        open(shiftId, 5000, test.summary);
        close(QStringLiteral("5000"), test.typed);
        ASSERT_NE(waitForDialog("reconciliationDialog"), nullptr);
        EXPECT_EQ(bodiesSentTo("/api/cash-shifts/close").back().at("notes"), test.sent);
        // The dialog is already visible, so this second wait returns at once.
        pressDone(waitForDialog("reconciliationDialog"));
    }
}

// The prepared answer mixes number forms to show that the dialog does not reformat them: 15000
// stays without decimals, 15000.5 keeps one, and the string "12000.00" keeps both zeros.
TEST_F(CloseShiftScreenTest, ReconciliationShowsTheBackOfficeNumbersAsWritten) {
    m_sandbox.injectFault(
        {{"mode", "status"},
         {"count", 1},
         {"path_prefix", "/api/cash-shifts/close"},
         {"status", 200},
         {"content_type", "application/json"},
         {"body", R"({"success":true,"reconciliation":{"expected_cash":15000,)"
                  R"("closing_count":15000.5,"discrepancy":0.5,"total_sales":"12000.00",)"
                  R"("transaction_count":7}})"}});
    open(QStringLiteral("shift_x"), 5000);
    close(QStringLiteral("15000.5"), QStringLiteral(" counted twice "));

    QDialog* dialog = waitForDialog("reconciliationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rowsOf(dialog), (Rows{{"Expected Cash", "₦15000"},
                                    {"Counted", "₦15000.5"},
                                    {"Discrepancy", "₦0.5"},
                                    {"Total Sales", "₦12000.00"},
                                    {"Transactions", "7"}}));
    EXPECT_EQ(bodiesSentTo("/api/cash-shifts/close")[0].at("notes"), "counted twice");

    // Only "Done" leaves: Escape and the window's close request do not.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    // Gives a close that is carried out later by the event loop time to happen; without it the
    // check could pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(m_navigator.currentPage(), m_screen);

    EXPECT_EQ(pressDone(dialog), QVariant(true));
}

TEST_F(CloseShiftScreenTest, FailedCloseShowsTheMessageAndKeepsTheFields) {
    struct Case {
        const char* name;
        std::function<void(SandboxServer&)> arrange;
        QString notice;
    };
    // The refusal arrives with status 200, so the screen has to look at "success" in the body. The
    // case that stops the sandbox must stay last, because nothing starts the server again for a
    // case after it.
    const std::vector<Case> cases = {
        {"refused",
         [](SandboxServer& sandbox) {
             sandbox.injectFault({{"mode", "status"},
                                  {"count", 1},
                                  {"path_prefix", "/api/cash-shifts/close"},
                                  {"status", 200},
                                  {"content_type", "application/json"},
                                  {"body", R"({"success":false})"}});
         },
         "Failed to close shift"},
        {"unreachable", [](SandboxServer& sandbox) { sandbox.stop(); }, kNoInternet},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        open(QStringLiteral("shift_x"), 5000);
        test.arrange(m_sandbox);
        close(QStringLiteral("4800"), QStringLiteral("short"));

        // The click disables the button at once, so finding it enabled again means the attempt has
        // ended.
        ASSERT_TRUE(waitUntil([&] { return closeButton()->isEnabled(); }));
        EXPECT_EQ(m_notices->text(), test.notice);
        EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
        EXPECT_EQ(closeButton()->label(), "Close Shift & Reconcile");
        EXPECT_EQ(countedCash()->text(), "4800");
        EXPECT_EQ(m_screen->findChild<QPlainTextEdit*>("notesField")->toPlainText(), "short");
        // A failed close leaves no dialog behind, and the cashier can correct the fields and press
        // the button again.
        EXPECT_EQ(m_screen->findChild<QDialog*>(), nullptr);
        EXPECT_EQ(m_navigator.currentPage(), m_screen);
        m_screen->findChild<QPushButton*>("cancelButton")->click();
    }
}

// The order matters: the back office must know the shift before sales can carry its id, and must
// have the sales before it works out the closing figures.
TEST_F(CloseShiftScreenTest, OfflineShiftIsRegisteredItsSalesSentAndThenClosed) {
    m_preferences.setString(PreferenceKeys::shiftId, kOfflineShift);
    queueSale(kOfflineShift);
    queueSale(kOfflineShift);
    open(kOfflineShift, 5000);
    // The float plus two sales of 3850 each: 5000 + 7700 = 12700.
    close(QStringLiteral("12700"));

    QDialog* dialog = waitForDialog("reconciliationDialog");
    ASSERT_NE(dialog, nullptr);
    const std::vector<JsonMap> opened = bodiesSentTo("/api/cash-shifts/open");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], JsonMap({{"business_id", "biz_freshmart"},
                                  {"till_id", "till_1"},
                                  {"staff_id", "staff_chidi"},
                                  {"opening_float", 5000.0}}));
    // Registering the shift replaces the offline id in the preferences with the one the back
    // office gave out.
    const QString newId = *m_preferences.getString(PreferenceKeys::shiftId);
    EXPECT_NE(newId, kOfflineShift);

    EXPECT_EQ(requestLines(), (std::vector<std::string>{
                                  "POST /api/cash-shifts/open", "POST /api/sales/checkout",
                                  "POST /api/sales/checkout", "POST /api/cash-shifts/close"}));
    for (const JsonMap& sale : bodiesSentTo("/api/sales/checkout")) {
        EXPECT_EQ(sale.at("shift_id"), newId.toStdString());
    }
    EXPECT_EQ(bodiesSentTo("/api/cash-shifts/close")[0].at("shift_id"), newId.toStdString());
    // Both stored sales now carry the new id and are marked as synced, so the relink reached the
    // database and not just the requests.
    EXPECT_EQ(rows("SELECT shift_id, synced FROM offline_sales"),
              std::vector<JsonMap>(2, {{"shift_id", newId.toStdString()}, {"synced", 1}}));

    // The back office counted both sales: the figures are its own, not the float alone.
    const Rows shown = rowsOf(dialog);
    ASSERT_EQ(shown.size(), 5U);
    EXPECT_EQ(shown[1], (std::pair<QString, QString>{"Counted", "₦12700"}));
    EXPECT_EQ(shown[4], (std::pair<QString, QString>{"Transactions", "2"}));
    // Expected cash above the bare float and a total other than zero show that the sales arrived
    // before the close.
    EXPECT_NE(shown[0].second, "₦5000");
    EXPECT_NE(shown[3].second, "₦0");

    EXPECT_EQ(pressDone(dialog), QVariant(true));
}

// With no back office the close still succeeds, with figures worked out at the till: 4800 - 5000,
// shown as ₦-200.00 with two decimals. There are no sales rows in this dialog.
TEST_F(CloseShiftScreenTest, OfflineShiftWithoutBackOfficeClosesLocally) {
    m_preferences.setString(PreferenceKeys::shiftId, kOfflineShift);
    queueSale(kOfflineShift);
    m_sandbox.stop();
    open(kOfflineShift, 5000);
    close(QStringLiteral("4800"));

    QDialog* dialog = waitForDialog("offlineReconciliationDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Shift Closed (Offline)");
    EXPECT_EQ(rowsOf(dialog), (Rows{{"Opening Float", "₦5000.00"},
                                    {"Counted Cash", "₦4800.00"},
                                    {"Discrepancy", "₦-200.00"}}));
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogNote")->text(),
              "This shift was opened offline. Please sync your offline sales after reconnecting "
              "to ensure all transactions are recorded on the server.");
    // Failing to reach the back office is not reported as an error here, unlike for a shift that
    // was opened online.
    EXPECT_TRUE(m_notices->isHidden());
    EXPECT_TRUE(closeButton()->isEnabled());
    // The sale keeps its offline id and stays unsynced, so it can still be sent later.
    EXPECT_EQ(rows("SELECT shift_id, synced FROM offline_sales"),
              std::vector<JsonMap>({{{"shift_id", kOfflineShift.toStdString()}, {"synced", 0}}}));

    // The caller gets the same true as after a close at the back office.
    EXPECT_EQ(pressDone(dialog), QVariant(true));
    EXPECT_EQ(currentPage(), "start");
}

}  // namespace

/*
 * Exercises the sale screen from scan to receipt, along with its menu, logout and shift warning,
 * by sending input to widgets found by name and checking cart state, notices, the page stack and
 * the requests the sandbox received. The fixture pushes the screen and waits for VAT before a test
 * begins. Its scripted printer records each print together with the cart size at that moment, then
 * answers later with success or failure as m_failPrint says. Tests that tell typing from scanning
 * build key events with their own timestamps, because the gap between keys decides which one it
 * is.
 */
#include "screens/sale/pos_screen.h"

#include <QAction>
#include <QApplication>
#include <QCoroTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/preference_keys.h"
#include "platform/url_opener.h"
#include "screens/history/sales_history_screen.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/settings/settings_screen.h"
#include "screens/shift/close_shift_screen.h"
#include "stores/cart_store.h"
#include "support/database_wait.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"
#include "utils/failure.h"

namespace {

const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850

// The sale screen pushed onto the offscreen cashier window, over the sandbox, with Chidi at
// "Till 1" on an open shift and a printer that records when it was asked to print.
class PosScreenTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        SetUpScreen();
    }

    // Kept apart from SetUp so that a test which has destroyed the screen can build and push a new
    // one on the same fixture. On such a second call, emplace replaces the task of the earlier
    // push.
    void SetUpScreen() {
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener, m_navigator,
                                   *m_notices, m_printer);
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    // The print service's answer, on the next turn of the event loop.
    static QCoro::Task<> answerLater(bool fail, bool* answered) {
        // Even a sleep of zero gives control back to the event loop, so the print call returns
        // before its answer is known. The fail flag is copied into the coroutine, so changing
        // m_failPrint afterwards does not alter a print already under way. The answered pointer
        // must stay valid until the coroutine resumes; here it points to a fixture member.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        *answered = true;
        // The flag is already set at this point, so a test can wait for the answer of a failing
        // print as well.
        if (fail) {
            throw Failure(QStringLiteral("Printer out of paper"));
        }
    }

    PosSaleState& state() const { return m_screen->state(); }

    template <typename T = QWidget>
    T* child(const char* name) const {
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }

    void click(const char* name) const { QTest::mouseClick(child(name), Qt::LeftButton); }

    // The receipt dialog on display; one closed a moment ago may not be deleted yet.
    PosReceiptDialog* shownReceipt() const {
        // A lookup by name alone could return the dialog that is on its way out, so visibility
        // picks the current one. Null means that none is on display.
        for (auto* dialog : m_screen->findChildren<PosReceiptDialog*>("receiptDialog")) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    void scanMilk() {
        QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
        QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
        // A line count of one signals the first scan only: scanning the same product again raises
        // the quantity of its line and leaves the count at one.
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    }

    // One line of milk paid by card; waits for the receipt dialog.
    PosReceiptDialog* sellMilk() {
        auto* barcode = child<QLineEdit>("barcodeField");
        QTest::keyClicks(barcode, kMilkBarcode);
        QTest::keyClick(barcode, Qt::Key_Return);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
        click("checkoutButton");
        // Card needs no amount typed, so the sale can be completed right away.
        click("methodChip_card");
        click("completeSaleButton");
        PosReceiptDialog* dialog = nullptr;
        // The result of this wait is not checked here. If no dialog turned up, the pointer stays
        // null and the caller's ASSERT_NE reports it.
        waitUntil([&] {
            dialog = child<PosReceiptDialog>("receiptDialog");
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // The cart size is taken while the printer is being called, which lets a test prove that
    // printing came before the cart was cleared.
    struct Print {
        QString receiptNumber;
        std::size_t cartLinesThen;
    };

    UrlOpener m_urlOpener;
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
    std::vector<Print> m_prints;
    bool m_failPrint = false;
    bool m_printAnswered = false;
    // The callback uses m_prints, m_failPrint and m_printAnswered through this. They are declared
    // above it, so they are constructed before the printer and destroyed after it.
    ScriptedReceiptPrinter m_printer{[this](BusinessInfo, Sale sale) {
        m_prints.push_back({sale.receiptNumber, state().saleCart().lines().size()});
        return answerLater(m_failPrint, &m_printAnswered);
    }};
};

TEST_F(PosScreenTest, ScannerCodeAddsTheLineAndLeavesTheFocusInTheBarcodeField) {
    struct Case {
        const char* typed;
        bool pressAdd;
    };
    // A scanner may send stray spaces around the digits: they never reach the field. "Add"
    // takes the focus when clicked; the field must get it back for the next scan.
    for (const Case& scan : {Case{"6150000010005", false}, Case{" 6150000 010005 ", false},
                             Case{"6150000010005", true}}) {
        SCOPED_TRACE(scan.typed);
        auto* barcode = child<QLineEdit>("barcodeField");
        barcode->setFocus();
        QTest::keyClicks(barcode, QString::fromLatin1(scan.typed));
        // Checked before Enter or the button, because the field is emptied once the code has been
        // taken.
        EXPECT_EQ(barcode->text(), kMilkBarcode);
        if (scan.pressAdd) {
            click("addButton");
        } else {
            QTest::keyClick(barcode, Qt::Key_Return);
        }

        ASSERT_TRUE(waitUntil([&] { return !state().saleCart().lines().empty(); }));
        EXPECT_EQ(state().saleCart().lines().front().product.barcode, kMilkBarcode);
        EXPECT_EQ(state().saleCart().lines().front().quantity, 1);
        EXPECT_TRUE(waitUntil([&] { return barcode->text().isEmpty(); }));
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == barcode; }));
        // The next case needs an empty cart: otherwise its wait for a line would pass at once and
        // the quantity would reach 2 instead of 1.
        state()._clearCart();
    }
}

TEST_F(PosScreenTest, QuickCashChipsReplaceTheAmount) {
    QTest::keyClicks(child("barcodeField"), kMilkBarcode);
    QTest::keyClick(child("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    click("checkoutButton");
    auto* amount = child<QLineEdit>("amountPaidField");
    // The typed 300 shows that a chip replaces the text; appending would give 3001000.00 instead
    // of 1000.00.
    QTest::keyClicks(amount, "300");

    click("quickCash_1000");
    EXPECT_EQ(amount->text(), "1000.00");
    click("quickCash_5000");
    EXPECT_EQ(amount->text(), "5000.00");
    click("quickCash_exact");
    // 3850 and 7.5 % VAT.
    EXPECT_EQ(amount->text(), "4138.75");
    // The state has to follow the field when a chip fills it, not only when someone types.
    EXPECT_EQ(state().amountPaidText(), "4138.75");
}

TEST_F(PosScreenTest, CardHidesTheAmountButKeepsItsText) {
    QTest::keyClicks(child("barcodeField"), kMilkBarcode);
    QTest::keyClick(child("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    click("checkoutButton");
    auto* amount = child<QLineEdit>("amountPaidField");
    QTest::keyClicks(amount, "5000");

    click("methodChip_card");
    EXPECT_FALSE(amount->isVisible());
    // The amount stays in the state while the field is hidden, so going back to cash brings the
    // same 5000 up again.
    EXPECT_EQ(state().amountPaidText(), "5000");
    click("methodChip_cash");
    EXPECT_TRUE(amount->isVisible());
    EXPECT_EQ(amount->text(), "5000");
}

TEST_F(PosScreenTest, PrintReceiptPrintsBeforeTheCartClears) {
    PosReceiptDialog* dialog = sellMilk();
    ASSERT_NE(dialog, nullptr);
    // The dialog may be deleted once it closes. QPointer turns null in that case, so the last
    // check accepts either a hidden or a deleted dialog.
    QPointer<PosReceiptDialog> watched(dialog);

    click("printReceiptButton");

    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));
    ASSERT_EQ(m_prints.size(), 1U);
    // One line in the cart at print time, against the empty cart just waited for, proves the order
    // of the two steps.
    EXPECT_EQ(m_prints[0].cartLinesThen, 1U);
    EXPECT_TRUE(m_prints[0].receiptNumber.startsWith("RCP-"));
    EXPECT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }));
}

TEST_F(PosScreenTest, FailedPrintSaysWhyOffersToPrintAgainAndNeverPaysTwice) {
    m_failPrint = true;
    PosReceiptDialog* dialog = sellMilk();
    ASSERT_NE(dialog, nullptr);
    // Remembers the first dialog so that the wait below can tell it from the one that offers to
    // print again. Should the first be deleted, the pointer turns null and any new dialog still
    // counts as different.
    QPointer<PosReceiptDialog> first(dialog);

    click("printReceiptButton");

    ASSERT_TRUE(waitUntil([&] { return m_printAnswered; }));
    ASSERT_TRUE(waitUntil([&] {
        auto* again = child<PosReceiptDialog>("receiptDialog");
        return again && again != first && again->isVisible();
    }));
    EXPECT_EQ(m_notices->text(), "Receipt not printed: Exception: Printer out of paper");
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
    EXPECT_EQ(state().saleCart().lines().size(), 1U);
    EXPECT_NE(child("cartRow"), nullptr);
    // The paid cart stays on screen; its payment cannot be made again.
    EXPECT_FALSE(child<QPushButton>("completeSaleButton")->isEnabled());

    m_failPrint = false;
    m_printAnswered = false;
    // The button is taken from the visible dialog, because the first one may still be among the
    // screen's children and has a button of the same name.
    QTest::mouseClick(shownReceipt()->findChild<QPushButton*>("printReceiptButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));
    // Two prints against a single checkout request: printing again repeats the receipt, not the
    // payment.
    EXPECT_EQ(m_prints.size(), 2U);
    EXPECT_EQ(bodiesSentTo("/api/sales/checkout").size(), 1U);
}

// The screen is replaced while the back office still holds its answer: the answer lands on
// nothing (the sanitizer preset turns a touch of the gone screen into a failure).
TEST_F(PosScreenTest, AnswersThatArriveAfterTheScreenWentTouchNothing) {
    // Each case pairs a request path to be held with the input that sets the request off; ask does
    // not wait for the answer.
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> ask;
    };
    const std::vector<Case> cases = {
        {"checkout", "/api/sales/checkout",
         [this] {
             scanMilk();
             click("checkoutButton");
             click("methodChip_card");
             click("completeSaleButton");
         }},
        {"barcode lookup", "/api/inventory/barcode/",
         [this] {
             QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
             QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
         }},
        {"voucher check", "/api/vouchers/validate",
         [this] {
             scanMilk();
             click("checkoutButton");
             child<QLineEdit>("voucherField")->setText(QStringLiteral("SAVE500"));
             click("applyVoucherButton");
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The first case uses the screen from SetUp. Later ones find null here, because the end of
        // the previous round destroyed the screen.
        if (m_screen == nullptr) {
            SetUpScreen();
        }
        // With hold set, the answer stays in the sandbox until releaseHeld, and path_prefix limits
        // the fault to the path of this case.
        m_sandbox.injectFault(
            {{"mode", "slow"}, {"delay_ms", 0}, {"hold", true}, {"path_prefix", test.path}});
        const std::size_t before = m_sandbox.receivedRequests().size();
        test.ask();
        ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() > before; }));
        // The order matters from here on: the screen must be gone before the answer is released,
        // or the answer would reach a living screen and the test would prove nothing. The raw
        // pointer is set to null because clearAndOpen takes the page away, while the QPointer
        // tells when it has really been destroyed.
        QPointer<PosScreen> screen(m_screen);
        m_navigator.clearAndOpen(Routes::login);
        m_screen = nullptr;
        ASSERT_TRUE(waitUntil([&] { return screen.isNull(); }));
        m_sandbox.releaseHeld();
        // Once no exchange is pending, settle gives leftover handlers a chance to run before the
        // page is checked.
        ASSERT_TRUE(waitUntil([] { return ApiService::pendingExchanges() == 0; }));
        settle();
        EXPECT_EQ(currentPage(), "login");
    }
}

TEST_F(PosScreenTest, EnterInTheAmountFieldPaysNothingAndTheFieldTakesOnlyMoney) {
    QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
    QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    click("checkoutButton");
    auto* amount = child<QLineEdit>("amountPaidField");
    // Keys on the left, resulting text on the right. A third decimal is refused (12.345 stays
    // 12.34), letters and the minus sign are dropped (1e5 becomes 15), and thirteen digits stop at
    // nine.
    const std::pair<const char*, const char*> typed[] = {
        {"5000", "5000"},
        {"12.345", "12.34"},
        {"1e5", "15"},
        {"-3", "3"},
        {"1234567890123", "123456789"},
    };
    for (const auto& [keys, shown] : typed) {
        amount->clear();
        // A person's keys, far apart in time: nothing here is a scan.
        ulong at = 1000;
        for (const QChar key : QString::fromLatin1(keys)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            // The timestamp is moved on by 200 ms for each key, so the first arrives at 1200 and
            // the second at 1400. No real time passes.
            press.setTimestamp(at += 200);
            QApplication::sendEvent(amount, &press);
        }
        EXPECT_EQ(amount->text(), QString::fromLatin1(shown)) << keys;
    }
    amount->clear();
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    five.setTimestamp(5000);
    QApplication::sendEvent(amount, &five);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter comes 300 ms after the digit, too late to be the end of a scan.
    enter.setTimestamp(5300);
    QApplication::sendEvent(amount, &enter);
    // Lets queued work run first, so that a payment set off by Enter would show up in the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(state().isProcessing());
    EXPECT_TRUE(bodiesSentTo("/api/sales/checkout").empty());
    EXPECT_EQ(child<PosReceiptDialog>("receiptDialog"), nullptr);
}

TEST_F(PosScreenTest, AScanInAnotherFieldGoesToTheCartAndLeavesTheFieldAsItWas) {
    QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
    QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    click("checkoutButton");
    click("customerToggle");
    struct Case {
        const char* field;
        QString before;
    };
    const Case cases[] = {{"amountPaidField", "500"},
                          {"voucherField", "SAVE"},
                          {"searchField", "rice"},
                          {"customerNameField", "Ada"}};
    // The opening scan gave one piece. Each of the four fields adds another, so the last case
    // waits for 5.
    std::int64_t quantity = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* field = child<QLineEdit>(c.field);
        field->setText(c.before);
        // setText does not emit textEdited, so the signal is sent by hand to make the text count
        // as typed by the cashier.
        emit field->textEdited(c.before);
        field->setFocus();
        // A scanner: a whole code and Enter within a few milliseconds.
        QTest::keyClicks(field, kMilkBarcode);
        QTest::keyClick(field, Qt::Key_Return);
        ++quantity;
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines()[0].quantity == quantity; }));
        // The digits of the scan must not stay in the field, and the text from before the scan
        // must still be there.
        EXPECT_EQ(field->text(), c.before);
    }
    EXPECT_EQ(state().amountPaidText(), "500");
    EXPECT_EQ(state().voucherText(), "SAVE");
    EXPECT_EQ(state().customerName(), "Ada");
    // The Enter that ends a scan must trigger neither a payment nor a voucher check, even from the
    // amount and voucher fields.
    EXPECT_TRUE(bodiesSentTo("/api/sales/checkout").empty());
    EXPECT_TRUE(bodiesSentTo("/api/vouchers/validate").empty());
}

TEST_F(PosScreenTest, APersonTypingAVoucherAndEnterAppliesIt) {
    QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
    QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() == 1; }));
    auto* voucher = child<QLineEdit>("voucherField");
    ulong at = 1000;
    for (const QChar key : QStringLiteral("SAVE500")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        // Seven keys 150 ms apart run from 1150 to 2050, and Enter follows at 2200, so this reads
        // as typing and not as a scan.
        press.setTimestamp(at += 150);
        // sendEvent hands the key straight to the widget, so the field does not need the focus.
        QApplication::sendEvent(voucher, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    enter.setTimestamp(at += 150);
    QApplication::sendEvent(voucher, &enter);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().voucherApplied(); }));
    // A quantity still at 1 shows that the typed code was not taken for a product scan.
    EXPECT_EQ(state().saleCart().lines()[0].quantity, 1);
}

TEST_F(PosScreenTest, LogoutFromUnderAPushedPageLeavesOnlyTheLogin) {
    child<QAction>("menu_settings")->trigger();
    ASSERT_NE(qobject_cast<SettingsScreen*>(m_navigator.currentPage()), nullptr);
    syncWait(state()._logout());
    // Depth 1 means that the settings page and the sale screen beneath it have both left the
    // stack.
    EXPECT_EQ(m_navigator.depth(), 1);
    EXPECT_EQ(currentPage(), "login");
}

TEST_F(PosScreenTest, ALogoutDuringTheCashCountWaitsUntilTheCountIsDone) {
    child<QAction>("menu_close_shift")->trigger();
    ASSERT_NE(qobject_cast<CloseShiftScreen*>(m_navigator.currentPage()), nullptr);
    // The shift ends while the drawer is being counted.
    syncWait(state()._logout());
    // The logout call has returned, yet the count stays open and the shift id stays stored.
    EXPECT_NE(qobject_cast<CloseShiftScreen*>(m_navigator.currentPage()), nullptr);
    EXPECT_TRUE(m_preferences.getString(PreferenceKeys::shiftId).has_value());

    // Popping without a result leaves the count with no shift closed; the logout that was waiting
    // then goes through and removes the shift id.
    m_navigator.pop();
    ASSERT_TRUE(waitUntil([&] { return currentPage() == "login"; }));
    EXPECT_EQ(m_navigator.depth(), 1);
    EXPECT_FALSE(m_preferences.getString(PreferenceKeys::shiftId).has_value());
}

TEST_F(PosScreenTest, CloseShiftFromTheMenu) {
    // Closed: the terminal forgets the session and shows the login.
    child<QAction>("menu_close_shift")->trigger();
    auto* close = qobject_cast<CloseShiftScreen*>(m_navigator.currentPage());
    ASSERT_NE(close, nullptr);
    // Passing true stands for a shift that was closed, so the test needs no real cash count.
    m_navigator.pop(true);
    ASSERT_TRUE(waitUntil([&] { return currentPage() == "login"; }));
    EXPECT_FALSE(m_preferences.getString(PreferenceKeys::tillId).has_value());
}

TEST_F(PosScreenTest, CloseShiftWithoutAShiftSaysSo) {
    m_preferences.remove(PreferenceKeys::shiftId);
    // Removing the preference is not enough by itself: the state has to load again before it
    // notices that the shift is gone.
    syncWait(state()._loadData());
    child<QAction>("menu_close_shift")->trigger();
    EXPECT_EQ(m_navigator.currentPage(), m_screen);
    EXPECT_EQ(m_notices->text(), "No active shift");
}

TEST_F(PosScreenTest, SyncFromTheMenuSaysSyncComplete) {
    child<QAction>("menu_sync")->trigger();
    // The sync finishes after the trigger has returned, so the notice is waited for.
    ASSERT_TRUE(waitUntil([&] { return m_notices->text() == "Sync complete"; }));
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::success);
}

TEST_F(PosScreenTest, SalesHistoryWithoutABusinessDoesNothing) {
    m_preferences.remove(PreferenceKeys::business);
    syncWait(state()._loadData());
    // Makes sure the reload really dropped the business; otherwise the checks below would test a
    // different situation.
    ASSERT_FALSE(state().session().business().has_value());
    child<QAction>("menu_history")->trigger();
    EXPECT_EQ(m_navigator.currentPage(), m_screen);
    // Depth 2 is the sale screen on top of the page below it; an opened history page would make it
    // 3.
    EXPECT_EQ(m_navigator.depth(), 2);
}

TEST_F(PosScreenTest, TheShiftWarningClosesOnATapOutsideIt) {
    m_preferences.setString(PreferenceKeys::staff,
                            R"({"id":"staff_chidi","full_name":"Chidi Eze","role":"cashier",)"
                            R"("shift_enabled":true,"shift_end_time":"09:40"})");
    // The new shift end counts only after the state has read the staff record again, so this must
    // come before the check.
    syncWait(state()._loadData());
    state()._checkShiftEnd();  // 09:30 on the test clock: ten minutes left
    auto* warning = m_screen->findChild<QDialog*>("shiftWarningDialog");
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(waitUntil([&] { return warning->isVisible(); }));
    QPointer<QDialog> watched(warning);
    // The position is relative to the dialog, so -20, -20 lies above and to the left of its
    // corner, outside its area.
    QTest::mousePress(warning, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    EXPECT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }));
}

TEST_F(PosScreenTest, MenuPushesHistoryAndSettings) {
    child<QAction>("menu_history")->trigger();
    EXPECT_NE(qobject_cast<SalesHistoryScreen*>(m_navigator.currentPage()), nullptr);
    EXPECT_EQ(m_navigator.depth(), 3);
    m_navigator.pop();
    // Asserted, since the second half of the test needs to start from this same screen and not
    // from a new one.
    ASSERT_EQ(m_navigator.currentPage(), m_screen);

    child<QAction>("menu_settings")->trigger();
    EXPECT_NE(qobject_cast<SettingsScreen*>(m_navigator.currentPage()), nullptr);
    EXPECT_EQ(m_navigator.depth(), 3);
    m_navigator.pop();
    EXPECT_EQ(m_navigator.currentPage(), m_screen);
}

}  // namespace

/*
 * Drives the sale screen by key presses and checks what follows in the cart, the payment state,
 * the notices and the focus. The fixture signs a cashier in, builds the screen with its own
 * counters for beeps and prints, and waits until the barcode field has the focus. Keys go to
 * whatever has the focus at that moment, so each test is one sequence in which a step relies on
 * the focus and panels the step before it left. Lookups and payments end later than the key that
 * starts them, so tests wait for their effect before pressing on.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

#include "screens/sale/pos_key_hint.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "stores/cart_store.h"
#include "support/database_wait.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850
const QString kRiceBarcode = QStringLiteral("6150000010012");

// The sale screen on the offscreen cashier window, driven by key presses that go where the
// keyboard's would: to the widget with the focus, through the application's shortcuts.
class PosKeysTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        // Built here directly so that the test can pass its own callbacks: one supplies the page
        // that the menu's "Settings" entry opens, and the last counts beeps.
        m_screen = new PosScreen({{m_auth, m_pos, m_preferences, m_cartStore, m_printer,
                                   m_terminal.approvals(), m_terminal.audit(),
                                   m_terminal.journal()},
                                  m_navigator,
                                  *m_notices,
                                  {{}, [] { return standIn("settings"); }, {}},
                                  [this] { ++m_beeps; }});
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
        // The tests begin with key presses that rely on the barcode field having the focus, as it
        // does on an idle till.
        ASSERT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
    }

    // The counter comes in as a pointer parameter, which the coroutine keeps in its own frame, so
    // it does not lean on the captures of the lambda that calls it. It never suspends, so the
    // count is up by the time the call returns.
    static QCoro::Task<> countPrint(int* prints) {
        ++*prints;
        co_return;
    }

    PosSaleState& state() const { return m_screen->state(); }

    QLineEdit* field(const char* name) const {
        return m_screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // One key, as the keyboard sends it to whatever has the focus in the active window.
    static void press(QKeyCombination key) {
        // With no focused widget the key goes to the active window, where shortcuts can still pick
        // it up.
        QWidget* target = focused() ? focused() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    static void type(const QString& text) { QTest::keyClicks(focused(), text); }

    // Waits until either the lines or the units change, because a code already on the cart raises
    // a quantity and adds no line. A code that changes neither would time out, so tests of failing
    // scans type the code themselves.
    void scan(const QString& code) {
        const std::size_t lines = state().saleCart().lines().size();
        const qint64 units = quantityOnCart();
        press(Qt::Key_F1);
        type(code);
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] {
            return state().saleCart().lines().size() != lines || quantityOnCart() != units;
        }));
    }

    qint64 quantityOnCart() const {
        qint64 units = 0;
        for (const CartItem& line : state().saleCart().lines()) {
            units += line.quantity;
        }
        return units;
    }

    // Skips hidden dialogs, so a closed receipt that is still a child of the screen does not count
    // as shown. Null when no receipt is up.
    PosReceiptDialog* shownReceipt() const {
        for (auto* dialog :
             m_screen->findChildren<PosReceiptDialog*>(QStringLiteral("receiptDialog"))) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
    int m_beeps = 0;
    // Runs on through a whole test; nothing sets it back between the cases of a loop.
    int m_prints = 0;
    ScriptedReceiptPrinter m_printer{[this](BusinessInfo, Sale) { return countPrint(&m_prints); }};
};

TEST_F(PosKeysTest, FieldKeysPutTheCursorInTheirFieldOnlyWhileItIsShown) {
    struct Case {
        const char* name;
        QKeyCombination key;
        const char* field;
    };
    // The order matters: each key has to take the focus from another field. The barcode key comes
    // last, when the focus is in the voucher field, so it cannot pass merely because the focus was
    // there already.
    const Case cases[] = {{"search", Qt::Key_F7, "searchField"},
                          {"voucher", Qt::Key_F2, "voucherField"},
                          {"barcode", Qt::Key_F1, "barcodeField"}};

    // An empty cart shows no voucher field: its key leaves the focus where it is.
    press(Qt::Key_F2);
    EXPECT_EQ(focused(), field("barcodeField"));

    // A line on the cart brings up the voucher field, which the second case needs.
    scan(kMilkBarcode);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // setText leaves nothing selected, so the selection checked below can only come from the
        // key.
        field(item.field)->setText(QStringLiteral("typed"));
        press(item.key);
        EXPECT_EQ(focused(), field(item.field));
        // Selected, so that what is typed next replaces it.
        EXPECT_EQ(field(item.field)->selectedText(), "typed");
        field(item.field)->clear();
    }
}

TEST_F(PosKeysTest, PaymentKeysDoWhatTheirButtonsDoAndNothingWhileTheButtonsAreHidden) {
    // With an empty cart there is no "Checkout"; without the panel no chips and no
    // "Complete Sale".
    for (const Qt::Key key : {Qt::Key_F8, Qt::Key_F4, Qt::Key_F6, Qt::Key_F12}) {
        press(key);
    }
    EXPECT_FALSE(state().showPayment());
    EXPECT_EQ(state().paymentMethod(), "cash");
    // Now there is a line but the panel is still closed, so the method and completion keys must go
    // on doing nothing. F8 is left out here because it would open the panel.
    scan(kMilkBarcode);
    press(Qt::Key_F4);
    press(Qt::Key_F12);
    EXPECT_EQ(state().paymentMethod(), "cash");
    EXPECT_FALSE(state().isProcessing());

    press(Qt::Key_F8);
    ASSERT_TRUE(state().showPayment());
    press(Qt::Key_F4);
    EXPECT_EQ(state().paymentMethod(), "card");
    // "Exact" belongs to cash: hidden with card, its key does nothing.
    press(Qt::Key_F6);
    EXPECT_EQ(state().amountPaidText(), "");
    press(Qt::Key_F5);
    EXPECT_EQ(state().paymentMethod(), "transfer");

    // Cash takes the cursor to the amount paid, where the cashier types next.
    press(Qt::Key_F3);
    EXPECT_EQ(state().paymentMethod(), "cash");
    EXPECT_EQ(focused(), field("amountPaidField"));
    // Typed with no click in between, which shows that F3 really left the cursor in the amount
    // field.
    type(QStringLiteral("2000"));
    EXPECT_EQ(state().amountPaidText(), "2000");
    // "Exact" replaces the typed 2000 with the full total: 3850 * 0.075 = 288.75, and 3850 +
    // 288.75 = 4138.75.
    press(Qt::Key_F6);
    // 3850 and 7.5 % VAT.
    EXPECT_EQ(field("amountPaidField")->text(), "4138.75");
}

TEST_F(PosKeysTest, CompleteSaleKeyIsRefusedExactlyAsTheButtonIs) {
    scan(kMilkBarcode);
    press(Qt::Key_F8);
    press(Qt::Key_F3);
    // Below the 4138.75 that one milk costs with VAT, so the sale must be refused.
    type(QStringLiteral("1000"));

    // Ctrl+Return completes the sale just as F12 does, so the refusal is checked through one key
    // and the success through the other.
    press(Qt::CTRL | Qt::Key_Return);
    EXPECT_EQ(m_notices->text(), "Amount paid is less than total");
    EXPECT_FALSE(state().isProcessing());

    press(Qt::Key_F6);
    // The second press finds "Complete Sale" disabled by the payment the first one started.
    press(Qt::Key_F12);
    // Checked without a wait: the payment must be under way as soon as the key press returns, or
    // the second press would not meet a disabled button.
    ASSERT_TRUE(state().isProcessing());
    press(Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return !state().isProcessing(); }));
    ASSERT_NE(shownReceipt(), nullptr);
    // Counts hidden dialogs too, so a second sale would show up here even if its receipt were out
    // of sight.
    EXPECT_EQ(m_screen->findChildren<PosReceiptDialog*>(QStringLiteral("receiptDialog")).size(), 1);
}

// Each case sells one milk by card, tries keys that must have no effect on the open receipt, then
// closes it with the key under test.
TEST_F(PosKeysTest, ReceiptDialogKeysPrintOrStartTheNextSale) {
    struct Case {
        const char* name;
        QKeyCombination key;
        // The total of prints since the test began, not those of this case: 0 after "new sale",
        // then 1, then 2.
        int prints;
    };
    for (const Case& item : {Case{"new sale", Qt::Key_F9, 0}, Case{"print", Qt::Key_F12, 1},
                             Case{"print by Ctrl+P", Qt::CTRL | Qt::Key_P, 2}}) {
        SCOPED_TRACE(item.name);
        scan(kMilkBarcode);
        press(Qt::Key_F8);
        // Card needs no amount paid, so F12 can complete the sale at once.
        press(Qt::Key_F4);
        press(Qt::Key_F12);
        ASSERT_TRUE(waitUntil([&] { return shownReceipt() != nullptr; }));
        // Drawn inside the cashier window, it takes the keyboard there: a scanner's keys go
        // nowhere beneath it, and Escape leaves it open.
        PosReceiptDialog* dialog = shownReceipt();
        EXPECT_FALSE(dialog->isWindow());
        EXPECT_EQ(dialog->window(), &m_host);
        ASSERT_TRUE(waitUntil([&] { return focused() == dialog; }));
        type(kMilkBarcode);
        press(Qt::Key_Escape);
        press(Qt::Key_F1);
        EXPECT_EQ(shownReceipt(), dialog);
        EXPECT_EQ(focused(), dialog);
        EXPECT_EQ(field("barcodeField")->text(), "");
        // The sold line stays on the cart as long as the receipt is open; it goes when the receipt
        // is closed.
        EXPECT_EQ(state().saleCart().lines().size(), 1U);

        // F12 completed the sale a moment ago and now prints, because the open receipt has the
        // keyboard. Printing also closes the receipt and starts the next sale, as F9 does.
        press(item.key);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().empty(); }));
        EXPECT_EQ(m_prints, item.prints);
        EXPECT_EQ(shownReceipt(), nullptr);
        // The next case begins with a scan, so the focus has to be back in the barcode field.
        EXPECT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
    }
}

TEST_F(PosKeysTest, LastLineKeysChangeTheNewestLineAndNeverTypeIntoTheField) {
    scan(kMilkBarcode);
    scan(kRiceBarcode);
    ASSERT_EQ(state().saleCart().lines().size(), 2U);

    // Ctrl+= and Ctrl++ both add one, so the newest line goes from 1 to 3.
    press(Qt::CTRL | Qt::Key_Equal);
    press(Qt::CTRL | Qt::Key_Plus);
    EXPECT_EQ(state().saleCart().lines().at(1).quantity, 3);
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(state().saleCart().lines().at(1).quantity, 2);
    EXPECT_EQ(state().saleCart().lines().at(0).quantity, 1);
    EXPECT_EQ(field("barcodeField")->text(), "");

    // Removes the whole line at once, although its quantity is still 2.
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    ASSERT_EQ(state().saleCart().lines().size(), 1U);
    EXPECT_EQ(state().saleCart().lines().at(0).product.barcode, kMilkBarcode);
    // The minus on a quantity of 1 removes the line, as the row's minus button does.
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_TRUE(state().saleCart().lines().empty());
    // On an empty cart there is no newest line, and the key must do nothing.
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_TRUE(state().saleCart().lines().empty());
}

// The quantity is typed in front of the code in the same field: 6* and the barcode give one line
// of six units.
TEST_F(PosKeysTest, QuantityPrefixAndScannerCodesStillReachTheCart) {
    press(Qt::Key_F1);
    type(QStringLiteral("6*") + kMilkBarcode);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !state().saleCart().lines().empty(); }));
    EXPECT_EQ(state().saleCart().lines().at(0).quantity, 6);
}

TEST_F(PosKeysTest, EscapeClosesWhatIsOpenAndGivesTheBarcodeFieldTheFocus) {
    press(Qt::Key_F7);
    type(QStringLiteral("milk"));
    // The pending timer is stopped and the search run directly. Left running, it could search
    // again and bring the results back after Escape has cleared them.
    state().lookup().searchDebounce().stop();
    syncWait(state().lookup().runSearch(QStringLiteral("milk")));
    ASSERT_FALSE(state().lookup().searchResults().empty());
    press(Qt::Key_Escape);
    EXPECT_TRUE(state().lookup().searchResults().empty());
    EXPECT_EQ(field("searchField")->text(), "");
    EXPECT_EQ(focused(), field("barcodeField"));

    scan(kMilkBarcode);
    press(Qt::Key_F8);
    // F3 takes the focus away from the barcode field, so its return after Escape is a real move.
    press(Qt::Key_F3);
    ASSERT_EQ(focused(), field("amountPaidField"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(state().showPayment());
    EXPECT_EQ(focused(), field("barcodeField"));

    auto* menu = m_screen->findChild<QMenu*>(QStringLiteral("posMenu"));
    press(Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    // Sent to the menu itself, since press() aims at the focused widget and not at an open popup.
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
    EXPECT_EQ(state().saleCart().lines().size(), 1U);

    // Puts the focus somewhere other than the barcode field, so the last check shows that closing
    // the warning moved it.
    field("voucherField")->setFocus();
    // The signal is raised by hand in place of waiting for a shift to run down. The dialog must be
    // open when emit returns, as the check below does not wait.
    emit state().shiftWarningDue(10);
    QPointer<QDialog> warning = m_screen->findChild<QDialog*>(QStringLiteral("shiftWarningDialog"));
    ASSERT_TRUE(warning && warning->isVisible());
    QTest::keyClick(warning, Qt::Key_Escape);
    // The dialog may be deleted or only hidden when it closes. The QPointer turns null in the
    // first case, and either counts as closed.
    ASSERT_TRUE(waitUntil([&] { return !warning || !warning->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
}

TEST_F(PosKeysTest, MenuKeyOpensTheMenuWhoseEntriesTheArrowsAndEnterRun) {
    auto* menu = m_screen->findChild<QMenu*>(QStringLiteral("posMenu"));
    press(Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    // "Sales History", then "Settings".
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return currentPage() == "settings"; }));

    // Under another page the sale screen's keys are dead.
    press(Qt::Key_F8);
    // F10 opened this menu at the start of the test, so a menu that stays hidden now shows that
    // the key no longer reaches the sale screen.
    press(Qt::Key_F10);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(state().showPayment());
}

TEST_F(PosKeysTest, ScanThatFindsNothingBeepsBesideItsNotice) {
    struct Case {
        const char* code;
        int beeps;
        const char* notice;
    };
    // A known code, a well-formed code with no product, and a label with a wrong check digit. By
    // the EAN-13 rule the first twelve digits of the label give 6 + 3 * 9 = 33, so the last should
    // be 7 and not 8.
    const Case cases[] = {
        {"6150000010005", 0, nullptr},
        {"4000000000006", 1, "No product found for barcode: 4000000000006"},
        // A weight label whose check digit does not add up.
        {"2200001005328", 1, "Scale label misread, please scan it again: 2200001005328"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.code);
        // Set back for each case, since the wait below takes any beep as the sign that the scan
        // failed.
        m_beeps = 0;
        const std::size_t lines = state().saleCart().lines().size();
        press(Qt::Key_F1);
        type(QString::fromLatin1(item.code));
        press(Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return state().saleCart().lines().size() != lines || m_beeps > 0; }));
        // The lookup has to end before the beeps are counted, so that a late one is not missed or
        // carried into the next case.
        ASSERT_TRUE(waitUntil([&] { return !state().lookup().isLookingUp(); }));
        EXPECT_EQ(m_beeps, item.beeps);
        if (item.notice) {
            EXPECT_EQ(m_notices->text(), item.notice);
            // A failed scan must leave the cart as it was, with the milk of the first case still
            // on it.
            EXPECT_EQ(state().saleCart().lines().size(), lines);
        }
    }
}

TEST_F(PosKeysTest, HintsNameTheKeysWithoutChangingWhatTheControlsSay) {
    scan(kMilkBarcode);
    // Opens the payment panel, which holds the first three controls of the table.
    press(Qt::Key_F8);
    struct Case {
        const char* control;
        const char* accessibleName;
        // The hint on the control shows one key, while the description and tooltip list each key
        // that works: "F12" against "F12, Ctrl+Return, Ctrl+Enter".
        const char* hint;
        const char* keys;
    };
    const Case cases[] = {
        {"completeSaleButton", "Complete Sale", "F12", "F12, Ctrl+Return, Ctrl+Enter"},
        {"methodChip_card", "Card", "F4", "F4"},
        {"backToCartButton", "Back to Cart", "Esc", "Esc"},
        {"barcodeField", "Scan or type barcode", "F1", "F1"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.control);
        auto* control = m_screen->findChild<QWidget*>(QString::fromLatin1(item.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), item.accessibleName);
        const auto hints = control->findChildren<PosKeyHint*>();
        ASSERT_EQ(hints.size(), 1);
        EXPECT_EQ(hints.front()->text(), item.hint);
        // A hint's geometry is in its parent's coordinates, so this checks that it lies wholly
        // inside the control and is not cut off.
        EXPECT_TRUE(control->rect().contains(hints.front()->geometry()));
        EXPECT_EQ(control->accessibleDescription(), QStringLiteral("Shortcut: ") + item.keys);
        EXPECT_TRUE(control->toolTip().endsWith(QStringLiteral("(") + item.keys + ")"));
    }
    // The key is drawn by the hint and must not become part of the button's own text.
    EXPECT_EQ(m_screen->findChild<QPushButton*>("completeSaleButton")->text(), "Complete Sale");
}

}  // namespace

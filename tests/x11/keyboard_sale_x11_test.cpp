/*
 * Runs sales at the till with key presses alone, from login to receipt, and checks where the focus
 * lands, what is drawn and what the cart holds. Keys go to whichever window has the keyboard, so
 * the tests wait for the expected field to have the focus before typing into it. Waits on the
 * cart's state separate steps whose effect comes later, such as a scan or an approval. The
 * expected amounts depend on VAT being switched on in the cart, which is why the tests wait for
 * that before the first scan.
 */
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_key_hint.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");
const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850

// The terminal on the real display, driven by the keyboard alone: every key goes through the
// X server's path into the window that has the keyboard focus, as a cashier's would.
class KeyboardSaleTest : public CashierWindowFixture {
protected:
    // The base class has to run first, as it provides the window. Key presses look for a focus
    // window, so a test does not start until this window is active.
    void SetUp() override {
        CashierWindowFixture::SetUp();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The window the X server gives the keyboard to. It is briefly none while focus moves
    // back from a closed pop-up, so this waits for one rather than lose the key.
    static QWindow* keyboardWindow() {
        // Gives null when no window gets the focus before the wait runs out; the callers turn that
        // into a test failure.
        return QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; })
                   ? QGuiApplication::focusWindow()
                   : nullptr;
    }

    // Takes a key with or without modifiers, such as Ctrl+D. The key is sent to the window and not
    // to a named widget, so Qt picks the receiver by focus. A failed assertion leaves this helper
    // but not the calling test.
    static void press(QKeyCombination key) {
        QWindow* window = keyboardWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
    }

    // The window is looked up again for each character, because the focus may move while the text
    // is being typed. toLatin1() gives 0 for a character outside Latin-1, so the text has to stay
    // within that set.
    static void type(const QString& text) {
        for (const QChar c : text) {
            QWindow* window = keyboardWindow();
            ASSERT_NE(window, nullptr);
            QTest::keyClick(window, c.toLatin1());
        }
    }

    // Waits for the keyboard focus to be in the named widget of the current page, in the
    // window that has the keyboard.
    bool focusIn(const QString& name) {
        // A matching name is not enough: the widget must be visible, and its top-level window must
        // be the one with the keyboard, or the next key would go elsewhere.
        return waitUntil([&] {
            const QWidget* focused = QApplication::focusWidget();
            return focused && focused->objectName() == name && focused->isVisible() &&
                   focused->window()->windowHandle() == QGuiApplication::focusWindow();
        });
    }

    // Null while another kind of page is shown, which lets a test wait for the sale screen to
    // arrive.
    PosScreen* saleScreen() const { return qobject_cast<PosScreen*>(page()); }

    // Call this with the sale screen as the current page. Receipt dialogs that are hidden are
    // passed over, and null means that none is visible.
    PosReceiptDialog* shownReceipt() const {
        for (auto* dialog :
             saleScreen()->findChildren<PosReceiptDialog*>(QStringLiteral("receiptDialog"))) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
};

// The part of a push button its icon and text take, centred in its contents as the style
// draws them.
QRect labelBox(const QPushButton* button) {
    // The style is asked for the contents area with the button's own state, text and icon, so the
    // result follows the theme's padding and borders.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    int width = metrics.horizontalAdvance(DrawnText::shownText(button));
    if (!button->icon().isNull()) {
        // Allows 4 pixels between icon and text: a 20 pixel icon beside 60 pixels of text makes a
        // box 84 wide.
        width += button->iconSize().width() + 4;
    }
    QRect box(0, 0, width, metrics.height());
    box.moveCenter(contents.center());
    return box;
}

// Checks every key tag shown under root: drawn whole, inside its control, clear of the
// control's label and text; gives their number.
int hintsDrawnClear(const QWidget* root) {
    // The count matters as much as the checks, because a page without any hints would pass them
    // all. Hints on hidden controls are neither checked nor counted.
    int shown = 0;
    for (const PosKeyHint* hint : root->findChildren<PosKeyHint*>()) {
        const QWidget* control = hint->parentWidget();
        if (!control->isVisible()) {
            continue;
        }
        SCOPED_TRACE(control->objectName().toStdString());
        ++shown;
        EXPECT_TRUE(DrawnText::isDrawn(hint, hint->text()));
        EXPECT_TRUE(control->rect().contains(hint->geometry()));
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            EXPECT_FALSE(labelBox(button).intersects(hint->geometry()));
            EXPECT_TRUE(DrawnText::textFits(button));
        }
        if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            // The right text margin must be at least as wide as the hint, so that typed text ends
            // before reaching it.
            EXPECT_GE(field->textMargins().right(), hint->width());
        }
    }
    return shown;
}

TEST_F(KeyboardSaleTest, WholeSaleFromLoginToTheReceiptWithoutTheMouse) {
    navigator().replaceWith(Routes::login);
    ASSERT_TRUE(focusIn("emailInput"));
    type(QStringLiteral("demo@freshmart.example"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("staffNameInput"));
    type(QStringLiteral("Chidi Eze"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("passwordInput"));
    type(QStringLiteral("cashier456"));
    press(Qt::Key_Return);

    // The till card has the focus without a Tab press, so Return alone chooses it.
    ASSERT_TRUE(focusIn("tillCard_till_1"));
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIn("floatField"));
    type(QStringLiteral("5000"));
    press(Qt::Key_Return);

    // The page has to be the sale screen before its state can be read, hence two separate waits.
    ASSERT_TRUE(waitUntil([&] { return saleScreen() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return saleScreen()->state().saleCart().vatEnabled(); }));
    PosSaleState& state = saleScreen()->state();
    ASSERT_TRUE(focusIn("barcodeField"));
    type(kMilkBarcode);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().lines().size() == 1; }));
    ASSERT_TRUE(focusIn("barcodeField"));
    saveShot(m_window.get(), "keys-cart");

    press(Qt::Key_F8);
    ASSERT_TRUE(waitUntil([&] { return find("paymentPanel")->isVisible(); }));
    press(Qt::Key_F3);
    ASSERT_TRUE(focusIn("amountPaidField"));
    type(QStringLiteral("5000"));
    // The milk costs 3850 and VAT at 7.5% adds 288.75, making 4138.75; 5000 - 4138.75 = 861.25.
    EXPECT_TRUE(drawn(find("changeLine"), "Change: " + kNaira + "861.25"));
    saveShot(m_window.get(), "keys-payment");

    press(Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return shownReceipt() != nullptr; }));
    PosReceiptDialog* receipt = shownReceipt();
    // Drawn in the cashier's window, it has the keyboard there: no window manager has to hand
    // it over.
    EXPECT_EQ(receipt->window(), m_window.get());
    // The receipt itself must hold the focus, not a button inside it, before F9 is pressed.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == receipt; }));
    EXPECT_TRUE(drawnIn(receipt, "Sale Complete"));
    EXPECT_TRUE(drawnIn(receipt, "Change: " + kNaira + "861.25"));
    EXPECT_EQ(hintsDrawnClear(receipt), 2);
    saveShot(receipt, "keys-receipt");

    press(Qt::Key_F9);
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().lines().empty(); }));
    // No wait here: by the time the cart is empty, the receipt must already be hidden.
    EXPECT_EQ(shownReceipt(), nullptr);
    EXPECT_TRUE(focusIn("barcodeField"));
}

TEST_F(KeyboardSaleTest, EscapeClosesTheMenuAndThePaymentPanel) {
    // Signs in through the stored preferences, so the test can go straight to the sale screen
    // without the login and till pages.
    signInAtTill(m_preferences);
    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_TRUE(focusIn("barcodeField"));
    ASSERT_TRUE(waitUntil([&] { return saleScreen()->state().saleCart().vatEnabled(); }));
    type(kMilkBarcode);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return saleScreen()->state().saleCart().lines().size() == 1; }));

    press(Qt::Key_F10);
    QWidget* menu = saleScreen()->findChild<QWidget*>(QStringLiteral("posMenu"));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    saveShot(menu, "keys-menu");
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !menu->isVisible(); }));
    // Closing the menu has to give the focus back to the barcode field, or the next scan would be
    // lost.
    EXPECT_TRUE(focusIn("barcodeField"));

    press(Qt::Key_F8);
    press(Qt::Key_F3);
    ASSERT_TRUE(focusIn("amountPaidField"));
    // Pressed while the focus is in the amount field, so the field must not swallow Escape.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !find("paymentPanel")->isVisible(); }));
    EXPECT_TRUE(focusIn("barcodeField"));
}

TEST_F(KeyboardSaleTest, AManagersDiscountFromTheKeyboardAlone) {
    signInAtTill(m_preferences);
    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_TRUE(
        waitUntil([&] { return saleScreen() && saleScreen()->state().saleCart().vatEnabled(); }));
    PosSaleState& state = saleScreen()->state();
    ASSERT_TRUE(focusIn("barcodeField"));
    // The second scan of the same barcode must raise the quantity of the existing line, not add a
    // line. Waiting for each quantity keeps the two scans from running together.
    for (int scans = 1; scans <= 2; ++scans) {
        type(kMilkBarcode);
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] {
            const CartList& lines = state.saleCart().lines();
            return lines.size() == 1 && lines[0].quantity == scans;
        }));
    }

    press(Qt::CTRL | Qt::Key_D);
    ASSERT_TRUE(focusIn("lineValueField"));
    // Taken from the focused field, so the texts below are looked for in whichever window holds
    // the dialog.
    QWidget* line = QApplication::focusWidget()->window();
    // No key is pressed to choose the kind of correction, so 700 counts as an amount off the whole
    // line: 7700 - 700 = 7000.
    type(QStringLiteral("700"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("lineReasonField"));
    type(QStringLiteral("Dented tins"));
    for (const QString& text :
         {QStringLiteral("Discount or Price"), QStringLiteral("Full Cream Milk Powder 400g"),
          "2 \u00D7 " + kNaira + "3850.00, now " + kNaira + "7700.00", QStringLiteral("Amount off"),
          QStringLiteral("Percent off"), QStringLiteral("New unit price"), QStringLiteral("Amount"),
          QStringLiteral("Reason (optional)"), "New line total: " + kNaira + "7000.00",
          QStringLiteral("Cancel"), QStringLiteral("Apply")}) {
        EXPECT_TRUE(drawnIn(line, text));
    }
    saveShot(line, "keys-line-dialog");
    press(Qt::Key_Return);

    // Applying the discount leads to the approval dialog first; the cart line is checked for the
    // correction after the manager's name and password are entered.
    ASSERT_TRUE(focusIn("approverNameInput"));
    QWidget* approval = QApplication::focusWidget()->window();
    type(QStringLiteral("Amaka Obi"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("approverPasswordInput"));
    type(QStringLiteral("manager123"));
    for (const QString& text :
         {QStringLiteral("Manager Approval"), QStringLiteral("Line discount"),
          QStringLiteral("Full Cream Milk Powder 400g"),
          kNaira + "7700.00 \u2192 " + kNaira + "7000.00", QStringLiteral("Reason: Dented tins"),
          QStringLiteral("Approver's staff name"), QStringLiteral("Password"),
          QStringLiteral("Cancel"), QStringLiteral("Approve")}) {
        EXPECT_TRUE(drawnIn(approval, text));
    }
    saveShot(approval, "keys-approval-dialog");
    press(Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return state.saleCart().lines()[0].isCorrected(); }));
    ASSERT_TRUE(focusIn("barcodeField"));
    const QWidget* row = find("cartRow");
    EXPECT_TRUE(drawn(row->findChild<QLabel*>("cartRowTotal"), kNaira + "7000.00"));
    EXPECT_TRUE(drawn(row->findChild<QLabel*>("cartRowWasTotal"), kNaira + "7700.00"));
    EXPECT_TRUE(drawnIn(row, kNaira + "3850.00 each \u00B7 discount " + kNaira + "700.00"));
    // VAT is worked out on the discounted line: 7000 + 7.5% = 7525. On the full 7700 it would come
    // to 8277.50.
    EXPECT_TRUE(drawnIn(page(), kNaira + "7525.00"));
    saveShot(m_window.get(), "keys-discounted-line");

    // The rest of the sale needs no mouse either.
    press(Qt::Key_F8);
    // Unlike the F3 route in the first test, this one completes the sale without an amount being
    // typed.
    press(Qt::Key_F4);
    press(Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return shownReceipt() != nullptr; }));
    // F9 is meant for the receipt, so it must have the focus before the key is sent.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == shownReceipt(); }));
    press(Qt::Key_F9);
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().lines().empty(); }));
}

TEST_F(KeyboardSaleTest, KeyHintsAreDrawnWholeAndClearOfTheLabels) {
    signInAtTill(m_preferences);
    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_TRUE(
        waitUntil([&] { return saleScreen() && saleScreen()->state().saleCart().vatEnabled(); }));
    ASSERT_TRUE(focusIn("barcodeField"));
    type(kMilkBarcode);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return saleScreen()->state().saleCart().lines().size() == 1; }));
    // The payment panel has to be open, because the hints on its buttons are skipped while those
    // are hidden.
    press(Qt::Key_F8);
    ASSERT_TRUE(waitUntil([&] { return find("paymentPanel")->isVisible(); }));
    // Lets pending layout and paint events run, so that the geometry measured next is the final
    // one.
    QApplication::processEvents();

    const int shown = hintsDrawnClear(page());
    // Barcode, search, voucher, Hold, Checkout, menu; Cash, Card, Transfer, Exact, Complete
    // Sale and Back to Cart.
    EXPECT_EQ(shown, 12);
    saveShot(m_window.get(), "keys-hints");
}

}  // namespace

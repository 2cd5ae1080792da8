// Discounts, price overrides and a manager's approval on the sale screen, driven by the keys a
// cashier presses.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

#include "screens/sale/pos_screen.h"
#include "support/auth_fakes.h"
#include "support/database_wait.h"
#include "support/qt_printers.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"

namespace {

const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850
// The shop account both sign-ins run against; who is signing in is told apart by the staff name
// and password.
const QString kEmail = QStringLiteral("demo@freshmart.example");

// Opens a fresh sale screen for each test and drives it through whichever window is active. The
// dialogs are windows of their own, so a test moves activation to them with dialog() and back to
// m_host by hand.
class PosApprovalTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        // The cashier is signed in before the screen is built, so a later correction starts from a
        // cashier's session and needs the manager's password.
        ASSERT_TRUE(syncWait(
            m_auth.staffLogin(kEmail, QStringLiteral("cashier456"), QStringLiteral("Chidi Eze"))));
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_opener, m_navigator,
                                   *m_notices, m_printer);
        // Held and not awaited, so the test can go on while the page is up.
        m_pushed.emplace(m_navigator.push(m_screen));
        // QApplication::focusWidget() is null while no window is active, and no one is there to
        // click the offscreen one.
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
        // Keys go to the focused widget, so a test that started before this wait ended could type
        // into nothing.
        ASSERT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    QLineEdit* field(const char* name) const {
        return m_screen->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    // Falls back to the active window when nothing has the focus. A failed ASSERT here leaves only
    // this helper; the test itself goes on.
    static void press(QKeyCombination key) {
        QWidget* target = focused() ? focused() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    static void type(const QString& text) { QTest::keyClicks(focused(), text); }

    // Waits for the number of lines to change, so it suits only a code that adds a new line. One
    // that left the count as it was would run into the timeout.
    void scan(const QString& code) {
        const std::size_t lines = state().saleCart().lines().size();
        press(Qt::Key_F1);
        type(code);
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines().size() != lines; }));
    }

    // The named dialog of the screen once it is shown, with the keyboard in it.
    QDialog* dialog(const char* name) {
        QDialog* shown = nullptr;
        const bool opened = waitUntil([&] {
            // Hidden dialogs of the same name are passed over, so an earlier one that is still a
            // child of the screen is not taken for the new one.
            for (auto* candidate : m_screen->findChildren<QDialog*>(QString::fromLatin1(name))) {
                if (candidate->isVisible()) {
                    shown = candidate;
                }
            }
            return shown != nullptr;
        });
        // Null means the dialog never appeared, so callers check the result before they use it.
        if (!opened) {
            return nullptr;
        }
        QApplication::setActiveWindow(shown);
        EXPECT_TRUE(waitUntil([&] { return focused() && focused()->window() == shown; }));
        return shown;
    }

    // Looks once and does not wait. Where closing takes time, wrap it in waitUntil.
    bool dialogShown(const char* name) const {
        for (auto* candidate : m_screen->findChildren<QDialog*>(QString::fromLatin1(name))) {
            if (candidate->isVisible()) {
                return true;
            }
        }
        return false;
    }

    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
    RecordingUrlOpener m_opener;
    ScriptedReceiptPrinter m_printer;
};

TEST_F(PosApprovalTest, AKeyboardOnlyDiscountWithTheManagersPassword) {
    scan(kMilkBarcode);
    press(Qt::CTRL | Qt::Key_D);
    QDialog* line = dialog("lineDialog");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(focused()->objectName(), "lineValueField");
    // More than the line is worth: 3850 - 5000 would leave -1150.
    type(QStringLiteral("5000"));
    press(Qt::Key_Return);
    // Refused in the dialog, which stays open.
    const auto* refusal = line->findChild<QLabel*>("lineRefusal");
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(), "A discount cannot take the line below zero");
    EXPECT_TRUE(line->isVisible());
    // What is typed next replaces the refused amount.
    EXPECT_EQ(focused()->objectName(), "lineValueField");
    // 3850 - 350 = 3500. Were the refused amount not selected, these digits would be added to it.
    type(QStringLiteral("350"));
    EXPECT_EQ(line->findChild<QLabel*>("linePreview")->text(), "New line total: ₦3500.00");
    // Tab leads to the reason field, and Return there submits the whole dialog.
    press(Qt::Key_Tab);
    type(QStringLiteral("Dented tin"));
    press(Qt::Key_Return);

    QDialog* approval = dialog("approvalDialog");
    ASSERT_NE(approval, nullptr);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(approval->findChild<QLabel*>("approvalChange")->text(),
              QStringLiteral("₦3850.00 \u2192 ₦3500.00"));
    EXPECT_EQ(approval->findChild<QLabel*>("approvalReason")->text(), "Reason: Dented tin");
    EXPECT_EQ(focused()->objectName(), "approverNameInput");
    type(QStringLiteral("Amaka Obi"));
    press(Qt::Key_Tab);
    type(QStringLiteral("wrong"));
    press(Qt::Key_Return);
    const auto* refused = approval->findChild<QLabel*>("approvalRefusal");
    // The password check ends some time after the key press, so the refusal has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return refused->isVisible(); }));
    EXPECT_EQ(refused->text(), "Invalid business email, staff name or password");
    EXPECT_EQ(focused()->objectName(), "approverPasswordInput");
    // Only the password is emptied. The name stays, which is why the second try types nothing but
    // the password.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(focused())->text().isEmpty());
    EXPECT_FALSE(state().saleCart().lines()[0].isCorrected());

    type(QStringLiteral("manager123"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state().saleCart().lines()[0].isCorrected(); }));
    EXPECT_FALSE(dialogShown("approvalDialog"));
    EXPECT_DOUBLE_EQ(state().saleCart().lines()[0].lineTotal(), 3500.0);
    const auto* row = m_screen->findChild<QWidget*>("cartRow");
    EXPECT_EQ(row->findChild<QLabel*>("cartRowTotal")->text(), "₦3500.00");
    EXPECT_EQ(row->findChild<QLabel*>("cartRowWasTotal")->text(), "₦3850.00");
    EXPECT_TRUE(row->findChild<QLabel*>("cartRowWasTotal")->isVisible());
    // The approval dialog was made the active window above, so the main window has to be activated
    // again before its field can have the focus.
    QApplication::setActiveWindow(&m_host);
    ASSERT_TRUE(waitUntil([&] { return focused() == field("barcodeField"); }));
    const std::vector<AuditEntry> rows =
        syncWait(m_terminal.audit().shiftRows(QStringLiteral("shift_open_1")));
    // One row for the whole test: neither the refused 5000 nor the wrong password left one.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].reason, std::optional<QString>("Dented tin"));
}

// Cancels once at each stage: first in the line dialog, then in the approval dialog after a valid
// price was entered.
TEST_F(PosApprovalTest, EscapeCancelsEitherDialogAndChangesNothing) {
    scan(kMilkBarcode);
    press(Qt::CTRL | Qt::Key_D);
    ASSERT_NE(dialog("lineDialog"), nullptr);
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialogShown("lineDialog"));

    // The row's own button opens it too; price override this time.
    m_screen->findChild<QAbstractButton*>("cartRowCorrect")->click();
    QDialog* line = dialog("lineDialog");
    ASSERT_NE(line, nullptr);
    line->findChild<QRadioButton*>("lineKind_price")->click();
    QLineEdit* value = line->findChild<QLineEdit*>("lineValueField");
    // type() writes to the focused widget, so the value field gets the focus explicitly after the
    // switch to a price.
    value->setFocus();
    type(QStringLiteral("3000"));
    // No reason was typed, and the approval dialog still comes up.
    press(Qt::Key_Return);
    QDialog* approval = dialog("approvalDialog");
    ASSERT_NE(approval, nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !dialogShown("approvalDialog"); }));
    EXPECT_FALSE(state().saleCart().lines()[0].isCorrected());
    EXPECT_DOUBLE_EQ(state().saleCart().lines()[0].product.sellingPrice, 3850.0);
    // A request given up before approval leaves nothing in the shift's audit rows.
    EXPECT_TRUE(syncWait(m_terminal.audit().shiftRows(QStringLiteral("shift_open_1"))).empty());
}

}  // namespace

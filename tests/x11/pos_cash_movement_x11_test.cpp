/*
 * Drives a cash payment out of the till from the sale screen's menu to the journal. The menu
 * action opens the movement dialog, whose amount and reason are filled in and recorded; that
 * brings up the approval dialog, and the journal row appears after a manager approves. The steps
 * run in that order in one test, with the journal read before and after the approval.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

// "Paid Out" from the menu of the sale screen on a 1366x768 display: the dialog drawn whole,
// and the movement recorded once "Record" is pressed.
class PosCashMovementDrawnTest : public CashierWindowFixture {};

TEST_F(PosCashMovementDrawnTest, PaidOutDialogIsDrawnWholeAndRecords) {
    signInAtTill(m_preferences);
    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_NE(waitFor("barcodeField"), nullptr);
    auto* screen = qobject_cast<PosScreen*>(page());
    ASSERT_NE(screen, nullptr);
    // The business is loaded after the screen opens; the menu entry is used once it is there.
    ASSERT_TRUE(waitUntil([&] { return screen->state().session().business().has_value(); }));

    auto* entry = screen->findChild<QAction*>("menu_paid_out");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = screen->findChild<QDialog*>("cashMovementDialog");
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
    auto* record = dialog->findChild<QPushButton*>("cashMovementRecord");
    // Checked before typing: with no amount entered there is nothing to record.
    EXPECT_FALSE(record->isEnabled());
    auto* amount = dialog->findChild<QLineEdit*>("cashMovementAmount");
    // The field takes two decimals, so the last 5 is refused and 2000.50 remains.
    QTest::keyClicks(amount, QStringLiteral("2000.505"));
    EXPECT_EQ(amount->text(), "2000.50");
    auto* reason = dialog->findChild<QComboBox*>("cashMovementReason");
    // Index 0 is "Supplier payment", as the check of the current text below confirms.
    reason->setCurrentIndex(0);
    for (const QString& text :
         {QStringLiteral("Paid Out"), QStringLiteral("Amount"), QStringLiteral("Reason"),
          QStringLiteral("Cancel"), QStringLiteral("Record")}) {
        EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
    }
    EXPECT_EQ(reason->currentText(), "Supplier payment");
    saveShot(dialog, "pos-cash-movement-dialog");
    ASSERT_TRUE(record->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton);
    // A paid out waits for a manager's approval.
    QDialog* approval = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched from the window, not from the movement dialog.
        approval = m_window->findChild<QDialog*>("approvalDialog");
        return approval && approval->isVisible();
    }));
    // Read while the approval is still open, to prove that pressing Record alone writes nothing.
    EXPECT_TRUE(rows("SELECT kind FROM journal WHERE kind = 'cash_movement'").empty());
    approval->findChild<QLineEdit*>("approverNameInput")->setText(QStringLiteral("Amaka Obi"));
    approval->findChild<QLineEdit*>("approverPasswordInput")->setText(QStringLiteral("manager123"));
    approval->findChild<QAbstractButton*>("approvalApproveButton")->click();
    // The row is written some time after the click, so the query is repeated until it finds one.
    EXPECT_TRUE(waitUntil(
        [&] { return !rows("SELECT kind FROM journal WHERE kind = 'cash_movement'").empty(); }));
}

}  // namespace

/*
 * Returns one unit of a recorded sale, from the keyboard shortcut to the refund held by the
 * sandbox. recordSale posts a shift and a sale straight to the server, so the dialog has a receipt
 * to find. The test looks it up, picks a quantity and a reason, and submits; a manager then
 * approves, and the refund is read back through the sandbox's control interface. The refund list
 * is also read before the approval, to show that nothing is recorded until then.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "cashier_window_fixture.h"
#include "sale/shift_session.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

// The return dialog over the sale screen of a 1366x768 display, driven from the keyboard:
// Ctrl+R, the receipt number and Enter, the units, the reason and Enter.
class PosReturnDrawnTest : public CashierWindowFixture {
protected:
    // A cash sale of two tins and a milk recorded at the sandbox on a shift it knows; its
    // receipt number.
    QString recordSale() {
        // Talks to the server directly, without the sale screen, so the test does not depend on
        // the checkout working.
        ApiService api(m_config);
        JsonMap shift{{"business_id", "biz_freshmart"},
                      {"till_id", "till_1"},
                      {"staff_id", "staff_chidi"},
                      {"opening_float", 5000}};
        const JsonMap opened = syncWait(api.post(QStringLiteral("/cash-shifts/open"), shift));
        // The shift id goes into the preferences as well, so the app works on the same shift that
        // the sandbox has open.
        ShiftSession::saveShiftId(m_preferences,
                                  QString::fromStdString(opened.at("shift_id").get<std::string>()));
        JsonMap items = JsonMap::array();
        items.push_back({{"product_id", "prod_0004"},
                         {"product_name", "Tomato Paste 70g"},
                         {"quantity", 2},
                         {"unit_price", 650.0},
                         {"discount", 0.0}});
        items.push_back({{"product_id", "prod_0001"},
                         {"product_name", "Full Cream Milk Powder 400g"},
                         {"quantity", 1},
                         {"unit_price", 3850.0},
                         {"discount", 0.0}});
        // The subtotal is 2 x 650 + 3850 = 5150.
        JsonMap sale{{"business_id", "biz_freshmart"},
                     {"cashier_id", "staff_chidi"},
                     {"cashier_name", "Chidi Eze"},
                     {"till_id", "till_1"},
                     {"till_name", "Till 1"},
                     {"items", items},
                     {"subtotal", 5150.0},
                     {"discount", 0.0},
                     {"total", 5150.0},
                     {"amount_paid", 10000.0},
                     {"change_due", 0.0},
                     {"payment_method", "cash"},
                     {"customer_name", nullptr},
                     {"customer_phone", nullptr}};
        const JsonMap answer = syncWait(api.post(QStringLiteral("/sales/checkout"), sale));
        // The server chooses the number, so the test must take it from the answer and cannot
        // hard-code it.
        return QString::fromStdString(answer.at("receipt_number").get<std::string>());
    }
};

TEST_F(PosReturnDrawnTest, ReturnDialogShowsTheSaleWholeAndRecordsTheRefund) {
    signInAtTill(m_preferences);
    // Runs after sign-in and before the sale screen opens, so the saved shift id is already there
    // when the screen is built.
    const QString receipt = recordSale();
    ASSERT_TRUE(navigator().replaceWith(Routes::pos));
    ASSERT_NE(waitFor("barcodeField"), nullptr);
    auto* screen = qobject_cast<PosScreen*>(page());
    ASSERT_NE(screen, nullptr);

    // Sent to the main window and not to a field: the shortcut has to work from the sale screen as
    // it stands.
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::ControlModifier);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = screen->findChild<QDialog*>("returnDialog");
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
    auto* receiptField = dialog->findChild<QLineEdit*>("returnReceiptField");
    // Key clicks go straight to the given widget, focused or not. This wait is what proves that a
    // cashier can type the number without touching the mouse.
    ASSERT_TRUE(waitUntil([&] { return receiptField->hasFocus(); }));
    QTest::keyClicks(receiptField, receipt);
    QTest::keyClick(receiptField, Qt::Key_Return);
    auto* lines = dialog->findChild<QTableWidget*>("returnLines");
    // One row per item of the sale: the tins and the milk.
    ASSERT_TRUE(waitUntil([&] { return lines->rowCount() == 2; }));
    auto* tins = dialog->findChild<QSpinBox*>("returnQuantity0");
    ASSERT_NE(tins, nullptr);
    // No more units can be returned than were sold, and two tins were.
    EXPECT_EQ(tins->maximum(), 2);
    ASSERT_TRUE(waitUntil([&] { return tins->hasFocus(); }));
    // One step up picks a single tin; the refund read at the end has quantity 1.
    QTest::keyClick(tins, Qt::Key_Up);
    auto* reason = dialog->findChild<QLineEdit*>("returnReasonField");
    QTest::keyClicks(reason, QStringLiteral("Dented tin"));
    // One tin's share of a sale with 7.5% VAT: 650 x 1.075.
    const QString naira = QString::fromUtf8("₦");
    // The amount covers one tin, not the two that were sold.
    for (const QString& text : {QStringLiteral("Return"), QStringLiteral("Find"),
                                QStringLiteral("Refund"), QStringLiteral("Cancel"),
                                QStringLiteral("Pay back: ") + naira + QStringLiteral("698.75")}) {
        EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
    }
    saveShot(dialog, "pos-return-dialog");

    // Enter in the reason field submits the return, with no click on Refund.
    QTest::keyClick(reason, Qt::Key_Return);
    // The cashier's return waits for a manager, asked over the return dialog.
    QDialog* approval = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        approval = m_window->findChild<QDialog*>("approvalDialog");
        return approval && approval->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(approval));
    // Read while the approval is still open: the return must not have reached the server yet.
    EXPECT_TRUE(m_sandbox.control("GET", "/__control/refunds")["refunds"].empty());
    saveShot(approval, "pos-return-approval");
    approval->findChild<QLineEdit*>("approverNameInput")->setText(QStringLiteral("Amaka Obi"));
    approval->findChild<QLineEdit*>("approverPasswordInput")->setText(QStringLiteral("manager123"));
    approval->findChild<QAbstractButton*>("approvalApproveButton")->click();

    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
    const JsonMap refunds = m_sandbox.control("GET", "/__control/refunds")["refunds"];
    ASSERT_EQ(refunds.size(), 1U);
    // Ties the refund to the sale made at the start by its receipt number.
    EXPECT_EQ(refunds[0]["original_receipt_number"], receipt.toStdString());
    EXPECT_EQ(refunds[0]["items"][0]["quantity"], 1);
    EXPECT_EQ(refunds[0]["refund_method"], "cash");
    // The manager who approved, not staff_chidi, the cashier who made the sale.
    EXPECT_EQ(refunds[0]["approver_id"], "staff_amaka");
}

}  // namespace

/*
 * Drives the sale screen through key presses and mouse clicks to put a cart on hold, list it, be
 * refused a resume while another cart is open, and finally resume it. The fixture builds the
 * screen, pushes it onto the navigator and waits for VAT, so the test starts with taxed totals.
 * Widgets are looked up by object name under the screen. Results that arrive through the event
 * loop are polled with waitUntil before the checks that depend on them.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

#include "platform/url_opener.h"
#include "screens/sale/pos_screen.h"
#include "support/sale_screen.h"
#include "support/scripted_receipt_printer.h"
#include "support/shift_screen_fixture.h"
#include "support/till_session.h"
#include "widgets/notice_bar.h"

namespace {

const QString kMilkBarcode = QStringLiteral("6150000010005");  // 3850

// The sale screen on the offscreen cashier window, Chidi at "Till 1" on an open shift.
class PosScreenHeldTest : public ShiftScreenFixture {
protected:
    void SetUp() override {
        ShiftScreenFixture::SetUp();
        signInAtTill(m_preferences);
        m_screen = buildSaleScreen(m_terminal, m_preferences, m_config, m_urlOpener, m_navigator,
                                   *m_notices, m_printer);
        // Keeping the task in a member lets it outlive SetUp instead of being dropped at the end
        // of this statement.
        m_pushed.emplace(m_navigator.push(m_screen));
        QApplication::setActiveWindow(&m_host);
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    template <typename T = QWidget>
    T* child(const char* name) const {
        // The search is recursive and gives null when no child has that name and type, so click
        // needs a name that exists.
        return m_screen->findChild<T*>(QString::fromLatin1(name));
    }

    void click(const char* name) const { QTest::mouseClick(child(name), Qt::LeftButton); }

    void scanMilk() {
        QTest::keyClicks(child<QLineEdit>("barcodeField"), kMilkBarcode);
        QTest::keyClick(child<QLineEdit>("barcodeField"), Qt::Key_Return);
        // An empty cart is the precondition: with a line already there, this wait would end before
        // the new scan had landed.
        ASSERT_TRUE(waitUntil([&] { return !state().saleCart().lines().empty(); }));
    }

    UrlOpener m_urlOpener;
    ScriptedReceiptPrinter m_printer;
    PosScreen* m_screen = nullptr;
    std::optional<QCoro::Task<QVariant>> m_pushed;
};

TEST_F(PosScreenHeldTest, HoldListAndResumeThroughTheButtons) {
    auto* heldButton = child<QPushButton>("heldSalesButton");
    ASSERT_NE(heldButton, nullptr);
    EXPECT_FALSE(heldButton->isVisible());

    // Held from the payment panel, where the customer's name went in.
    scanMilk();
    click("checkoutButton");
    click("customerToggle");
    QTest::keyClicks(child<QLineEdit>("customerNameField"), QStringLiteral("Ada Obi"));
    click("holdButton");
    ASSERT_TRUE(waitUntil([&] { return heldButton->isVisible(); }));
    EXPECT_EQ(heldButton->text(), "Held Sales (1)");
    EXPECT_TRUE(state().saleCart().lines().empty());
    EXPECT_FALSE(child("totalsPanel")->isVisible());
    EXPECT_FALSE(child("paymentPanel")->isVisible());
    EXPECT_EQ(m_notices->text(), "Sale held");

    // A second cart on display: resuming must not mix the two.
    scanMilk();
    click("heldSalesButton");
    QDialog* dialog = nullptr;
    // The dialog is looked up again on each poll, since it may not exist yet right after the
    // click.
    ASSERT_TRUE(waitUntil([&] {
        dialog = child<QDialog>("heldSalesDialog");
        return dialog && dialog->isVisible();
    }));
    EXPECT_EQ(dialog->findChild<QLabel*>("heldSaleTime")->text(), "09:30");
    EXPECT_EQ(dialog->findChild<QLabel*>("heldSaleItems")->text(), "1 item");
    EXPECT_EQ(dialog->findChild<QLabel*>("heldSaleCustomer")->text(), "Ada Obi");
    // 3850 plus 7.5 % VAT (288.75) makes 4138.75.
    EXPECT_EQ(dialog->findChild<QLabel*>("heldSaleTotal")->text(), QString::fromUtf8("₦4138.75"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("resumeHeldSaleButton"), Qt::LeftButton);
    // The refusal leaves both sides as they were: one line in the open cart and one sale still
    // held.
    ASSERT_TRUE(
        waitUntil([&] { return m_notices->text() == "Hold or clear the current sale first"; }));
    EXPECT_EQ(state().saleCart().lines().size(), 1U);
    EXPECT_EQ(heldButton->text(), "Held Sales (1)");

    click("clearButton");
    click("heldSalesButton");
    ASSERT_TRUE(waitUntil([&] {
        dialog = child<QDialog>("heldSalesDialog");
        return dialog && dialog->isVisible();
    }));
    QTest::mouseClick(dialog->findChild<QPushButton*>("resumeHeldSaleButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !heldButton->isVisible(); }));
    ASSERT_EQ(state().saleCart().lines().size(), 1U);
    EXPECT_EQ(state().saleCart().lines()[0].product.barcode, kMilkBarcode);
    EXPECT_TRUE(child("totalsPanel")->isVisible());
    EXPECT_EQ(child<QLineEdit>("customerNameField")->text(), "Ada Obi");
    // This waits for the dialog to leave the object tree, not merely to be hidden.
    EXPECT_TRUE(waitUntil([&] { return child<QDialog>("heldSalesDialog") == nullptr; }));
}

}  // namespace

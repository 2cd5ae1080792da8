/*
 * Parks carts from the sale screen and brings one back. Scans fill the cart through the sale
 * state, holdSale moves it to the held list, and the header button opens a dialog that lists the
 * held carts. The first test checks that list as drawn; the second changes a product's price at
 * the sandbox between holding and resuming, and checks which price each line then shows. open must
 * run first, because the helpers reach the state through m_screen.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "screens/sale/pos_screen.h"
#include "support/database_wait.h"
#include "support/till_session.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");

// Held carts on the sale screen of a 1366x768 display: the "Hold" button by the totals, the
// header's "Held Sales (N)" and the list it opens.
class PosHeldSalesDrawnTest : public CashierWindowFixture {
protected:
    // Sets m_screen, which state and scan dereference. A failed assertion returns from this helper
    // alone, not from the test that called it.
    void open() {
        signInAtTill(m_preferences);
        ASSERT_TRUE(navigator().replaceWith(Routes::pos));
        ASSERT_NE(waitFor("barcodeField"), nullptr);
        m_screen = qobject_cast<PosScreen*>(page());
        ASSERT_NE(m_screen, nullptr);
        // Held totals include VAT, so a cart held before the VAT settings arrive could carry a
        // different amount.
        ASSERT_TRUE(waitUntil([&] { return state().saleCart().vatEnabled(); }));
    }

    PosSaleState& state() const { return m_screen->state(); }

    // Waits for the lookup to finish, so the line is in the cart before the next scan or hold.
    void scan(const QString& code) {
        state().setBarcodeText(code);
        syncWait(state()._onScan());
    }

    PosScreen* m_screen = nullptr;
};

TEST_F(PosHeldSalesDrawnTest, HeldListShowsEachCartWhole) {
    open();
    scan(QStringLiteral("2200001005327"));  // Loose Tomatoes 0.532 kg
    scan(QStringLiteral("6150000010005"));
    scan(QStringLiteral("6150000010005"));
    state().setCustomerName(QStringLiteral("Ada Obi"));
    ASSERT_NE(waitFor("holdButton"), nullptr);
    EXPECT_TRUE(drawn(find("holdButton"), "Hold"));
    EXPECT_TRUE(drawn(find("clearButton"), "Clear"));
    EXPECT_TRUE(drawn(find("checkoutButton"), "Checkout"));
    saveShot(m_window.get(), "pos-hold-button");
    // Holding clears the way for a second cart: the next scan starts the 7900 sale, not a further
    // line of this one.
    syncWait(state().holdSale());
    scan(QStringLiteral("6150000010012"));
    syncWait(state().holdSale());

    auto* heldButton = waitFor<QPushButton>("heldSalesButton");
    ASSERT_NE(heldButton, nullptr);
    EXPECT_TRUE(drawn(heldButton, "Held Sales (2)"));
    QTest::mouseClick(heldButton, Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = m_screen->findChild<QDialog*>("heldSalesDialog");
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->screen()->geometry().contains(dialog->frameGeometry()));
    // 638.40 + 2 x 3850 and 7900, each with 7.5% VAT.
    for (const QString& text :
         {QStringLiteral("Held Sales"), QStringLiteral("09:30"), QStringLiteral("3 items"),
          QStringLiteral("Ada Obi"), kNaira + QStringLiteral("8963.78"), QStringLiteral("1 item"),
          kNaira + QStringLiteral("8492.50"), QStringLiteral("Close")}) {
        // The first cart is 8338.40 x 1.075 = 8963.78 and the second 7900 x 1.075 = 8492.50. Its
        // "3 items" are the weighed tomatoes, counted as one, and two milks.
        EXPECT_TRUE(drawnIn(dialog, text)) << text.toStdString();
    }
    const QList<QPushButton*> resumes = dialog->findChildren<QPushButton*>("resumeHeldSaleButton");
    ASSERT_EQ(resumes.size(), 2);
    for (const QPushButton* resume : resumes) {
        EXPECT_TRUE(drawn(resume, "Resume"));
    }
    saveShot(m_window.get(), "pos-held-sales-header");
    saveShot(dialog, "pos-held-sales-list");
}

// Resumed at a price the back office has raised meanwhile, the milk's card says what it was
// held at; the label's line keeps its own price and says nothing.
TEST_F(PosHeldSalesDrawnTest, AResumedLineWhosePriceChangedShowsTheHeldPrice) {
    open();
    scan(QStringLiteral("6150000010005"));
    scan(QStringLiteral("6150000010005"));
    scan(QStringLiteral("2200001005327"));
    syncWait(state().holdSale());
    ASSERT_EQ(state().heldSales().list().size(), 1U);
    // Starts from the sandbox's real answer and changes just the price, so the reply keeps the
    // shape the app expects.
    JsonMap answer =
        m_sandbox.control("GET", "/api/inventory/barcode/6150000010005?business_id=biz_freshmart");
    answer["product"]["selling_price"] = 4100.0;
    // Replaces one answer under the inventory path with the edited product. It is set up after the
    // request above, which uses the same path and could otherwise use up the single replacement.
    m_sandbox.injectFault({{"mode", "status"},
                           {"count", 1},
                           {"path_prefix", "/api/inventory"},
                           {"status", 200},
                           {"body", answer.dump()},
                           {"content_type", "application/json"}});
    syncWait(state().resumeHeldSale(state().heldSales().list()[0].id));

    QList<QLabel*> shown;
    // Counts visible labels, since a row whose price did not change may hold a hidden one. Exactly
    // one is expected: the milk's, not the tomatoes'.
    ASSERT_TRUE(waitUntil([&] {
        shown.clear();
        for (QLabel* label : page()->findChildren<QLabel*>("cartRowHeldPrice")) {
            if (label->isVisible()) {
                shown.append(label);
            }
        }
        return shown.size() == 1;
    }));
    EXPECT_TRUE(drawn(shown[0], "Price changed: " + kNaira + "3850.00 when held"));
    EXPECT_EQ(shown[0]->accessibleName(), "Price changed: " + kNaira + "3850.00 when held");
    EXPECT_TRUE(drawnIn(page(), kNaira + "4100.00 each"));
    // The line total follows the new price: 2 x 4100 = 8200.
    EXPECT_TRUE(drawnIn(page(), kNaira + "8200.00"));
    EXPECT_TRUE(drawnIn(page(), kNaira + "638.40 each"));
    saveShot(m_window.get(), "pos-resumed-price-changed");
}

}  // namespace

/*
 * Feeds the customer-facing window through the cart store, with no sale screen involved, and
 * checks what it draws. Each test builds a CustomerView by hand, hands it to the store, then asks
 * view() for the rebuilt display and looks up its texts. A widget pointer is good only until the
 * next change of the store, so view() must be called again after one.
 */
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include <gtest/gtest.h>

#include "cashier_window_fixture.h"
#include "models/cart_item.h"
#include "widgets/elided_label.h"

namespace {

using DrawnText::saveShot;

const QString kNaira = QString::fromUtf8("₦");

// The name doubles as the product id, so lines with different names are different products.
CartItem line(const QString& name, double price, std::int64_t quantity) {
    CartItem item;
    item.product.id = name;
    item.product.name = name;
    item.product.sellingPrice = price;
    item.quantity = quantity;
    return item;
}

// The business and cashier as a loaded sale screen shows them, with no lines yet.
CustomerView shop(std::optional<QString> staffName) {
    CustomerView view;
    view.businessName = "FreshMart Supermarket";
    view.staffName = std::move(staffName);
    view.currencySymbol = kNaira;
    return view;
}

class CustomerDisplayDrawnTest : public CashierWindowFixture {
protected:
    // Set in the constructor because the fixture must know of the second window before its SetUp
    // runs.
    CustomerDisplayDrawnTest() { m_withCustomerWindow = true; }

    CartStore& store() { return cartStore(); }

    // The customer view once it has been rebuilt after the last change of the store.
    QWidget* view() {
        // Lets queued events run first, so that the search below does not settle for the page from
        // before the change.
        QTest::qWait(0);
        QWidget* shown = nullptr;
        waitUntil([&] {
            shown = m_customerWindow->findChild<QWidget*>("customerDisplay");
            return shown && shown->isVisible();
        });
        return shown;
    }
};

TEST_F(CustomerDisplayDrawnTest, CartPageShowsLinesTotalsAndVoucher) {
    const QString longName = QStringLiteral(
        "Golden Penny Semovita Family Pack 10kg with a name far too long for one line of the "
        "customer display, which it must cut with an ellipsis rather than push the totals away");
    CustomerView sale = shop(QString("Chidi Eze"));
    sale.lines = std::make_shared<const CartList>(
        CartList{line("Peak Milk 400g", 1500, 2), line(longName, 99.99, 3)});
    // The view carries its totals ready made: 2 x 1500 + 3 x 99.99 = 3299.97, less the discount of
    // 100 gives 3199.97. The line totals checked below, 3000.00 and 299.97, are set nowhere here
    // and must come from price and quantity.
    sale.subtotal = 3299.97;
    sale.total = 3199.97;
    sale.voucherCode = QString("SAVE10");
    sale.discount = 100;
    store().update(sale);
    QWidget* shown = view();
    ASSERT_NE(shown, nullptr);

    EXPECT_TRUE(drawnIn(shown, "FreshMart Supermarket"));
    EXPECT_TRUE(drawnIn(shown, "Thank you for shopping with us"));
    EXPECT_TRUE(drawnIn(shown, "Peak Milk 400g"));
    EXPECT_TRUE(drawnIn(shown, "x2"));
    EXPECT_TRUE(drawnIn(shown, kNaira + "3000.00"));
    EXPECT_TRUE(drawnIn(shown, "x3"));
    EXPECT_TRUE(drawnIn(shown, kNaira + "299.97"));
    EXPECT_TRUE(drawnIn(shown, "Voucher SAVE10"));
    EXPECT_TRUE(drawnIn(shown, "You saved " + kNaira + "100.00!"));
    EXPECT_TRUE(drawnIn(shown, "TOTAL"));
    EXPECT_TRUE(drawnIn(shown, kNaira + "3199.97"));
    EXPECT_TRUE(drawnIn(shown, "Served by Chidi Eze"));

    // The long name is cut inside its row; its line total still shows whole.
    QWidget* longLine = DrawnText::findShown(shown, longName);
    ASSERT_NE(longLine, nullptr);
    // The lookup above works on the full name, since shownText ignores the ellipsis; this check is
    // what proves the name is cut.
    EXPECT_FALSE(DrawnText::textFits(longLine));
    EXPECT_EQ(DrawnText::visibleRect(longLine).size(), longLine->size());
    saveShot(m_customerWindow.get(), "customer-cart");
}

TEST_F(CustomerDisplayDrawnTest, LongCartScrollsAndKeepsTheTotalsInView) {
    CartList lines;
    for (int index = 1; index <= 30; ++index) {
        lines.push_back(line(QStringLiteral("Product %1").arg(index), 10, 1));
    }
    CustomerView sale = shop(std::nullopt);
    sale.lines = std::make_shared<const CartList>(lines);
    // 30 lines of one unit at 10 each.
    sale.subtotal = sale.total = 300;
    store().update(sale);
    QWidget* shown = view();
    ASSERT_NE(shown, nullptr);

    EXPECT_TRUE(drawnIn(shown, "FreshMart Supermarket"));
    EXPECT_TRUE(drawnIn(shown, "Product 1"));
    EXPECT_TRUE(drawnIn(shown, "Subtotal"));
    EXPECT_TRUE(drawnIn(shown, "TOTAL"));
    EXPECT_TRUE(drawnIn(shown, kNaira + "300.00"));
    // The last line is below the fold of the list, not over the totals.
    const QWidget* last = DrawnText::findShown(shown, "Product 30");
    ASSERT_NE(last, nullptr);
    // A row scrolled out of sight still counts as visible for Qt, so findShown returns it; only
    // the clipping by the list leaves nothing of it.
    EXPECT_TRUE(DrawnText::visibleRect(last).isEmpty());
    // Names are cut with an ellipsis, so the list only ever scrolls down.
    auto* list = shown->findChild<QScrollArea*>("cartLines");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    saveShot(m_customerWindow.get(), "customer-long-cart");
}

TEST_F(CustomerDisplayDrawnTest, ThankYouPageShowsTotalChangeAndBusiness) {
    // Gives the store the business name and currency, which displayThankYou does not receive.
    store().update(shop(std::nullopt));
    // Change comes first, then the total.
    store().displayThankYou(500, 4500);
    QWidget* shown = view();
    ASSERT_NE(shown, nullptr);
    // Looks the view up afresh on each try, because the first one found may still be the cart
    // page.
    ASSERT_TRUE(waitUntil([&] { return DrawnText::findShown(view(), "Thank You!"); }));
    shown = view();

    EXPECT_TRUE(drawnIn(shown, "Thank You!"));
    EXPECT_TRUE(drawnIn(shown, "Total: " + kNaira + "4500.00"));
    EXPECT_TRUE(drawnIn(shown, "Change: " + kNaira + "500.00"));
    EXPECT_TRUE(drawnIn(shown, "Please come again"));
    EXPECT_TRUE(drawnIn(shown, "FreshMart Supermarket"));
    saveShot(m_customerWindow.get(), "customer-thank-you");
}

}  // namespace

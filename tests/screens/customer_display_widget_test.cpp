/*
 * Checks what the customer's screen shows for a given CustomerView: the cart page with its lines,
 * totals and voucher box, or the thank-you page after a sale. Widgets are built from a view, or
 * handed a new one through showView(), and are then read back by the object names of their labels.
 * The line list is shared with the view and changed in place, so the later tests also check which
 * row widgets survive a redraw.
 */
#include "screens/customer/customer_display_widget.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include "stores/cart_store.h"
#include "support/qt_printers.h"

namespace {

const QString naira = QString::fromUtf8("₦");

// Tells a missing label from an empty one: before any sale the business name is present but empty,
// while "servedBy" is not there at all.
QString textOf(const QWidget& view, const char* name) {
    const auto* label = view.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<absent>");
}

// The name doubles as the product id, so two lines with the same name would be the same product.
CartItem line(const char* name, double price, std::int64_t quantity) {
    CartItem item;
    item.product.id = name;
    item.product.name = name;
    item.product.sellingPrice = price;
    item.quantity = quantity;
    return item;
}

// The sale's own list, which it changes in place.
std::shared_ptr<CartList> twoLines() {
    return std::make_shared<CartList>(
        CartList{line("Golden Penny Semovita 1kg", 99.99, 3), line("Peak Milk", 450, 1)});
}

// The subtotal matches twoLines(): 3 x 99.99 = 299.97, plus 450.00, gives 749.97. A discount of 50
// brings the total to 699.97. The default argument is evaluated at each call, so views do not
// share a list unless one is passed in.
CustomerView cartWithVoucher(double discount, std::shared_ptr<const CartList> lines = twoLines()) {
    CustomerView view;
    view.lines = std::move(lines);
    view.subtotal = 749.97;
    view.discount = discount;
    view.voucherCode = QString("SAVE50");
    view.total = 749.97 - discount;
    view.businessName = "FreshMart";
    view.currencySymbol = naira;
    view.staffName = QString("Ada Obi");
    return view;
}

TEST(CustomerDisplayWidget, EmptyCartBeforeAnySaleScreen) {
    const CartStore store;
    // The store's starting view has no currency symbol, so amounts appear as a bare "0.00".
    const CustomerDisplayWidget view(store.view());
    EXPECT_EQ(textOf(view, "businessName"), "");
    EXPECT_EQ(textOf(view, "emptyCartText"), "Scan items to begin");
    EXPECT_EQ(textOf(view, "subtotalValue"), "0.00");
    EXPECT_EQ(textOf(view, "totalValue"), "0.00");
    EXPECT_EQ(textOf(view, "servedBy"), "<absent>");
    EXPECT_EQ(view.findChild<QFrame*>("voucherBox"), nullptr);
}

TEST(CustomerDisplayWidget, CartWithVoucherShowsLinesAndSaving) {
    const CustomerDisplayWidget view(cartWithVoucher(50));
    EXPECT_EQ(textOf(view, "emptyCartText"), "<absent>");
    const QList<QLabel*> quantities = view.findChildren<QLabel*>("lineQuantity");
    const QList<QLabel*> totals = view.findChildren<QLabel*>("lineTotal");
    ASSERT_EQ(quantities.size(), 2);
    EXPECT_EQ(quantities[0]->text(), "x3");
    EXPECT_EQ(totals[0]->text(), naira + "299.97");
    EXPECT_EQ(totals[1]->text(), naira + "450.00");
    EXPECT_EQ(textOf(view, "subtotalValue"), naira + "749.97");
    EXPECT_EQ(textOf(view, "voucherLabel"), "Voucher SAVE50");
    EXPECT_EQ(textOf(view, "voucherSaving"), "You saved " + naira + "50.00!");
    EXPECT_EQ(textOf(view, "totalValue"), naira + "699.97");
    EXPECT_EQ(textOf(view, "servedBy"), "Served by Ada Obi");
}

// The voucher code is set here too; it takes a discount above zero to bring up the box.
TEST(CustomerDisplayWidget, VoucherWithZeroDiscountShowsNoBox) {
    const CustomerDisplayWidget view(cartWithVoucher(0));
    EXPECT_EQ(view.findChild<QFrame*>("voucherBox"), nullptr);
    EXPECT_EQ(textOf(view, "totalValue"), naira + "749.97");
}

TEST(CustomerDisplayWidget, ThankYouPageWithAndWithoutChange) {
    CustomerView state;
    state.currencySymbol = naira;
    state.businessName = "FreshMart";
    state.phase = CustomerView::Phase::thankYou;
    state.thankYouTotal = 1500;
    state.thankYouChange = 500;
    const CustomerDisplayWidget cash(state);
    EXPECT_EQ(textOf(cash, "thankYouTitle"), "Thank You!");
    EXPECT_EQ(textOf(cash, "thankYouTotal"), "Total: " + naira + "1500.00");
    EXPECT_EQ(textOf(cash, "thankYouChange"), "Change: " + naira + "500.00");
    EXPECT_EQ(textOf(cash, "comeAgain"), "Please come again");
    EXPECT_EQ(textOf(cash, "thankYouBusiness"), "FreshMart");
    // The view has no lines, yet the scan prompt is missing: the thank-you phase replaces the cart
    // page and is not drawn over it.
    EXPECT_EQ(textOf(cash, "emptyCartText"), "<absent>");

    // Card payment gives no change. The label is left out instead of showing 0.00, and an empty
    // business name is left out in the same way.
    state.thankYouChange = 0;
    state.businessName.clear();
    const CustomerDisplayWidget card(state);
    EXPECT_EQ(textOf(card, "thankYouChange"), "<absent>");
    EXPECT_EQ(textOf(card, "thankYouBusiness"), "<absent>");
}

// A scan that adds a line or changes a quantity keeps the rows of the other lines; a change
// that shows or hides a box builds the page again with every text right. The lines are the
// sale's list, changed in place between views as the sale changes it.
TEST(CustomerDisplayWidget, NewViewRedrawsOnlyTheLinesThatChanged) {
    const std::shared_ptr<CartList> lines = twoLines();
    CustomerView state = cartWithVoucher(0, lines);
    CustomerDisplayWidget view(state);
    const QList<QLabel*> before = view.findChildren<QLabel*>("lineName");
    ASSERT_EQ(before.size(), 2);
    // A QPointer turns null when its label is deleted, so the comparisons below fail for a rebuilt
    // row even if a new label lands at the same address.
    const QPointer<QLabel> first(before[0]);
    const QPointer<QLabel> second(before[1]);

    (*lines)[1].quantity = 4;
    lines->push_back(line("Milo 500g", 2000, 1));
    // 299.97 + 4 x 450 + 2000 = 4099.97.
    state.subtotal = 4099.97;
    state.total = 4099.97;
    // The widget already holds this same list, so comparing the old list with the new one would
    // find no difference; it has to go by what it last drew.
    view.showView(state);
    QList<QLabel*> names = view.findChildren<QLabel*>("lineName");
    ASSERT_EQ(names.size(), 3);
    // Same label objects as before: an added line and a changed quantity leave the existing rows
    // standing, and the texts of the second row are updated in place.
    EXPECT_EQ(names[0], first.data());
    EXPECT_EQ(names[1], second.data());
    EXPECT_EQ(names[2]->text(), "Milo 500g");
    EXPECT_EQ(view.findChildren<QLabel*>("lineQuantity")[1]->text(), "x4");
    EXPECT_EQ(view.findChildren<QLabel*>("lineTotal")[1]->text(), naira + "1800.00");
    EXPECT_EQ(view.findChildren<QLabel*>("lineTotal")[2]->text(), naira + "2000.00");
    EXPECT_EQ(textOf(view, "totalValue"), naira + "4099.97");

    // Removing the first line moves the others up, so each remaining row must show its own name
    // and quantity and not those of the row that stood there.
    lines->erase(lines->begin());
    view.showView(state);
    names = view.findChildren<QLabel*>("lineName");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0]->text(), "Peak Milk");
    EXPECT_EQ(names[1]->text(), "Milo 500g");
    EXPECT_EQ(view.findChildren<QLabel*>("lineQuantity")[0]->text(), "x4");

    // The voucher code was there from the start; raising the discount from 0 brings up the box,
    // and clearing the staff name takes a label away.
    state.discount = 50;
    state.total = 4049.97;
    state.staffName.reset();
    view.showView(state);
    EXPECT_EQ(textOf(view, "voucherSaving"), "You saved " + naira + "50.00!");
    // The total is taken from the view and not added up from the lines, which by now come to 1800
    // + 2000 = 3800.
    EXPECT_EQ(textOf(view, "totalValue"), naira + "4049.97");
    EXPECT_EQ(textOf(view, "servedBy"), "<absent>");
    EXPECT_EQ(view.findChildren<QLabel*>("lineName").size(), 2);

    // From lines to none the rows must go and the prompt return, even though the discount is still
    // set.
    lines->clear();
    view.showView(state);
    EXPECT_EQ(textOf(view, "emptyCartText"), "Scan items to begin");
    EXPECT_TRUE(view.findChildren<QLabel*>("lineName").isEmpty());

    // The first scan of the next sale, in the same list: the prompt gives way to the line.
    lines->push_back(line("Peak Milk", 450, 1));
    view.showView(state);
    EXPECT_EQ(textOf(view, "emptyCartText"), "<absent>");
    ASSERT_EQ(view.findChildren<QLabel*>("lineName").size(), 1);
    EXPECT_EQ(view.findChildren<QLabel*>("lineTotal")[0]->text(), naira + "450.00");
}

}  // namespace

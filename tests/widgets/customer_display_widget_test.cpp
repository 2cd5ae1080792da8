/*
 * Builds CustomerDisplayWidget from a fresh CartStore or from states filled in by hand, and reads
 * the result back through the object names of its child labels and frames. The cases are an empty
 * cart, a cart with a voucher, a voucher that saves nothing, and the thank-you page. The widgets
 * are never shown, so the checks concern which children exist and what text they hold, not how
 * they are drawn.
 */
#include "widgets/customer_display_widget.h"

#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include "stores/cart_store.h"
#include "support/qt_printers.h"

namespace {

const QString naira = QString::fromUtf8("₦");

// A missing label gives a marker text instead of an empty one, which keeps the two cases apart:
// the empty cart has a businessName label with no text, while the thank-you page without a
// business has no thankYouBusiness label at all.
QString textOf(const QWidget& view, const char* name) {
    const auto* label = view.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<absent>");
}

CartItem line(const char* name, double price, std::int64_t quantity) {
    CartItem item;
    item.product.id = name;
    item.product.name = name;
    item.product.sellingPrice = price;
    item.quantity = quantity;
    return item;
}

// The lines add up to the subtotal: 3 x 99.99 is 299.97, and 450 more makes 749.97. The sums are
// set by hand, so a change to a line needs the subtotal and total changed too. A discount of 50
// leaves 699.97.
CustomerDisplayState cartWithVoucher(double discount) {
    CustomerDisplayState state;
    state.items = {line("Golden Penny Semovita 1kg", 99.99, 3), line("Peak Milk", 450, 1)};
    state.subtotal = 749.97;
    state.discount = discount;
    state.voucherCode = QString("SAVE50");
    state.total = 749.97 - discount;
    state.businessName = "FreshMart";
    state.currencySymbol = naira;
    state.staffName = QString("Ada Obi");
    return state;
}

TEST(CustomerDisplayWidget, EmptyCartBeforeAnySaleScreen) {
    const CartStore store;
    const CustomerDisplayWidget view(CustomerDisplayState::fromStore(store));
    EXPECT_EQ(textOf(view, "businessName"), "");
    EXPECT_EQ(textOf(view, "emptyCartText"), "Scan items to begin");
    // The state of a fresh store is expected to bring no currency symbol, so the amounts stand
    // bare.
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

// The voucher code is still SAVE50 here; the discount of 0 alone must keep the box away.
TEST(CustomerDisplayWidget, VoucherWithZeroDiscountShowsNoBox) {
    const CustomerDisplayWidget view(cartWithVoucher(0));
    EXPECT_EQ(view.findChild<QFrame*>("voucherBox"), nullptr);
    EXPECT_EQ(textOf(view, "totalValue"), naira + "749.97");
}

TEST(CustomerDisplayWidget, ThankYouPageWithAndWithoutChange) {
    CustomerDisplayState state;
    state.showThankYou = true;
    state.thankYouTotal = 1500;
    state.thankYouChange = 500;
    state.currencySymbol = naira;
    state.businessName = "FreshMart";
    const CustomerDisplayWidget cash(state);
    EXPECT_EQ(textOf(cash, "thankYouTitle"), "Thank You!");
    EXPECT_EQ(textOf(cash, "thankYouTotal"), "Total: " + naira + "1500.00");
    EXPECT_EQ(textOf(cash, "thankYouChange"), "Change: " + naira + "500.00");
    EXPECT_EQ(textOf(cash, "comeAgain"), "Please come again");
    EXPECT_EQ(textOf(cash, "thankYouBusiness"), "FreshMart");
    EXPECT_EQ(textOf(cash, "emptyCartText"), "<absent>");

    // With no change due and no business name, the labels must be gone, not there with 0.00 or a
    // blank.
    state.thankYouChange = 0;
    state.businessName.clear();
    const CustomerDisplayWidget card(state);
    EXPECT_EQ(textOf(card, "thankYouChange"), "<absent>");
    EXPECT_EQ(textOf(card, "thankYouBusiness"), "<absent>");
}

}  // namespace

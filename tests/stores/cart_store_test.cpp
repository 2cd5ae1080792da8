/*
 * Checks what the customer's screen is given: the current cart, and for a while after payment a
 * thank-you page over it. Updates replace the view but leave a showing thank-you page in place,
 * and a timer callback ends that page. Hand-fired timers stand in for real ones, so no test waits
 * five seconds, and a signal spy counts the change notices.
 */
#include "stores/cart_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "support/manual_timers.h"
#include "support/qt_printers.h"

namespace {

class CartStoreTest : public ::testing::Test {
protected:
    CartStore& store() { return m_store; }

    CartStore m_store;
};

// The list is shared, not copied, so later edits to the caller's cart show through the view.
// Subtotal and total are equal; a test wanting a discount sets it afterwards.
CustomerView cartView(std::shared_ptr<const CartList> lines, double total) {
    CustomerView view;
    view.lines = std::move(lines);
    view.subtotal = total;
    view.total = total;
    return view;
}

TEST_F(CartStoreTest, HoldsTheSaleScreensOwnList) {
    auto cart = std::make_shared<CartList>();
    QSignalSpy changed(&store(), &CartStore::changed);
    CustomerView view = cartView(cart, 97.5);
    view.voucherCode = QString("SAVE10");
    view.discount = 10;
    store().update(view);
    EXPECT_EQ(changed.count(), 1);
    // Added after the update, yet visible in the stored view, because both hold the same list. The
    // edit itself sends no signal: the count reaches 2 only with the next update.
    cart->push_back(CartItem{});
    EXPECT_EQ(store().view().lines->size(), 1u);
    EXPECT_EQ(store().view().voucherCode, QString("SAVE10"));
    // A view without a voucher replaces the earlier one whole, so the old code must not linger.
    store().update(cartView(cart, 0));
    EXPECT_FALSE(store().view().voucherCode.has_value());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CartStoreTest, EachThankYouEndsOnItsOwnFiveSecondTimer) {
    ManualTimers timers;
    store().setThankYouTimer(timers.starter());
    QSignalSpy changed(&store(), &CartStore::changed);
    // The change comes first and the total second: 500 back on a sale of 1500.
    store().displayThankYou(500, 1500);
    store().displayThankYou(0, 800);
    ASSERT_EQ(timers.count(), 2U);
    EXPECT_EQ(timers.duration(0), std::chrono::seconds(5));
    EXPECT_EQ(timers.duration(1), std::chrono::seconds(5));
    EXPECT_TRUE(store().view().isThankYou());
    EXPECT_EQ(store().view().thankYouTotal, 800.0);
    EXPECT_EQ(store().view().thankYouChange, 0.0);
    EXPECT_EQ(changed.count(), 2);

    // The first sale's timer ends the page although the second sale came later.
    timers.fire(0);
    EXPECT_FALSE(store().view().isThankYou());
    EXPECT_EQ(changed.count(), 3);
    // The page has already ended, but this timer still runs its callback and sends one more change
    // signal.
    timers.fire(1);
    EXPECT_FALSE(store().view().isThankYou());
    EXPECT_EQ(changed.count(), 4);
}

// "New Sale" empties the cart while the customer still reads the thank-you page: the page and
// its amounts stay until the timer, and the emptied cart shows after it.
TEST_F(CartStoreTest, CartChangedDuringTheThankYouPageShowsAfterIt) {
    ManualTimers timers;
    store().setThankYouTimer(timers.starter());
    auto cart = std::make_shared<CartList>(CartList{CartItem{}});
    store().update(cartView(cart, 1000));
    store().displayThankYou(250, 1000);
    // Created after the first update and the thank-you call, so it counts only what follows.
    QSignalSpy changed(&store(), &CartStore::changed);
    cart->clear();
    store().update(cartView(cart, 0));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(store().view().isThankYou());
    // The paid amounts are held apart from the cart's total, which is already 0 here.
    EXPECT_EQ(store().view().thankYouTotal, 1000.0);
    EXPECT_EQ(store().view().thankYouChange, 250.0);
    EXPECT_EQ(store().view().total, 0.0);
    // No new timer: only a paid sale starts one.
    ASSERT_EQ(timers.count(), 1U);

    timers.fire(0);
    EXPECT_FALSE(store().view().isThankYou());
    EXPECT_TRUE(store().view().lines->empty());
    EXPECT_EQ(store().view().total, 0.0);
}

}  // namespace

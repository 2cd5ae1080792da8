/*
 * Checks what a screen sees through the store: the shared cart list with its voucher code, and the
 * thank-you page that timers close again. A spy on changed() counts the signals, so the numbers
 * expected depend on the order of calls within each test.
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

TEST_F(CartStoreTest, HoldsTheSaleScreensOwnList) {
    auto cart = std::make_shared<CartList>();
    QSignalSpy changed(&store(), &CartStore::changed);
    store().update(cart, QString("SAVE10"), 100, 97.5, 10);
    EXPECT_EQ(changed.count(), 1);
    // The item is added after update() and without a new signal; the store shows it because it
    // holds the same list, not a copy.
    cart->push_back(CartItem{});
    EXPECT_EQ(store().items()->size(), 1u);
    EXPECT_EQ(store().voucherCode(), QString("SAVE10"));
    store().update(cart, std::nullopt, 0, 0, 0);
    EXPECT_FALSE(store().voucherCode().has_value());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CartStoreTest, EachThankYouEndsOnItsOwnFiveSecondTimer) {
    ManualTimers timers;
    store().setThankYouTimer(timers.starter());
    QSignalSpy changed(&store(), &CartStore::changed);
    store().displayThankYou(500, 1500);
    // The second sale replaces the figures but leaves the first timer running.
    store().displayThankYou(0, 800);
    ASSERT_EQ(timers.count(), 2U);
    EXPECT_EQ(timers.duration(0), std::chrono::seconds(5));
    EXPECT_EQ(timers.duration(1), std::chrono::seconds(5));
    EXPECT_TRUE(store().showThankYou());
    EXPECT_EQ(store().thankYouTotal(), 800.0);
    EXPECT_EQ(store().thankYouChange(), 0.0);
    EXPECT_EQ(changed.count(), 2);

    // The first sale's timer ends the page although the second sale came later.
    timers.fire(0);
    EXPECT_FALSE(store().showThankYou());
    EXPECT_EQ(changed.count(), 3);
    // The page is already hidden, yet this timer still signals, taking the count from 3 to 4.
    timers.fire(1);
    EXPECT_FALSE(store().showThankYou());
    EXPECT_EQ(changed.count(), 4);
}

}  // namespace

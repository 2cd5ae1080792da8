#include "stores/cart_store.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

class CartStoreTest : public ::testing::Test {
protected:
    void SetUp() override { CartStore::resetForTests(); }
    CartStore& store() { return CartStore::instance(); }
};

TEST_F(CartStoreTest, HoldsTheSaleScreensOwnList) {
    auto cart = std::make_shared<CartList>();
    QSignalSpy changed(&store(), &CartStore::changed);
    store().update(cart, QString("SAVE10"), 100, 97.5, 10);
    EXPECT_EQ(changed.count(), 1);
    cart->push_back(CartItem{});
    EXPECT_EQ(store().items()->size(), 1u);
    EXPECT_EQ(store().voucherCode(), QString("SAVE10"));
    store().update(cart, std::nullopt, 0, 0, 0);
    EXPECT_FALSE(store().voucherCode().has_value());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CartStoreTest, EachThankYouEndsOnItsOwnTimer) {
    store().setThankYouDuration(std::chrono::milliseconds(400));
    QSignalSpy changed(&store(), &CartStore::changed);
    store().displayThankYou(500, 1500);
    QTest::qWait(240);
    store().displayThankYou(0, 800);
    EXPECT_TRUE(store().showThankYou());
    EXPECT_EQ(store().thankYouTotal(), 800.0);
    // The first timer ends the page 400 ms after the first call, not after the second.
    QTRY_VERIFY_WITH_TIMEOUT(!store().showThankYou(), 2000);
    const int afterFirstReset = static_cast<int>(changed.count());
    EXPECT_EQ(afterFirstReset, 3);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 4, 1000);
    EXPECT_FALSE(store().showThankYou());
}

}  // namespace

/*
 * Checks when the customer's page redraws, by counting signals from the store and the surface
 * while the event loop runs. Each test resets the shared CartStore before building its surface, so
 * no cart, currency or timer setting carries over.
 */
#include "app/customer_surface.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "stores/cart_store.h"
#include "support/qt_printers.h"

namespace {

QString shownTotal(const CustomerSurface& surface) {
    return surface.findChild<QLabel*>("totalValue")->text();
}

TEST(CustomerSurface, ManyChangesInOneTurnRedrawOnce) {
    CartStore::resetForTests();
    CartStore& store = CartStore::instance();
    CustomerSurface surface(store);
    QSignalSpy rebuilt(&surface, &CustomerSurface::rebuilt);

    auto cart = std::make_shared<CartList>();
    store.setBusinessInfo("FreshMart", QString("Ada"), "$");
    store.update(cart, std::nullopt, 10, 10, 0);
    store.update(cart, std::nullopt, 20, 20, 0);
    // Three changes have been made, but the redraw waits for the event loop, which hasn't run yet.
    EXPECT_EQ(rebuilt.count(), 0);
    QTRY_COMPARE(rebuilt.count(), 1);
    EXPECT_EQ(shownTotal(surface), "$20.00");
    // Gives a surplus redraw time to arrive, so that the count of 1 below means something.
    QTest::qWait(20);
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST(CustomerSurface, SecondThankYouDoesNotExtendTheFirst) {
    CartStore::resetForTests();
    CartStore& store = CartStore::instance();
    // Five seconds scaled down to 500 ms; the second sale comes at 300 ms.
    store.setThankYouDuration(std::chrono::milliseconds(500));
    CustomerSurface surface(store);
    QSignalSpy changes(&store, &CartStore::changed);
    store.displayThankYou(0, 900);
    QTest::qWait(300);
    // Created after the wait, so the redraw for the first sale isn't counted.
    QSignalSpy rebuilt(&surface, &CustomerSurface::rebuilt);
    store.displayThankYou(100, 400);
    QTRY_COMPARE(rebuilt.count(), 1);
    EXPECT_EQ(surface.findChild<QLabel*>("thankYouTotal")->text(), "Total: 400.00");
    QTRY_VERIFY_WITH_TIMEOUT(surface.findChild<QLabel*>("emptyCartText") != nullptr, 2000);
    // Two thank-you pages and the first timer's reset: the second timer is still to come.
    EXPECT_EQ(changes.count(), 3);
    // The timers end about 500 and 800 ms after the first sale. The page clears at the first, and
    // the second still brings a fourth change.
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 4, 2000);
}

}  // namespace

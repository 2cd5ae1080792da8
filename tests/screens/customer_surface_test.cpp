/*
 * Checks when the customer's surface redraws after its CartStore changes. The surface listens to
 * the store and puts the redraw off to a later turn of the event loop, so several updates in one
 * turn end in a single "rebuilt" signal with the latest view. Timers are fired by hand to show how
 * two thank-you pages in a row behave.
 */
#include "screens/customer/customer_surface.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "stores/cart_store.h"
#include "support/manual_timers.h"
#include "support/qt_printers.h"

namespace {

QString shownTotal(const CustomerSurface& surface) {
    return surface.findChild<QLabel*>("totalValue")->text();
}

TEST(CustomerSurface, ManyChangesInOneTurnRedrawOnce) {
    CartStore store;
    CustomerSurface surface(store);
    QSignalSpy rebuilt(&surface, &CustomerSurface::rebuilt);

    CustomerView view;
    view.businessName = "FreshMart";
    view.staffName = QString("Ada");
    view.currencySymbol = "$";
    store.update(view);
    view.subtotal = view.total = 10;
    store.update(view);
    view.subtotal = view.total = 20;
    store.update(view);
    // Nothing is drawn inside update(); the one redraw that follows shows the last total, 20, and
    // skips 0 and 10.
    EXPECT_EQ(rebuilt.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt.count() == 1; }));
    EXPECT_EQ(shownTotal(surface), "$20.00");
    // Nothing further is queued: another turn of the loop draws nothing more.
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST(CustomerSurface, SecondThankYouDoesNotExtendTheFirst) {
    CartStore store;
    ManualTimers timers;
    store.setThankYouTimer(timers.starter());
    CustomerSurface surface(store);
    store.displayThankYou(0, 900);
    store.displayThankYou(100, 400);
    // The spy can be attached after both calls because the redraw is still waiting for the event
    // loop.
    QSignalSpy rebuilt(&surface, &CustomerSurface::rebuilt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt.count() == 1; }));
    EXPECT_EQ(surface.findChild<QLabel*>("thankYouTotal")->text(), "Total: 400.00");

    // The first sale's timer brings the cart page back; the second's has not ended yet.
    ASSERT_EQ(timers.count(), 2U);
    // The second call started its own timer but did not cancel the first, so firing the first is
    // enough to end the page, even though it now shows the second sale's total.
    timers.fire(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt.count() == 2; }));
    EXPECT_NE(surface.findChild<QLabel*>("emptyCartText"), nullptr);
    EXPECT_EQ(surface.findChild<QLabel*>("thankYouTotal"), nullptr);
}

}  // namespace

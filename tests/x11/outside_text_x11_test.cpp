/*
 * Puts one string with bold and image tags into till names, a customer display and a notice, and
 * expects the tags themselves to be drawn as characters. Each test feeds the string in by the
 * route that screen uses: the till cache, the screen's parameters, the cart store or the notice
 * bar. The fixture then compares what the labels draw with the raw string.
 */
#include <QAbstractButton>
#include <QLabel>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "cashier_window_fixture.h"
#include "screens/shift/close_shift_screen.h"
#include "support/database_wait.h"
#include "widgets/notice_bar.h"

namespace {

using namespace std::chrono_literals;
using DrawnText::saveShot;

// Names and messages come from the back office: whatever they hold is shown as typed, never
// read as markup (which would also fetch the picture).
const QString kMarkup =
    QStringLiteral(R"(<b>Night</b> Till<img src="https://example.invalid/pixel.png">)");

class OutsideTextDrawnTest : public CashierWindowFixture {
protected:
    // Set in the constructor so that the flag is in place before gtest calls SetUp.
    OutsideTextDrawnTest() { m_withCustomerWindow = true; }
};

TEST_F(OutsideTextDrawnTest, TillNamesShowLiterally) {
    storeSession();
    // The row goes into the local cache, and the sandbox is stopped before the till screen opens,
    // so the name drawn comes from this row and not from a server answer.
    syncWait(db().cacheTills(kBusiness, {{{"id", "till_9"},
                                          {"name", kMarkup.toStdString()},
                                          {"till_number", 9},
                                          {"is_active", true},
                                          {"operating_enabled", false}}}));
    m_sandbox.stop();
    navigator().replaceWith(Routes::till);
    auto* card = waitFor<QAbstractButton>("tillCard_till_9");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(drawn(card->findChild<QLabel*>("tillName"), kMarkup));

    card->click();
    ASSERT_NE(waitFor("floatField"), nullptr);
    // The name is joined with other text here, a second place where the tags could be taken as
    // markup.
    EXPECT_TRUE(drawn(find("selectedTillLabel"), kMarkup + " (Till #9)"));
    saveShot(m_window.get(), "outside-text-till-card");
}

TEST_F(OutsideTextDrawnTest, CloseShiftSummaryShowsTheTillNameLiterally) {
    CloseShiftParams params{"offline_1", kMarkup,  5000,     QString::fromUtf8("₦"),
                            kBusiness,   "till_9", kCashier, std::nullopt};
    auto task =
        navigator().push(new CloseShiftScreen(params, m_root->tills(), m_root->pos(), m_preferences,
                                              navigator(), m_root->app().notices()));
    ASSERT_NE(waitFor("closeShiftButton"), nullptr);
    EXPECT_TRUE(drawnIn(page(), kMarkup));
    // Destroys the window, and the pushed screen with it, while task is still in scope.
    m_window.reset();
}

TEST_F(OutsideTextDrawnTest, CustomerDisplayShowsBusinessStaffAndVoucherLiterally) {
    CartItem item;
    item.product.id = "p1";
    item.product.name = "Peak Milk";
    item.product.sellingPrice = 100;
    CustomerView view;
    view.businessName = kMarkup;
    view.staffName = kMarkup;
    view.currencySymbol = QString::fromUtf8("₦");
    view.lines = std::make_shared<const CartList>(CartList{item});
    // The figures agree with each other: 100 less the voucher's 10 leaves 90.
    view.subtotal = 100;
    view.total = 90;
    view.voucherCode = kMarkup;
    view.discount = 10;
    cartStore().update(view);
    QWidget* shown = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up again at each poll because the display is rebuilt after the update; the
        // voucher label shows that this view has arrived.
        shown = m_customerWindow->findChild<QWidget*>("customerDisplay");
        return shown && shown->findChild<QLabel*>("voucherLabel");
    }));

    EXPECT_TRUE(drawn(shown->findChild<QLabel*>("businessName"), kMarkup));
    EXPECT_TRUE(drawn(shown->findChild<QLabel*>("servedBy"), "Served by " + kMarkup));
    EXPECT_TRUE(drawn(shown->findChild<QLabel*>("voucherLabel"), "Voucher " + kMarkup));
    saveShot(m_customerWindow.get(), "outside-text-customer");
}

TEST_F(OutsideTextDrawnTest, BackOfficeMessagesInTheNoticeBarShowLiterally) {
    m_root->app().notices().showNotice(kMarkup, NoticeBar::Kind::error, 60s);
    EXPECT_TRUE(drawn(m_window->findChild<QLabel*>("noticeText"), kMarkup));
}

}  // namespace

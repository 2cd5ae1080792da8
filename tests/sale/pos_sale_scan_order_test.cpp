// A scan belongs to the sale it was made for: an uncached code can wait long for the back
// office, and neither the sale it was scanned for nor the next one may end up with the wrong
// items.
#include <QString>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"

namespace {

class PosSaleScanOrderTest : public PosSaleStateFixture {
protected:
    static inline const QString kBigMilkName = QStringLiteral("Full Cream Milk Powder 900g");

    // Starts a scan whose lookup the back office holds until m_sandbox.releaseHeld().
    QCoro::Task<> heldScan(const QString& code) {
        holdNext("/api/inventory");
        m_sandbox.clearReceivedRequests();
        m_state->setBarcodeText(code);
        QCoro::Task<> scanning = m_state->_onScan();
        EXPECT_TRUE(waitUntil([&] { return lookupsArrived() > 0; }));
        return scanning;
    }

    int lookupsArrived() {
        int count = 0;
        for (const std::string& line : requestLines()) {
            count += line.starts_with("GET /api/inventory") ? 1 : 0;
        }
        return count;
    }

    std::vector<JsonMap> checkouts() { return bodiesSentTo("/api/sales/checkout"); }
};

// The answer comes first: the sale waits for it, and is paid with the item in it.
TEST_F(PosSaleScanOrderTest, TheSaleIsNeitherPaidNorHeldWhileItsScanIsLookedUp) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    QCoro::Task<> scanning = heldScan(kBigMilkBarcode);
    ASSERT_TRUE(state.isScanPending());
    const QString wait = QStringLiteral("Please wait: a scanned item is still being looked up");

    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    EXPECT_TRUE(checkouts().empty());
    EXPECT_TRUE(m_receipts.empty());
    EXPECT_EQ(errorNotices().back(), wait);
    m_notices.clear();
    syncWait(state.holdSale());
    EXPECT_EQ(errorNotices(), QStringList{wait});
    EXPECT_TRUE(state.heldSales().list().empty());
    EXPECT_EQ(state.saleCart().lines().size(), 1U);

    m_sandbox.releaseHeld();
    syncWait(std::move(scanning));
    EXPECT_FALSE(state.isScanPending());
    ASSERT_EQ(state.saleCart().lines().size(), 2U);
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_EQ(m_receipts[0].items.size(), 2U);
    ASSERT_EQ(checkouts().size(), 1U);
    EXPECT_EQ(checkouts()[0].at("items").size(), 2U);
}

// The sale ends first: its item is named and left out of the next one.
TEST_F(PosSaleScanOrderTest, AnItemFoundAfterItsSaleEndedIsLeftOutAndNamed) {
    struct Case {
        const char* name;
        // Ends the sale the held scan was made for, or starts the payment it runs beside.
        std::function<void(PosSaleState&)> beforeScan;
        std::function<void(PosSaleState&)> afterScan;
        std::size_t receipts;
    };
    const Case cases[] = {
        {"the cart is cleared", [](PosSaleState&) {},
         [](PosSaleState& state) { state._clearCart(); }, 0},
        {"the cart is paid while the item is looked up",
         [this](PosSaleState& state) {
             holdNext("/api/sales/checkout");
             state.setPaymentMethod(QStringLiteral("card"));
             state._processPayment();
             ASSERT_TRUE(waitUntil([&] { return !checkouts().empty(); }));
         },
         [](PosSaleState&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosSaleState& state = loadedState();
        scan(kMilkBarcode);
        c.beforeScan(state);
        QCoro::Task<> scanning = heldScan(kBigMilkBarcode);
        c.afterScan(state);
        m_notices.clear();

        // Whichever of the held answers comes first, the outcome is the same.
        m_sandbox.releaseHeld();
        syncWait(std::move(scanning));
        ASSERT_TRUE(waitUntil([&] { return !state.isProcessing(); }));

        EXPECT_EQ(errorNotices(),
                  QStringList{kBigMilkName +
                              " was not added: it was scanned for the sale before. Scan it "
                              "again if it belongs to this sale."});
        ASSERT_EQ(m_receipts.size(), c.receipts);
        if (c.receipts > 0) {
            // The cart on display is the one paid for, and nothing waits for the next sale.
            EXPECT_EQ(m_receipts[0].items.size(), 1U);
            EXPECT_EQ(state.saleCart().lines().size(), 1U);
            state._clearCart();
        }
        EXPECT_TRUE(state.saleCart().lines().empty());
        m_receipts.clear();
    }
}

}  // namespace

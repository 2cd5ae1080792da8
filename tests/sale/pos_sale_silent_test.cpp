// Selling while the back office has gone silent: the cashier never waits long, the cart keeps
// what the cache gave it, and every sale reaches the back office once when it answers again.
#include <QElapsedTimer>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/preference_keys.h"
#include "sale/pos_sale_state_fixture.h"

namespace {

using namespace std::chrono_literals;

// Budgets as a shop runs them, but a checkout budget of 2 s under the request limit of 30 s;
// checks close together, and the terminal talks to the sandbox through the relay.
class PosSaleSilentTest : public PosSaleStateFixture {
protected:
    PosSaleSilentTest() : PosSaleStateFixture(Counter{800ms, 2s, {300ms, 1s}, 30s, true}) {}

    void SetUp() override {
        PosSaleStateFixture::SetUp();
        // Queued sales go to the shift the sandbox opens for the till: it has never seen the
        // session's own.
        m_preferences.remove(PreferenceKeys::shiftId);
    }

    // Every path goes silent but the sales, whose checkout answers the relay holds.
    void silenceAllButTheCheckout() {
        m_sandbox.injectFault({{"mode", "silent"}, {"except_prefixes", {"/api/sales/"}}});
        m_relay.hold("/api/sales/checkout");
    }

    void clearFaults() { m_sandbox.control("POST", QStringLiteral("/__control/faults/clear")); }

    std::vector<JsonMap> requestsTo(const std::string& path) {
        std::vector<JsonMap> found;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    std::vector<JsonMap> checkoutsReceived() { return requestsTo("/api/sales/checkout"); }

    // The sales the sandbox recorded, newest first, asked past the relay and the terminal's
    // own client.
    std::vector<JsonMap> recordedSales() {
        Config direct;
        direct.baseUrl = m_sandbox.baseUrl();
        ApiService api(direct);
        ApiService::QueryParams params{{QStringLiteral("business_id"), kBusiness}};
        const JsonMap answer = syncWait(api.get(QStringLiteral("/sales/sessions"), params));
        return answer.at("sessions").get<std::vector<JsonMap>>();
    }

    // Pays by card; how long the cashier waited for the receipt dialog.
    qint64 payByCard() {
        m_state->setPaymentMethod(QStringLiteral("card"));
        QElapsedTimer clock;
        clock.start();
        syncWait(m_state->_processPayment());
        return clock.elapsed();
    }
};

TEST_F(PosSaleSilentTest, APaymentDuringSilenceIsQueuedInItsBudgetAndRecordedOnceAfter) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    silenceAllButTheCheckout();
    m_sandbox.clearReceivedRequests();

    // The back office records the sale, but its answer does not come back: after the 2 s
    // budget, far inside the 30 s request limit, the sale is queued under its key.
    EXPECT_LT(payByCard(), 15'000);
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(m_receipts[0].isOffline);
    ASSERT_EQ(checkoutsReceived().size(), 1U);
    EXPECT_EQ(m_relay.heldCount(), 1);
    ASSERT_EQ(queuedSales().size(), 1U);
    EXPECT_EQ(queuedSales()[0].at("sale_key"), checkoutsReceived()[0].at("idempotency_key"));
    EXPECT_EQ(state.session().unsyncedCount(), 1);
    EXPECT_TRUE(state.backOfficeUnreachable());
    EXPECT_EQ(recordedSales().size(), 1U);

    // Known unreachable, the next payment is queued without a post, so without a wait.
    state._clearCart();
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    payByCard();
    ASSERT_EQ(m_receipts.size(), 2U);
    EXPECT_TRUE(m_receipts[1].isOffline);
    EXPECT_EQ(checkoutsReceived().size(), 1U);
    EXPECT_EQ(state.session().unsyncedCount(), 2);

    // The first sale's answer, let go now, finds the post given up: no second dialog.
    m_relay.release();
    clearFaults();
    ASSERT_TRUE(waitUntil([&] { return !state.backOfficeUnreachable(); }));
    syncWait(state._trySync());
    EXPECT_EQ(m_receipts.size(), 2U);
    EXPECT_EQ(state.session().unsyncedCount(), 0);
    const std::vector<JsonMap> recorded = recordedSales();
    ASSERT_EQ(recorded.size(), 2U);
    EXPECT_DOUBLE_EQ(recorded[1].at("total").get<double>(), m_receipts[0].total);
    EXPECT_DOUBLE_EQ(recorded[0].at("total").get<double>(), m_receipts[1].total);
}

TEST_F(PosSaleSilentTest, ALateLookupAnswerRefreshesTheCacheAndLeavesTheCartAlone) {
    PosSaleState& state = loadedState();
    ASSERT_TRUE(waitUntil(
        [&] { return !rows("SELECT id FROM products_cache WHERE id = 'prod_0001'").empty(); }));
    rows("UPDATE products_cache SET selling_price = 3000 WHERE id = 'prod_0001'");
    m_relay.hold("/api/inventory/barcode/");

    scan(kMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 3000.0);
    ASSERT_TRUE(waitUntil([&] { return m_relay.heldCount() == 1; }));

    m_relay.release();
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<JsonMap> cached =
            rows("SELECT selling_price FROM products_cache WHERE id = 'prod_0001'");
        return cached.at(0).at("selling_price") == 3850.0;
    }));
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 3000.0);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 1);
    EXPECT_DOUBLE_EQ(state._subtotal(), 3000.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().subtotal, 3000.0);
}

// A code the cache does not hold waits for the back office with the busy look, and the
// cashier scans on meanwhile.
TEST_F(PosSaleSilentTest, AnUncachedCodeWaitsWithTheBusyLookWhileTheCashierScansOn) {
    PosSaleState& state = loadedState();
    ASSERT_TRUE(waitUntil(
        [&] { return !rows("SELECT id FROM products_cache WHERE id = 'prod_0002'").empty(); }));
    rows("DELETE FROM products_cache WHERE id = 'prod_0002'");
    m_relay.hold("/api/inventory/barcode/");
    m_sandbox.clearReceivedRequests();

    state.setBarcodeText(kBigMilkBarcode);
    QCoro::Task<> uncached = state._onScan();
    // Past the budget the overdue answer sets off a check, which answers.
    ASSERT_TRUE(waitUntil(
        [&] { return m_relay.heldCount() == 1 && !requestsTo("/api/app/version").empty(); }));
    EXPECT_TRUE(state.lookup().isLookingUp());
    EXPECT_TRUE(state.saleCart().lines().empty());

    scan(kMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.id, "prod_0001");
    EXPECT_TRUE(state.lookup().isLookingUp());

    m_relay.release();
    syncWait(std::move(uncached));
    ASSERT_EQ(state.saleCart().lines().size(), 2U);
    EXPECT_EQ(state.saleCart().lines()[1].product.id, "prod_0002");
    EXPECT_FALSE(state.lookup().isLookingUp());
    EXPECT_TRUE(errorNotices().isEmpty());
}

}  // namespace

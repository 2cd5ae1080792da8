#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "sale/weighing_session.h"

namespace {

// A line weighed on the checkout scale goes through the sale exactly as the weight label of
// the same weight: same cart line, same body online, same queued record offline.
class PosSaleWeighedLineTest : public PosSaleStateFixture {
protected:
    static inline const QString kTomatoes = QStringLiteral("2200001000001");
    static inline const QString kTomatoLabel = QStringLiteral("2200001005327");  // 0.532 kg

    // The product as the terminal finds it, weighed at 532 g.
    Product weighedTomatoes() {
        const std::optional<Product> product = syncWait(m_pos.lookupBarcode(kBusiness, kTomatoes));
        EXPECT_TRUE(product.has_value());
        WeighingSession session(15'000);
        session.setDeviceState(DeviceState::Connected);
        session.setReading(ScaleReading::stable(532));
        session.begin(*product);
        return session.take().value();
    }

    // Weighs the tomatoes into the cart twice, then scans their label: three lines of their
    // own, never merged.
    void buildCart(PosSaleState& state) {
        const Product weighed = weighedTomatoes();
        state.addToCart(weighed, 1, true);
        state.addToCart(weighed, 1, true);
        scan(kTomatoLabel);
        ASSERT_EQ(state.saleCart().lines().size(), 3U);
        for (const CartItem& line : state.saleCart().lines()) {
            EXPECT_EQ(line.product.name, "Loose Tomatoes 0.532 kg");
            EXPECT_DOUBLE_EQ(line.product.sellingPrice, 638.40);
            EXPECT_EQ(line.quantity, 1);
        }
        EXPECT_DOUBLE_EQ(state._subtotal(), 3 * 638.40);
    }
};

TEST_F(PosSaleWeighedLineTest, OnlineTheBodyCarriesTheWeighedLineAsALabelsLine) {
    PosSaleState& state = loadedState();
    buildCart(state);
    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_FALSE(m_receipts[0].isOffline);

    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 1U);
    const JsonMap& items = sent[0]["items"];
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0], items[2]);
    EXPECT_EQ(items[1], items[2]);
    EXPECT_EQ(items[0]["product_id"], "prod_0278");
    EXPECT_EQ(items[0]["product_name"], "Loose Tomatoes 0.532 kg");
    EXPECT_TRUE(items[0]["quantity"].is_number_integer());
    EXPECT_DOUBLE_EQ(items[0]["unit_price"].get<double>(), 638.40);
}

TEST_F(PosSaleWeighedLineTest, OfflineTheQueuedSaleCarriesTheWeighedLineAsALabelsLine) {
    PosSaleState& state = loadedState();
    syncWait(state.session().refreshCatalog());
    m_sandbox.stop();
    buildCart(state);
    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(m_receipts[0].isOffline);

    const std::vector<JsonMap> queued = queuedSales();
    ASSERT_EQ(queued.size(), 1U);
    const JsonMap items = JsonMap::parse(queued[0]["items_json"].get<std::string>());
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0], items[2]);
    EXPECT_EQ(items[1], items[2]);
    EXPECT_EQ(items[0]["product_name"], "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(items[0]["unit_price"].get<double>(), 638.40);
}

}  // namespace

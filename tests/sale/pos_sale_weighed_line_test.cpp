#include <gtest/gtest.h>

#include "sale/pos_sale_devices_fixture.h"

namespace {

// A line weighed on the checkout scale goes through the sale exactly as the weight label of
// the same weight: same cart line, same body online, same queued record offline.
class PosSaleWeighedLineTest : public PosSaleDevicesFixture {
protected:
    static inline const QString kTomatoes = QStringLiteral("2200001000001");
    static inline const QString kTomatoLabel = QStringLiteral("2200001005327");  // 0.532 kg

    // Weighs a bag of tomatoes at 532 g into the cart as the cashier does: the scan opens the
    // panel, Enter in the empty barcode field takes the weight, the bag is lifted off.
    void weighTomatoes(PosSaleState& state) {
        place(532);
        scan(kTomatoes);
        ASSERT_TRUE(weighing().isOpen());
        state.setBarcodeText(QString());
        syncWait(state._onScan());
        ASSERT_FALSE(weighing().isOpen());
        place(0);
    }

    // Weighs the tomatoes into the cart twice, then scans their label: three lines of their
    // own, never merged.
    void buildCart(PosSaleState& state) {
        weighTomatoes(state);
        weighTomatoes(state);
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

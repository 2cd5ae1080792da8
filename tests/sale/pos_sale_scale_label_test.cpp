/*
 * Follows scale labels, barcodes that carry a weight or a price, from the scan to the checkout
 * request. A label becomes a cart line of its own with quantity 1 and the label's price, so the
 * rest of the sale handles it as an ordinary line. The other tests cover labels that must add
 * nothing and pricing from the cached catalog when the server is gone.
 */
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"

namespace {

class PosSaleScaleLabelTest : public PosSaleStateFixture {
protected:
    // The digits 00532 before the final check digit are the weight in grams. At 1200 per kg that
    // makes 0.532 * 1200 = 638.40.
    static inline const QString kTomatoLabel = QStringLiteral("2200001005327");  // 0.532 kg
    // This one carries the price itself, 85000 in hundredths, so no weight is added to the
    // product's name.
    static inline const QString kHamLabel = QStringLiteral("2100101850004");     // 850.00

    // Each comparison adds 1 or 0, which counts the product lookups among all the requests
    // received.
    int barcodeLookupsSent() {
        int count = 0;
        for (const std::string& line : requestLines()) {
            count += line.starts_with("GET /api/inventory/barcode/");
        }
        return count;
    }
};

TEST_F(PosSaleScaleLabelTest, LabelsMakeLinesOfTheirOwnThatGoOutAsOrdinaryLines) {
    PosSaleState& state = loadedState();
    scan(kTomatoLabel);
    scan(kTomatoLabel);
    scan(kHamLabel);
    scan(kMilkBarcode);
    scan(kMilkBarcode);

    // Five scans make four lines: the two equal tomato labels stay apart, while the two milk scans
    // merge.
    ASSERT_EQ(state.saleCart().lines().size(), 4U);
    EXPECT_EQ(state.saleCart().lines()[0].product.id, "prod_0278");
    EXPECT_EQ(state.saleCart().lines()[0].product.name, "Loose Tomatoes 0.532 kg");
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 638.40);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 1);
    EXPECT_EQ(state.saleCart().lines()[1].product.name, "Loose Tomatoes 0.532 kg");
    EXPECT_EQ(state.saleCart().lines()[1].quantity, 1);
    EXPECT_EQ(state.saleCart().lines()[2].product.name, "Sliced Ham");
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[2].product.sellingPrice, 850.0);
    // Ordinary scans still merge, and never into a label's line.
    EXPECT_EQ(state.saleCart().lines()[3].product.id, "prod_0001");
    EXPECT_EQ(state.saleCart().lines()[3].quantity, 2);
    EXPECT_TRUE(errorNotices().isEmpty());

    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 1U);
    const JsonMap& tomato = sent[0]["items"][0];
    EXPECT_EQ(tomato["product_id"], "prod_0278");
    EXPECT_EQ(tomato["product_name"], "Loose Tomatoes 0.532 kg");
    // The weight is not sent as a fractional quantity. The line goes out as one unit at 638.40,
    // and the weight shows only in the name.
    EXPECT_TRUE(tomato["quantity"].is_number_integer());
    EXPECT_EQ(tomato["quantity"], 1);
    EXPECT_DOUBLE_EQ(tomato["unit_price"].get<double>(), 638.40);
    EXPECT_EQ(sent[0]["items"].size(), 4U);
    EXPECT_DOUBLE_EQ(sent[0]["subtotal"].get<double>(), 638.40 * 2 + 850.0 + 3850.0 * 2);
}

TEST_F(PosSaleScaleLabelTest, MisreadAndUnknownLabelsAddNothingAndSayWhy) {
    struct Case {
        const char* name;
        QString code;
        QString notice;
        // A wrong check digit is caught before anything is sent, hence 0. A well-formed label with
        // an unknown item code is found out only by asking, hence 1.
        int lookups;
    };
    const Case cases[] = {
        {"wrong check digit", "2200001005328",
         "Scale label misread, please scan it again: 2200001005328", 0},
        {"no product under the item code", "2200099005322",
         "No product found for barcode: 2200099005322", 1},
    };
    for (const Case& c : cases) {
        loadedState();
        m_sandbox.clearReceivedRequests();
        scan(c.code);
        EXPECT_TRUE(m_state->saleCart().lines().empty()) << c.name;
        EXPECT_EQ(errorNotices(), QStringList{c.notice}) << c.name;
        EXPECT_EQ(barcodeLookupsSent(), c.lookups) << c.name;
        // The lookup has to end on both failures, not only after a product was found.
        EXPECT_FALSE(m_state->lookup().isLookingUp()) << c.name;
    }
}

TEST_F(PosSaleScaleLabelTest, OfflineALabelIsPricedFromTheCachedProduct) {
    PosSaleState& state = loadedState();
    // The catalog must be fetched while the server still runs, because the scan below can only use
    // what was cached.
    syncWait(state.session().refreshCatalog());
    m_sandbox.stop();
    scan(QStringLiteral("2200004012506"));
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.name, "Boneless Beef 1.250 kg");
    // 1.250 kg at 7500 per kg is 9375, worked out with no answer from the server.
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 9375.0);
}

}  // namespace

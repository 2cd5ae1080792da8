/*
 * Checks how a quantity typed before a star, as in "6*", reaches the cart. QuantityPrefix splits
 * the text, and the sale state then applies the quantity to a scanned code at once or keeps it in
 * the barcode field until a search result is picked. Scale labels are the exception: their
 * quantity is dropped with a notice.
 */
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "sale/quantity_prefix.h"

namespace {

// A prefix is one to four digits, not zero, followed by a star. Anything else comes back whole as
// the code with quantity 1, so "0*615..." keeps its star. The split knows nothing of scale labels:
// "9999*2200001005327" is divided like any other code, and it is the scan that turns the quantity
// down.
TEST(QuantityPrefix, SplitsAQuantityAndAStarFromTheCode) {
    struct Case {
        const char* typed;
        qint64 quantity;
        const char* code;
        bool hasPrefix;
    };
    const Case cases[] = {
        {"6*6150000010005", 6, "6150000010005", true},
        {"6*", 6, "", true},
        {"9999*2200001005327", 9999, "2200001005327", true},
        {"6150000010005", 1, "6150000010005", false},
        {"0*6150000010005", 1, "0*6150000010005", false},          // no zero quantity
        {"10000*6150000010005", 1, "10000*6150000010005", false},  // five digits is a code
        {"*6150000010005", 1, "*6150000010005", false},
        {"x*6150000010005", 1, "x*6150000010005", false},
    };
    for (const Case& c : cases) {
        const QuantityPrefix prefix = QuantityPrefix::of(QString::fromLatin1(c.typed));
        EXPECT_EQ(prefix.quantity, c.quantity) << c.typed;
        EXPECT_EQ(prefix.code, QString::fromLatin1(c.code)) << c.typed;
        EXPECT_EQ(prefix.typed, c.hasPrefix) << c.typed;
    }
}

class PosSaleQuantityTest : public PosSaleStateFixture {};

TEST_F(PosSaleQuantityTest, AQuantityTypedBeforeAScanOrAPickAddsThatManyAtOnce) {
    PosSaleState& state = loadedState(false);
    scan(QStringLiteral("6*") + kMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 6);
    scan(QStringLiteral("2*") + kMilkBarcode);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 8);

    // "3*" alone looks nothing up and waits in the field for the search pick.
    m_sandbox.clearReceivedRequests();
    // The requests of the two earlier scans were cleared above, so an empty list proves that this
    // one sent nothing.
    scan(QStringLiteral("3*"));
    EXPECT_TRUE(requestLines().empty());
    EXPECT_EQ(state.barcodeText(), "3*");
    state.setSearchText(QStringLiteral("Milk Powder"));
    // Fires the debounce timer's signal directly, so the search starts without waiting for the
    // delay.
    QMetaObject::invokeMethod(&state.lookup().searchDebounce(), "timeout");
    ASSERT_TRUE(waitUntil([&] { return state.lookup().hasSearched(); }));
    ASSERT_FALSE(state.lookup().searchResults().empty());
    const QString picked = state.lookup().searchResults()[0].id;
    // Sums over all lines of the product, since the one picked may already be in the cart from the
    // scans above. That is why the checks compare with the count before the pick.
    const auto quantityOf = [&](const QString& id) {
        std::int64_t quantity = 0;
        for (const CartItem& line : state.saleCart().lines()) {
            quantity += line.product.id == id ? line.quantity : 0;
        }
        return quantity;
    };
    const std::int64_t held = quantityOf(picked);
    state.pickSearchResult(0);
    EXPECT_EQ(quantityOf(picked), held + 3);
    // The pick uses up the "3*". If it stayed in the field, the next pick would add three again
    // instead of one.
    EXPECT_TRUE(state.barcodeText().isEmpty());

    // Without a typed quantity a pick adds one.
    state.setSearchText(QStringLiteral("Milk Powder"));
    QMetaObject::invokeMethod(&state.lookup().searchDebounce(), "timeout");
    ASSERT_TRUE(waitUntil([&] { return state.lookup().hasSearched(); }));
    const QString again = state.lookup().searchResults()[0].id;
    const std::int64_t before = quantityOf(again);
    state.pickSearchResult(0);
    EXPECT_EQ(quantityOf(again), before + 1);
}

// A label is one item at its own weight or price: six of them are six labels.
TEST_F(PosSaleQuantityTest, AQuantityTypedBeforeAScaleLabelIsNotUsedAndSaysSo) {
    PosSaleState& state = loadedState(false);
    scan(QStringLiteral("6*2200001005327"));

    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    const CartItem& line = state.saleCart().lines()[0];
    EXPECT_EQ(line.quantity, 1);
    EXPECT_TRUE(line.fromScaleLabel);
    EXPECT_EQ(line.product.name, "Loose Tomatoes 0.532 kg");
    // One label's price, 638.40; using the typed quantity would have made it 3830.40.
    EXPECT_DOUBLE_EQ(state._subtotal(), 638.40);
    EXPECT_EQ(errorNotices(),
              QStringList{"A scale label is one item: the quantity 6 was not used"});
    // Nothing waits in the field for the next code.
    EXPECT_TRUE(state.barcodeText().isEmpty());
    // An ordinary scan straight afterwards adds one, which shows that the refused 6 was not
    // carried over.
    scan(kMilkBarcode);
    ASSERT_EQ(state.saleCart().lines().size(), 2U);
    EXPECT_EQ(state.saleCart().lines()[1].quantity, 1);
}

}  // namespace

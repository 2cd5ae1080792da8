#include <QSignalSpy>

#include <gtest/gtest.h>

#include "sale/pos_sale_devices_fixture.h"

namespace {

using Platter = PtyScaleSimulator::Platter;
using Verdict = WeighingSession::Verdict;

const QString kTomatoes = QStringLiteral("2200001000001");
const QString kTomatoLabel = QStringLiteral("2200001005327");  // 0.532 kg

// Enter in the empty barcode field, as the cashier presses it at the scale.
void pressEnter(PosSaleState& state) {
    state.setBarcodeText(QString());
    syncWait(state._onScan());
}

QStringList lineNames(const PosSaleState& state) {
    QStringList names;
    for (const CartItem& line : state.saleCart().lines()) {
        names << line.product.name;
    }
    return names;
}

// A till whose config names no scale: the weighed goods' own codes add nothing at a price of
// zero, and everything else sells as it always did.
using PosSaleWithoutScaleTest = PosSaleStateFixture;

TEST_F(PosSaleWithoutScaleTest, AWeighedItemsOwnCodeIsRefusedAndTheRestSellsAsBefore) {
    PosSaleState& state = loadedState();
    EXPECT_EQ(state.weighing(), nullptr);
    QSignalSpy refused(&state, &PosSaleState::scanRefused);

    scan(kTomatoes);
    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_EQ(errorNotices(),
              QStringList("Loose Tomatoes is sold by weight: scan the label its scale printed"));
    EXPECT_EQ(refused.count(), 1);

    scan(kTomatoLabel);
    syncWait(state.lookup().runSearch(QStringLiteral("Loose Tomatoes")));
    ASSERT_FALSE(state.lookup().searchResults().empty());
    state.pickSearchResult(0);
    EXPECT_EQ(lineNames(state), QStringList({"Loose Tomatoes 0.532 kg", "Loose Tomatoes"}));
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[1].product.sellingPrice, 1200.0);
}

class PosSaleWeighingTest : public PosSaleDevicesFixture {};

TEST_F(PosSaleWeighingTest, AWeighedItemOpensThePanelAndItsWeightIsTakenOnlyWhenItCanBe) {
    PosSaleState& state = loadedState();
    place(0);
    QSignalSpy refused(&state, &PosSaleState::scanRefused);

    scan(kTomatoes);
    ASSERT_TRUE(weighing().isOpen());
    EXPECT_EQ(weighing().session().product()->name, "Loose Tomatoes");
    EXPECT_TRUE(state.saleCart().lines().empty());

    // Nothing on the scale, a weight still moving, too heavy: Enter takes nothing.
    struct Case {
        int grams;
        Platter platter;
        Verdict verdict;
    };
    for (const Case& c :
         {Case{0, Platter::Weight, Verdict::Empty}, Case{530, Platter::Moving, Verdict::Moving},
          Case{15'001, Platter::Weight, Verdict::OverRange}}) {
        place(c.grams, c.platter);
        EXPECT_EQ(weighing().session().verdict(), c.verdict) << c.grams;
        pressEnter(state);
        EXPECT_TRUE(state.saleCart().lines().empty()) << c.grams;
        EXPECT_TRUE(weighing().isOpen()) << c.grams;
    }
    EXPECT_EQ(refused.count(), 3);

    place(532);
    pressEnter(state);
    EXPECT_FALSE(weighing().isOpen());
    ASSERT_EQ(lineNames(state), QStringList("Loose Tomatoes 0.532 kg"));
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 638.40);

    // The same bag still on the scale cannot be weighed into a second line.
    scan(kTomatoes);
    EXPECT_EQ(weighing().session().verdict(), Verdict::LiftFirst);
    pressEnter(state);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    // Lifted, then a second bag of exactly the same weight: a line of its own.
    place(0);
    place(532);
    state.takeWeight();
    EXPECT_EQ(lineNames(state),
              QStringList({"Loose Tomatoes 0.532 kg", "Loose Tomatoes 0.532 kg"}));
    EXPECT_EQ(state.saleCart().lines()[1].quantity, 1);
}

TEST_F(PosSaleWeighingTest, TheWeighKeyWaitsForTheProductWhileOtherScansGoToTheCart) {
    PosSaleState& state = loadedState();
    place(1250);
    state.openWeighing();
    ASSERT_TRUE(weighing().isOpen());
    EXPECT_FALSE(weighing().session().product().has_value());
    pressEnter(state);
    EXPECT_TRUE(state.saleCart().lines().empty());

    // A product sold by the piece goes to the cart; the panel still waits.
    scan(kMilkBarcode);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_TRUE(weighing().isOpen());

    // Picked from the search, the tomatoes are the product weighed, never a line at their
    // price per kilogram.
    syncWait(state.lookup().runSearch(QStringLiteral("Loose Tomatoes")));
    state.pickSearchResult(0);
    EXPECT_EQ(weighing().session().product()->name, "Loose Tomatoes");
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    state.takeWeight();
    EXPECT_EQ(lineNames(state),
              QStringList({"Full Cream Milk Powder 400g", "Loose Tomatoes 1.250 kg"}));
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[1].product.sellingPrice, 1500.0);

    // Closed without a take, the panel leaves the cart as it is.
    scan(kTomatoes);
    ASSERT_TRUE(weighing().isOpen());
    state.closeWeighing();
    EXPECT_FALSE(weighing().isOpen());
    EXPECT_EQ(state.saleCart().lines().size(), 2U);
}

TEST_F(PosSaleWeighingTest, AScaleThatStopsAnsweringIsSaidWhileSellingGoesOnAndComesBack) {
    PosSaleState& state = loadedState();
    place(700);
    scan(kTomatoes);
    ASSERT_TRUE(weighing().isOpen());

    m_scaleSimulator.unplug();
    ASSERT_TRUE(waitUntil([&] { return weighing().scaleNotResponding(); }));
    EXPECT_EQ(errorNotices(), QStringList("Scale not responding"));
    EXPECT_EQ(weighing().session().verdict(), Verdict::NotResponding);
    EXPECT_FALSE(weighing().session().reading().has_value());
    pressEnter(state);
    EXPECT_TRUE(state.saleCart().lines().empty());

    scan(kMilkBarcode);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);

    m_scaleSimulator.plugIn();
    ASSERT_TRUE(waitUntil([&] { return weighing().session().verdict() == Verdict::Ready; }));
    EXPECT_EQ(m_notices.back(), std::make_pair(QStringLiteral("Scale connected"), false));
    state.takeWeight();
    EXPECT_EQ(lineNames(state),
              QStringList({"Full Cream Milk Powder 400g", "Loose Tomatoes 0.700 kg"}));
    // Said once each way.
    EXPECT_EQ(errorNotices().size(), 1);
}

TEST_F(PosSaleWeighingTest, AWeightIsNotTakenIntoASaleWhosePaymentRuns) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    place(532);
    scan(kTomatoes);
    ASSERT_TRUE(weighing().isOpen());
    holdNext("/api/sales/checkout");
    state.setPaymentMethod(QStringLiteral("card"));
    state._processPayment();
    ASSERT_TRUE(waitUntil([&] { return !bodiesSentTo("/api/sales/checkout").empty(); }));

    QSignalSpy refused(&state, &PosSaleState::scanRefused);
    pressEnter(state);
    EXPECT_EQ(errorNotices(), QStringList("Please wait: the payment is being recorded"));
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_TRUE(weighing().isOpen());

    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return state.isRecorded(); }));
    EXPECT_EQ(bodiesSentTo("/api/sales/checkout")[0]["items"].size(), 1U);
    // The bag still on the scale is the first line of the next sale.
    state.takeWeight();
    EXPECT_FALSE(state.isRecorded());
    EXPECT_EQ(lineNames(state), QStringList("Loose Tomatoes 0.532 kg"));
}

}  // namespace

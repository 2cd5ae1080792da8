/*
 * Checks that a cart can be put aside on a till and taken back without being lost, sold or mixed
 * with another customer's. fillCart() builds the usual cart through m_state, so loadedState() has
 * to run first; holdSale() then moves it into the held_sales table and resumeHeldSale() brings it
 * back by id. The tests look at both ends: the state's cart, list and notices on one side, the
 * database rows and the requests received by the sandbox back office on the other. Resuming asks
 * again for the voucher and the prices, so several tests prepare those answers beforehand.
 */
#include <QString>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/preference_keys.h"
#include "sale/pos_sale_state_fixture.h"

namespace {

class PosSaleHeldTest : public PosSaleStateFixture {
protected:
    // The five digits before the last one carry the value: 00532 is 532 grams here, and 85000 in
    // the ham label is 850.00.
    static inline const QString kTomatoLabel = QStringLiteral("2200001005327");  // 0.532 kg
    static inline const QString kHamLabel = QStringLiteral("2100101850004");     // 850.00

    // Tomatoes by weight, ham by price label and two milks, with SAVE500 and a customer.
    void fillCart() {
        scan(kTomatoLabel);
        scan(kHamLabel);
        scan(kMilkBarcode);
        scan(kMilkBarcode);
        // The voucher comes after the scans, so it is judged on the full cart.
        applyVoucher(QStringLiteral("SAVE500"));
        // The spaces around the name are deliberate: the tests expect it back as "Ada Obi".
        m_state->setCustomerName(QStringLiteral(" Ada Obi "));
        m_state->setCustomerPhone(QStringLiteral("08031234567"));
    }

    // Reads the table itself, so a test can tell a cart that is gone from the database from one
    // that is only missing from the state's list.
    std::vector<JsonMap> heldRows() { return rows("SELECT * FROM held_sales"); }

    int requestsTo(const std::string& prefix) {
        int count = 0;
        for (const std::string& line : requestLines()) {
            // The space in front ties the prefix to the start of the path, right after the HTTP
            // method. The comparison adds 1 for a match and 0 otherwise.
            count += line.find(" " + prefix) != std::string::npos;
        }
        return count;
    }
};

TEST_F(PosSaleHeldTest, HeldCartSurvivesARestartAndComesBackWhole) {
    PosSaleState& first = loadedState();
    fillCart();
    // This is a copy, because holdSale() empties the cart the lines come from and they are
    // compared again after the restart.
    const CartList lines = first.saleCart().lines();
    const double total = first._total();
    syncWait(first.holdSale());

    EXPECT_TRUE(first.saleCart().lines().empty());
    EXPECT_FALSE(first.saleCart().voucherApplied());
    EXPECT_TRUE(first.customerName().isEmpty());
    EXPECT_TRUE(first.customerPhone().isEmpty());
    ASSERT_EQ(first.heldSales().list().size(), 1U);
    // Units are counted, not lines: one tomato label, one ham label and two milks make 4.
    EXPECT_EQ(first.heldSales().list()[0].itemCount(), 4);
    EXPECT_DOUBLE_EQ(first.heldSales().list()[0].total, total);
    EXPECT_EQ(first.heldSales().list()[0].heldAt.toIsoText(), "2024-05-01T09:30:00.000");
    EXPECT_EQ(m_notices.back(), std::make_pair(QStringLiteral("Sale held"), false));

    // The old state is destroyed before the restart, so what comes back can only come from
    // storage. The reference first must not be used from here on.
    m_state.reset();
    restart();
    PosSaleState& state = loadedState();
    // The list may fill after loadedState() has returned, and its first entry is read below.
    ASSERT_TRUE(waitUntil([&] { return state.heldSales().list().size() == 1; }));
    // fillCart() already had the voucher validated once; clearing the requests lets the count of 1
    // below stand for the resume alone.
    m_sandbox.clearReceivedRequests();
    syncWait(state.resumeHeldSale(state.heldSales().list()[0].id));

    ASSERT_EQ(state.saleCart().lines().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CartItem& back = state.saleCart().lines()[i];
        EXPECT_EQ(back.product.id, lines[i].product.id) << i;
        EXPECT_EQ(back.product.name, lines[i].product.name) << i;
        EXPECT_EQ(back.product.barcode, lines[i].product.barcode) << i;
        EXPECT_DOUBLE_EQ(back.product.sellingPrice, lines[i].product.sellingPrice) << i;
        EXPECT_EQ(back.quantity, lines[i].quantity) << i;
        EXPECT_EQ(back.fromScaleLabel, lines[i].fromScaleLabel) << i;
    }
    EXPECT_EQ(state.saleCart().lines()[0].product.name, "Loose Tomatoes 0.532 kg");
    EXPECT_TRUE(state.saleCart().lines()[0].fromScaleLabel);
    // The voucher was judged again, not taken on trust.
    EXPECT_EQ(requestsTo("/api/vouchers/validate"), 1);
    EXPECT_TRUE(state.saleCart().voucherApplied());
    EXPECT_EQ(state.saleCart().voucherCode(), "SAVE500");
    EXPECT_DOUBLE_EQ(state._total(), total);
    EXPECT_EQ(state.customerName(), "Ada Obi");
    EXPECT_EQ(state.customerPhone(), "08031234567");
    EXPECT_TRUE(state.heldSales().list().empty());
    EXPECT_TRUE(heldRows().empty());

    // Scanned again after resuming, the milk still joins its line; the label lines stay apart.
    scan(kMilkBarcode);
    EXPECT_EQ(state.saleCart().lines().size(), lines.size());
    EXPECT_EQ(state.saleCart().lines()[2].quantity, 3);
}

TEST_F(PosSaleHeldTest, HoldingIsRefusedWhileAPaymentRunsAndForNothingToHold) {
    struct Case {
        const char* name;
        std::function<void(PosSaleState&)> arrange;
        QString notice;
        std::size_t cartLines;
    };
    // Each case expects a refusal that leaves the cart as it was. The paid cart still has its
    // line, because recording a sale does not empty the cart.
    const Case cases[] = {
        {"payment running",
         [this](PosSaleState& state) {
             scan(kMilkBarcode);
             holdNext("/api/sales/checkout");
             state.setPaymentMethod(QStringLiteral("card"));
             // The task is not awaited: the checkout answer is held back, so waiting here would
             // keep the test from ever trying to hold the cart.
             state._processPayment();
             ASSERT_TRUE(state.isProcessing());
             // The checkout waits at the back office while the hold is tried.
             ASSERT_TRUE(waitUntil([&] { return !bodiesSentTo("/api/sales/checkout").empty(); }));
         },
         "A sale cannot be held while its payment runs", 1},
        {"empty cart", [](PosSaleState&) {}, "The cart is empty: there is nothing to hold", 0},
        {"paid cart",
         [this](PosSaleState& state) {
             scan(kMilkBarcode);
             state.setPaymentMethod(QStringLiteral("card"));
             syncWait(state._processPayment());
             ASSERT_TRUE(state.isRecorded());
         },
         "This sale is already recorded. Start a new sale.", 1},
    };
    for (const Case& c : cases) {
        PosSaleState& state = loadedState();
        c.arrange(state);
        m_notices.clear();
        syncWait(state.holdSale());
        EXPECT_EQ(errorNotices(), QStringList{c.notice}) << c.name;
        EXPECT_EQ(state.saleCart().lines().size(), c.cartLines) << c.name;
        EXPECT_TRUE(state.heldSales().list().empty()) << c.name;
        EXPECT_TRUE(heldRows().empty()) << c.name;
        // Lets the withheld checkout finish before the next case loads a new state; in the other
        // cases no payment is running and the wait ends at once.
        m_sandbox.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return !state.isProcessing(); })) << c.name;
    }
}

TEST_F(PosSaleHeldTest, HeldCartIsNeverQueuedNorSent) {
    PosSaleState& state = loadedState();
    fillCart();
    m_sandbox.clearReceivedRequests();
    syncWait(state.holdSale());
    // Both ways of syncing are tried, from the menu before the restart and through _trySync()
    // after it, since either could pick up a held cart by mistake.
    syncWait(state.session().syncFromMenu());
    m_state.reset();
    restart();
    PosSaleState& after = loadedState();
    syncWait(after._trySync());

    EXPECT_EQ(heldRows().size(), 1U);
    EXPECT_TRUE(queuedSales().empty());
    EXPECT_EQ(syncWait(m_pos.getUnsyncedCount()), 0);
    EXPECT_EQ(after.session().unsyncedCount(), 0);
    for (const std::string& line : requestLines()) {
        // The prefix also covers /api/sales/checkout, so neither a direct checkout nor a later
        // upload would slip by.
        EXPECT_FALSE(line.starts_with("POST /api/sales")) << line;
    }
    // The answer is kept in a variable because the loop walks a part of it; a temporary would be
    // gone before the first pass.
    const JsonMap recorded = m_sandbox.control("GET", "/__control/sales");
    for (const JsonMap& sale : recorded.at("sales")) {
        EXPECT_NE(sale.at("customer_name"), "Ada Obi") << sale.dump();
    }
}

TEST_F(PosSaleHeldTest, ResumedVoucherIsJudgedAgainAndDroppedWhenNoLongerValid) {
    PosSaleState& state = loadedState();
    fillCart();
    syncWait(state.holdSale());
    ASSERT_EQ(state.heldSales().list().size(), 1U);
    // The refusal comes as status 200 with success false, so it has to be read from the body. The
    // cashier sees the till's own wording, not this message.
    answerNext("/api/vouchers/validate", 200,
               R"({"success":false,"message":"Voucher has expired"})");
    m_notices.clear();
    syncWait(state.resumeHeldSale(state.heldSales().list()[0].id));

    EXPECT_EQ(state.saleCart().lines().size(), 3U);
    EXPECT_FALSE(state.saleCart().voucherApplied());
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 0.0);
    EXPECT_TRUE(state.voucherText().isEmpty());
    EXPECT_EQ(errorNotices(), QStringList{"Invalid or expired voucher code"});
    EXPECT_EQ(state.customerName(), "Ada Obi");
}

TEST_F(PosSaleHeldTest, ResumeLeavesABusyCartAndAnotherTillsCartsAlone) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    syncWait(state.holdSale());
    ASSERT_EQ(state.heldSales().list().size(), 1U);
    // The id is copied, as it is still needed after another state has replaced this one.
    const QString heldId = state.heldSales().list()[0].id;

    scan(kBigMilkBarcode);
    m_notices.clear();
    syncWait(state.resumeHeldSale(heldId));
    EXPECT_EQ(errorNotices(), QStringList{"Hold or clear the current sale first"});
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.barcode, kBigMilkBarcode);
    EXPECT_EQ(state.heldSales().list().size(), 1U);

    // Another till of the shop neither lists the cart nor can take it.
    m_preferences.setString(PreferenceKeys::tillId, "till_2");
    m_preferences.setString(PreferenceKeys::tillName, "Till 2");
    PosSaleState& otherTill = loadedState();
    m_notices.clear();
    syncWait(otherTill.resumeHeldSale(heldId));
    EXPECT_TRUE(otherTill.saleCart().lines().empty());
    EXPECT_TRUE(otherTill.heldSales().list().empty());
    EXPECT_EQ(errorNotices(), QStringList{"That sale is no longer held on this till"});
    EXPECT_TRUE(syncWait(m_pos.heldSales(kBusiness, "till_2")).empty());
    EXPECT_EQ(syncWait(m_pos.heldSales(kBusiness, "till_1")).size(), 1U);
}

// Resumed, an ordinary line is sold at the catalogue's price of now, found as a scan finds it:
// at the back office, or in the cache while it cannot be reached. A label keeps its own price.
TEST_F(PosSaleHeldTest, ResumedLinesAreSoldAtTodaysPriceAndShowTheOneTheyWereHeldAt) {
    PosSaleState& state = loadedState();
    fillCart();
    syncWait(state.holdSale());
    ASSERT_EQ(state.heldSales().list().size(), 1U);
    // A real answer is fetched and only its price changed, from 3850 to 4100, so the other fields
    // stay as the back office sends them.
    JsonMap answer = syncWait(m_api.get(QStringLiteral("/inventory/barcode/") + kMilkBarcode,
                                        {{QStringLiteral("business_id"), kBusiness}}));
    answer["product"]["selling_price"] = 4100.0;
    const std::string raised = answer.dump();
    answerNext("/api/inventory", 200, raised.c_str());
    m_notices.clear();
    syncWait(state.resumeHeldSale(state.heldSales().list()[0].id));

    const CartList& lines = state.saleCart().lines();
    ASSERT_EQ(lines.size(), 3U);
    // 0.532 kg at 1200 per kg gives 638.40, and the label line keeps it with no held price to
    // show.
    EXPECT_DOUBLE_EQ(lines[0].product.sellingPrice, 638.40);
    EXPECT_FALSE(lines[0].heldPrice.has_value());
    EXPECT_DOUBLE_EQ(lines[1].product.sellingPrice, 850.0);
    EXPECT_FALSE(lines[1].heldPrice.has_value());
    EXPECT_DOUBLE_EQ(lines[2].product.sellingPrice, 4100.0);
    EXPECT_EQ(lines[2].heldPrice, 3850.0);
    EXPECT_EQ(lines[2].quantity, 2);
    EXPECT_DOUBLE_EQ(state._subtotal(), 638.40 + 850.0 + 8200.0);
    // The notice counts lines, not units: two milks changed price, but they are one line. The
    // subtotal is 638.40 + 850 + 2 × 4100 = 9688.40.
    EXPECT_EQ(errorNotices(), QStringList{"Prices changed since the sale was held: 1"});

    // Offline the cache's price counts; held again at 4100, the line comes back at 3999.
    syncWait(state.holdSale());
    ASSERT_EQ(state.heldSales().list().size(), 1U);
    rows("UPDATE products_cache SET selling_price = 3999 WHERE barcode = '" +
         kMilkBarcode.toStdString() + "'");
    m_sandbox.stop();
    syncWait(state.resumeHeldSale(state.heldSales().list()[0].id));
    ASSERT_EQ(state.saleCart().lines().size(), 3U);
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[2].product.sellingPrice, 3999.0);
    // The price shown is that of the latest hold, 4100, and not the 3850 of the first one.
    EXPECT_EQ(state.saleCart().lines()[2].heldPrice, 4100.0);
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].product.sellingPrice, 638.40);
}

// The held cart is read while a catalogue refresh holds the database's write turn, and the
// cashier scans meanwhile: the scanned item stays alone in the cart and the held one stays held.
TEST_F(PosSaleHeldTest, AScanDuringAResumeKeepsTheTwoCustomersCartsApart) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    syncWait(state.holdSale());
    ASSERT_EQ(state.heldSales().list().size(), 1U);
    const QString heldId = state.heldSales().list()[0].id;

    // The turn lives on the heap so that reset() can end it in the middle of the test, once both
    // the resume and the scan have started.
    std::unique_ptr<DatabaseConnection::HeldTurn> refresh(
        new DatabaseConnection::HeldTurn(db().connection().holdTurn()));
    // The resume has to start before the scan to meet an empty cart. Both tasks are kept and
    // awaited only after the turn is released; awaiting the resume earlier would block on the turn
    // held here.
    QCoro::Task<> resuming = state.resumeHeldSale(heldId);
    state.setBarcodeText(kBigMilkBarcode);
    QCoro::Task<> scanning = state._onScan();
    m_notices.clear();
    refresh.reset();
    syncWait(std::move(resuming));
    syncWait(std::move(scanning));

    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.barcode, kBigMilkBarcode);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 1);
    EXPECT_EQ(errorNotices(), QStringList{"An item was scanned while the held sale was being "
                                          "resumed: the held sale stays held"});
    // The list may be filled again only after both tasks have ended, so it is polled before its
    // entry is read.
    ASSERT_TRUE(waitUntil([&] { return state.heldSales().list().size() == 1U; }));
    EXPECT_EQ(state.heldSales().list()[0].id, heldId);
    EXPECT_EQ(heldRows().size(), 1U);

    // Once this sale is out of the way, the held one comes back whole.
    state._clearCart();
    syncWait(state.resumeHeldSale(heldId));
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.barcode, kMilkBarcode);
}

}  // namespace

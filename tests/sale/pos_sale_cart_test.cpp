/*
 * Drives the cart of the sale screen through scans, quantity buttons, vouchers and the name
 * search, with a sandbox server answering the requests. After each step the tests compare the cart
 * with the notices, the signals and the view that the customer display reads. Every change to a
 * cart with a voucher sends a new check to the server, so answers can come late or out of order.
 * Tests that depend on this hold an answer back, change the cart and then release it. Where the
 * result comes from the server, they wait for a state instead of a fixed time.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"

namespace {

class PosSaleCartTest : public PosSaleStateFixture {
protected:
    static inline const QString kSmallMilkBarcode = QStringLiteral("6150000010036");  // 650

    // Lists the checks since the requests were last cleared, so its size counts them and back() is
    // the latest.
    std::vector<JsonMap> voucherChecks() { return bodiesSentTo("/api/vouchers/validate"); }

    // The catalogue refresh uses the same path, so only requests with a search term in the query
    // are counted.
    int searchesSent() {
        int count = 0;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            count +=
                request.at("path") == "/api/products" &&
                request.at("query_string").get<std::string>().find("search=") != std::string::npos;
        }
        return count;
    }
};

TEST_F(PosSaleCartTest, ScanningTheSameProductTwiceGivesOneLineSharedWithTheCustomerDisplay) {
    PosSaleState& state = loadedState();
    QSignalSpy inserted(&state, &PosSaleState::lineInserted);
    QSignalSpy changed(&state, &PosSaleState::lineChanged);
    QSignalSpy focus(&state, &PosSaleState::barcodeFocusRequested);

    // The blank and the line break around the code must be stripped, or this scan and the next
    // would not find the same product.
    scan(QStringLiteral(" ") + kMilkBarcode + QStringLiteral("\n"));
    scan(kMilkBarcode);

    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.id, "prod_0001");
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 2);
    EXPECT_DOUBLE_EQ(state.saleCart().lines()[0].lineTotal(), 7700.0);
    // Only the first scan inserts a line; the second raises its quantity and reports a change. The
    // focus goes back to the barcode box after both.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(focus.count(), 2);
    EXPECT_TRUE(state.barcodeText().isEmpty());
    EXPECT_FALSE(state.lookup().isLookingUp());

    const CustomerView& shown = m_cartStore.view();
    // Compares addresses, not contents: the display looks at the very lines of the cart, so there
    // is no second copy to keep in step.
    EXPECT_EQ(shown.lines.get(), &state.saleCart().lines());
    EXPECT_DOUBLE_EQ(shown.subtotal, 7700.0);
    // 7.5 percent is added on top of the subtotal: 7700 x 1.075 = 8277.50.
    EXPECT_DOUBLE_EQ(shown.total, 7700.0 * 1.075);
}

TEST_F(PosSaleCartTest, PlusHasNoBoundAndMinusAtOneRemovesTheLine) {
    PosSaleState& state = loadedState();
    Product scarce = product("p1", 100);
    // The stock of 1 sets no limit: one added and four more make 5.
    scarce.stockQuantity = 1;
    state._addToCart(scarce);
    state._addToCart(product("p2", 50));
    for (int i = 0; i < 4; ++i) {
        state._incrementQty(0);
    }
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 5);

    QSignalSpy removed(&state, &PosSaleState::lineRemoved);
    // At a quantity of 1 there is nothing left to lower, so the whole line goes and its index is
    // reported. The call is not awaited, so the line must be gone by the time it returns.
    state._decrementQty(1);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 1);
    state._decrementQty(0);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 4);
    state._removeItem(0);
    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_DOUBLE_EQ(m_cartStore.view().subtotal, 0.0);
}

TEST_F(PosSaleCartTest, BarcodeLookupsThatAddNothingSayWhy) {
    struct Case {
        const char* name;
        bool loaded;
        QString typed;
        QString notice;
    };
    const Case cases[] = {
        {"blank input", true, "   ", ""},
        {"unknown code", true, "0000000000000", "No product found for barcode: 0000000000000"},
        {"no business", false, kMilkBarcode,
         "Error looking up barcode: Exception: No business loaded"},
    };
    // Each case builds its state anew, so a cart left by one case cannot reach the next.
    for (const Case& c : cases) {
        if (c.loaded) {
            loadedState(false);
        } else {
            makeState();
        }
        scan(c.typed);
        EXPECT_TRUE(m_state->saleCart().lines().empty()) << c.name;
        // A case with an empty notice expects no error message at all.
        EXPECT_EQ(errorNotices(), c.notice.isEmpty() ? QStringList() : QStringList{c.notice})
            << c.name;
        // The flag has to fall on every way out, including the one that ends in an exception.
        EXPECT_FALSE(m_state->lookup().isLookingUp()) << c.name;
    }
}

TEST_F(PosSaleCartTest, AppliedVoucherIsShownPushedAndRemoved) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    // The blanks around the code are typed on purpose; the server must receive it trimmed.
    applyVoucher(QStringLiteral(" SAVE500 "));

    EXPECT_TRUE(state.saleCart().voucherApplied());
    EXPECT_EQ(state.saleCart().voucherCode(), "SAVE500");
    EXPECT_EQ(state.saleCart().voucherId(), "vch_save500");
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 500.0);
    EXPECT_FALSE(state.saleCart().isApplyingVoucher());
    ASSERT_FALSE(m_notices.empty());
    EXPECT_EQ(m_notices.back().first,
              QStringLiteral("Voucher SAVE500 applied \u2014 You saved \u20A6500.00"));
    EXPECT_EQ(voucherChecks().back()["code"], "SAVE500");
    EXPECT_EQ(m_cartStore.view().voucherCode, "SAVE500");
    EXPECT_DOUBLE_EQ(m_cartStore.view().discount, 500.0);
    // The discount comes off before the 7.5 percent is added: 3850 - 500 = 3350, and 3350 x 1.075
    // = 3601.25.
    EXPECT_DOUBLE_EQ(m_cartStore.view().total, (3850.0 - 500.0) * 1.075);

    state._removeVoucher();
    EXPECT_FALSE(state.saleCart().voucherApplied());
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 0.0);
    EXPECT_TRUE(state.voucherText().isEmpty());
    EXPECT_EQ(m_notices.back().first, "Voucher removed");
    EXPECT_EQ(m_cartStore.view().voucherCode, std::nullopt);
}

TEST_F(PosSaleCartTest, ApplyDoesNothingWithoutCodeOrCartAndRefusalsShowOneMessage) {
    PosSaleState& state = loadedState();
    // The cart is still empty here, so no check may be sent. The blank code two lines on is the
    // other case that ends silently.
    applyVoucher(QStringLiteral("SAVE500"));
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("   "));
    EXPECT_TRUE(voucherChecks().empty());
    EXPECT_TRUE(m_notices.empty());

    applyVoucher(QStringLiteral("XMAS20"));
    EXPECT_FALSE(state.saleCart().voucherApplied());
    EXPECT_EQ(errorNotices(), QStringList{"Invalid or expired voucher code"});
}

TEST_F(PosSaleCartTest, CartChangesRevalidateAndDropAVoucherTheCartNoLongerMeets) {
    PosSaleState& state = loadedState();
    // The big tin costs 7900 and the extra product 100, so the voucher is first judged at 8000.
    // Once the tin is removed only 100 is left.
    scan(kBigMilkBarcode);
    state._addToCart(product("p_extra", 100));
    applyVoucher(QStringLiteral("BIG5000"));
    ASSERT_TRUE(state.saleCart().voucherApplied());

    state._removeItem(0);
    // The line goes at once, but the voucher only falls when the server has answered.
    ASSERT_TRUE(waitUntil([&] { return !state.saleCart().voucherApplied(); }));
    EXPECT_EQ(errorNotices(),
              QStringList{"Voucher removed \u2014 cart no longer meets requirements"});
    EXPECT_DOUBLE_EQ(m_cartStore.view().discount, 0.0);

    // Removing the last line asks again at a subtotal of 0.
    state._clearCart();
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("SAVE500"));
    // Forgets the check made when the voucher was applied, so the one counted below can only come
    // from removing the line.
    m_sandbox.clearReceivedRequests();
    state._removeItem(0);
    ASSERT_TRUE(waitUntil([&] { return voucherChecks().size() == 1; }));
    EXPECT_DOUBLE_EQ(voucherChecks().back()["subtotal"].get<double>(), 0.0);
}

// A re-validation answer that arrives after a newer one was worked out for another subtotal.
TEST_F(PosSaleCartTest, AnOlderVoucherAnswerArrivingLateIsDropped) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("TENOFF"));
    // The voucher takes a tenth: 385 of 3850. The later figures follow from this, 450 of 4500 and
    // 515 of 5150.
    ASSERT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 385.0);

    holdNext("/api/vouchers/validate");
    scan(kSmallMilkBarcode);  // 4500: its answer is held back
    // The second check must have reached the server before the next scan. Otherwise the check for
    // 5150 could be the one held, and the answers would not arrive in the wrong order.
    ASSERT_TRUE(waitUntil([&] { return voucherChecks().size() == 2; }));
    scan(kSmallMilkBarcode);  // 5150: answered at once
    ASSERT_TRUE(waitUntil([&] { return state.saleCart().voucherDiscount() == 515.0; }));
    m_sandbox.releaseHeld();
    // The held answer (450) has been delivered once no check is on its way any more.
    ASSERT_TRUE(waitUntil([&] { return !state.saleCart().isCheckingVoucher(); }));
    // The late answer of 450 belongs to a subtotal the cart no longer has, so it must not replace
    // 515.
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 515.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().discount, 515.0);
}

TEST_F(PosSaleCartTest, AVoucherAppliedWhileTheCartChangesIsJudgedForTheNewCart) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    holdNext("/api/vouchers/validate");
    state.setVoucherText(QStringLiteral("TENOFF"));
    // Not awaited, since the answer is held and the call could not finish before releaseHeld.
    state._applyVoucher();
    EXPECT_TRUE(state.saleCart().isApplyingVoucher());
    scan(kSmallMilkBarcode);
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !state.saleCart().isApplyingVoucher(); }));
    EXPECT_TRUE(state.saleCart().voucherApplied());
    // The code was sent with 3850 in the cart, which would give 385. The tin scanned meanwhile
    // makes it 4500, and the discount has to fit that.
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 450.0);
}

TEST_F(PosSaleCartTest, NameSearchWaitsThenKeepsActiveProducts) {
    PosSaleState& state = loadedState(false);
    state.setSearchText(QStringLiteral("milk"));
    EXPECT_TRUE(state.lookup().searchDebounce().isActive());
    EXPECT_TRUE(state.lookup().searchDebounce().isSingleShot());
    EXPECT_EQ(state.lookup().searchDebounce().interval(), 300);
    // Typing only starts the timer; the request waits until it runs out.
    EXPECT_EQ(searchesSent(), 0);

    // Blanks cancel the pending search and clear the box.
    state.setSearchText(QStringLiteral("   "));
    EXPECT_FALSE(state.lookup().searchDebounce().isActive());
    EXPECT_FALSE(state.lookup().hasSearched());

    // The test fires the pause itself; the real one must not search a second time on a loaded
    // machine.
    state.setSearchText(QStringLiteral("Milk Powder"));
    state.lookup().searchDebounce().stop();
    // The timeout signal of a QTimer cannot be emitted from outside the class, so it is invoked by
    // name.
    QMetaObject::invokeMethod(&state.lookup().searchDebounce(), "timeout");
    ASSERT_TRUE(waitUntil([&] { return state.lookup().hasSearched(); }));
    EXPECT_EQ(searchesSent(), 1);
    // With no results the loop below would pass without checking anything.
    ASSERT_FALSE(state.lookup().searchResults().empty());
    for (const Product& found : state.lookup().searchResults()) {
        EXPECT_TRUE(found.isActive);
        EXPECT_TRUE(found.name.contains("Milk Powder"));
    }
    EXPECT_FALSE(state.lookup().isLookingUp());

    QSignalSpy focus(&state, &PosSaleState::barcodeFocusRequested);
    // Picking a result adds it to the cart and takes the search back to its beginning, so that the
    // next scan finds an empty box.
    state.pickSearchResult(0);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_TRUE(state.searchText().isEmpty());
    EXPECT_TRUE(state.lookup().searchResults().empty());
    EXPECT_FALSE(state.lookup().hasSearched());
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(PosSaleCartTest, ASearchThatFindsOnlyInactiveProductsSaysSo) {
    PosSaleState& state = loadedState(false);
    // The opening catalogue refresh must not take the prepared answer.
    ASSERT_TRUE(waitUntil([this] { return syncWait(db().getCachedProductCount(kBusiness)) > 0; }));
    answerNext("/api/products", 200,
               R"({"success":true,"products":[{"id":"x","name":"Old Milk","selling_price":10,)"
               R"("is_active":false}]})");
    // Calls the search directly, without the pause that follows typing.
    syncWait(state.lookup().runSearch(QStringLiteral("milk")));
    // The server did find a product, but it is inactive and filtered out. The search still counts
    // as done, which lets the screen show the message instead of an untouched box.
    EXPECT_TRUE(state.lookup().hasSearched());
    EXPECT_TRUE(state.lookup().searchResults().empty());
    EXPECT_EQ(state.lookup().searchMessage(), "No products found for \"milk\"");
}

}  // namespace

/*
 * Drives the sale state through payment: scans fill the cart, a method and an amount are set, and
 * _processPayment() sends the sale to the checkout endpoint or queues it when that cannot be
 * reached. The outcome is read back from the request bodies the sandbox received, the receipts and
 * prints the fixture collects, the queued sales and the cart store's view. A paid cart stays in
 * place until printReceipt() succeeds or _clearCart() is called, and several tests depend on that
 * order. The last two tests cover clearing a sale and the title and currency taken from the stored
 * session.
 */
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"

namespace {

class PosSalePaymentTest : public PosSaleStateFixture {
protected:
    // Read afresh at each call, so the result covers the requests received since they were last
    // cleared.
    std::vector<JsonMap> checkouts() { return bodiesSentTo("/api/sales/checkout"); }

    // Waits for the payment to finish, so receipts, notices and queued sales can be checked as
    // soon as it returns. Tests that act during a payment call _processPayment() themselves
    // without waiting.
    void pay(const QString& method, const QString& amount) {
        m_state->setPaymentMethod(method);
        m_state->setAmountPaidText(amount);
        syncWait(m_state->_processPayment());
    }
};

TEST_F(PosSalePaymentTest, ExactCashWithAVoucherIsRecordedOnlineAndShown) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("SAVE500"));
    state.setCustomerName(QStringLiteral("  Ada  "));
    state.setCustomerPhone(QStringLiteral("   "));
    // With no amount given, quickCash() types the exact total. The voucher comes off before VAT:
    // 7700 - 500 = 7200, and 7.5 % of that is the 540 expected as vatAmount.
    state.quickCash(std::nullopt);
    EXPECT_EQ(state.amountPaidText(), "7740.00");  // (7700 - 500) * 1.075
    syncWait(state._processPayment());

    ASSERT_EQ(checkouts().size(), 1U);
    const JsonMap sent = checkouts()[0];
    // Two scans of the same barcode merge into one line with quantity 2.
    EXPECT_EQ(sent["items"].size(), 1U);
    EXPECT_EQ(sent["items"][0]["quantity"], 2);
    EXPECT_DOUBLE_EQ(sent["amount_paid"].get<double>(), 7740.0);
    EXPECT_DOUBLE_EQ(sent["discount"].get<double>(), 500.0);
    EXPECT_EQ(sent["voucher_code"], "SAVE500");
    // The name goes out trimmed, and a phone of blanks counts as not given: its key may be missing
    // or null, but must not carry text.
    EXPECT_EQ(sent["customer_name"], "Ada");
    EXPECT_FALSE(sent.contains("customer_phone") && !sent["customer_phone"].is_null());

    ASSERT_EQ(m_receipts.size(), 1U);
    const Sale& sale = m_receipts[0];
    EXPECT_FALSE(sale.isOffline);
    EXPECT_TRUE(sale.receiptNumber.startsWith("RCP-")) << sale.receiptNumber.toStdString();
    EXPECT_DOUBLE_EQ(sale.total, 7740.0);
    EXPECT_DOUBLE_EQ(sale.vatAmount, 540.0);
    EXPECT_DOUBLE_EQ(sale.vatRate, 7.5);
    EXPECT_DOUBLE_EQ(sale.changeDue, 0.0);
    EXPECT_EQ(sale.voucherCode, "SAVE500");
    EXPECT_TRUE(m_cartStore.view().isThankYou());
    EXPECT_DOUBLE_EQ(m_cartStore.view().thankYouTotal, 7740.0);
    // The payment leaves the cart to the receipt dialog.
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_FALSE(state.isProcessing());
}

TEST_F(PosSalePaymentTest, CashBelowTheTotalIsRefusedAndOtherMethodsAreNotChecked) {
    struct Case {
        const char* name;
        QString method;
        QString amount;
        // A refusal must come before any request is sent. Text that is not a number gets the same
        // notice as an amount that is too small.
        bool accepted;
        // Without cash an empty or infinite amount does not stop the sale; it is sent as 0.
        double sentPaid;
        // For cash this is paid minus total, 5000 - 4138.75 = 861.25. Other methods give 0 even
        // when 5000 was typed.
        double sentChange;
    };
    // One milk powder at 3850 plus 7.5 % VAT: 4138.75.
    const Case cases[] = {
        {"cash below the total", "cash", "4138.74", false, 0, 0},
        {"cash not a number", "cash", "lots", false, 0, 0},
        {"cash exactly the total", "cash", "4138.75", true, 4138.75, 0},
        {"cash with change", "cash", "5000", true, 5000, 861.25},
        {"card with an empty amount", "card", "", true, 0, 0},
        {"card after 5000 typed under cash", "card", "5000", true, 5000, 0},
        {"transfer with an infinite amount", "transfer", "inf", true, 0, 0},
    };
    for (const Case& c : cases) {
        loadedState();
        scan(kMilkBarcode);
        // Cleared after the scan, so that the checks below see only what this round's payment
        // caused.
        m_sandbox.clearReceivedRequests();
        m_notices.clear();
        pay(c.method, c.amount);
        if (!c.accepted) {
            EXPECT_TRUE(checkouts().empty()) << c.name;
            EXPECT_EQ(errorNotices(), QStringList{"Amount paid is less than total"}) << c.name;
            EXPECT_FALSE(m_state->isProcessing()) << c.name;
            continue;
        }
        ASSERT_EQ(checkouts().size(), 1U) << c.name;
        EXPECT_DOUBLE_EQ(checkouts()[0]["amount_paid"].get<double>(), c.sentPaid) << c.name;
        EXPECT_DOUBLE_EQ(checkouts()[0]["change_due"].get<double>(), c.sentChange) << c.name;
    }
}

// The "Exact" chip writes the total to the cent; an unrounded total a fraction of a cent
// above it must not turn the cashier's exact payment away.
TEST_F(PosSalePaymentTest, TheExactChipAlwaysPasses) {
    PosSaleState& state = loadedState();
    // Added directly, without a barcode lookup, because the test needs a price whose total with
    // VAT does not end on a whole cent.
    state._addToCart(product("p_odd", 100.01));
    ASSERT_GT(state._total(), 107.51);  // 107.51075
    state.quickCash(std::nullopt);
    // The typed amount is 0.00075 below the unrounded total, so a plain less-than comparison would
    // refuse it.
    EXPECT_EQ(state.amountPaidText(), "107.51");
    syncWait(state._processPayment());
    EXPECT_TRUE(errorNotices().isEmpty());
    EXPECT_EQ(m_receipts.size(), 1U);
}

TEST_F(PosSalePaymentTest, AnUnreachableBackOfficeQueuesTheSaleWithAnOfflineReceipt) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("SAVE500"));
    // Stopped only now, so that the scan and the voucher come first and the payment is what meets
    // the unreachable server.
    m_sandbox.stop();
    pay(QStringLiteral("cash"), QStringLiteral("4000"));

    ASSERT_EQ(m_receipts.size(), 1U);
    const Sale& sale = m_receipts[0];
    EXPECT_TRUE(sale.isOffline);
    EXPECT_TRUE(QRegularExpression("^OFFLINE-\\d{8}-\\d{6}$").match(sale.receiptNumber).hasMatch())
        << sale.receiptNumber.toStdString();
    // (3850 - 500) * 1.075 = 3601.25, of which 251.25 is VAT. There is no answer to take figures
    // from, so they come from the sale itself.
    EXPECT_DOUBLE_EQ(sale.total, 3601.25);
    EXPECT_DOUBLE_EQ(sale.vatAmount, 251.25);
    EXPECT_DOUBLE_EQ(sale.vatRate, 7.5);
    EXPECT_DOUBLE_EQ(sale.changeDue, 4000 - 3601.25);
    EXPECT_EQ(state.session().unsyncedCount(), 1);

    const std::vector<JsonMap> queued = queuedSales();
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_DOUBLE_EQ(queued[0]["total"].get<double>(), 3601.25);
    EXPECT_EQ(queued[0]["shift_id"], "shift_open_1");
    EXPECT_EQ(queued[0]["voucher_code"], "SAVE500");
}

TEST_F(PosSalePaymentTest, AnOnlineAnswerWithoutReceiptOrVatKeysFallsBackToTheSale) {
    loadedState();
    scan(kMilkBarcode);
    // A success answer with nothing else in it: total, subtotal and change then have to come from
    // the sale.
    answerNext("/api/sales/checkout", 200, R"({"success":true})");
    pay(QStringLiteral("cash"), QStringLiteral("5000"));

    ASSERT_EQ(m_receipts.size(), 1U);
    const Sale& sale = m_receipts[0];
    EXPECT_FALSE(sale.isOffline);
    // No number is made up for a sale that was recorded online; the OFFLINE- form belongs to
    // queued sales.
    EXPECT_EQ(sale.receiptNumber, "");
    EXPECT_DOUBLE_EQ(sale.total, 4138.75);
    EXPECT_DOUBLE_EQ(sale.subtotal, 3850.0);
    EXPECT_DOUBLE_EQ(sale.changeDue, 861.25);
    // The VAT figures do not fall back like the total: they stay 0 although 4138.75 includes
    // 288.75 of VAT.
    EXPECT_DOUBLE_EQ(sale.vatAmount, 0.0);
    EXPECT_DOUBLE_EQ(sale.vatRate, 0.0);
}

TEST_F(PosSalePaymentTest, WithoutBusinessOrStaffNothingIsRecordedOrQueued) {
    // Removed before the state is loaded, so that the session has no staff when the payment
    // starts.
    m_preferences.remove(PreferenceKeys::staff);
    PosSaleState& state = loadedState();
    state._addToCart(product("p1", 100));
    // A card payment with no amount passes the cash check, which leaves the missing staff as the
    // reason it stops.
    pay(QStringLiteral("card"), QString());

    EXPECT_TRUE(checkouts().empty());
    // Unlike an unreachable server, this failure must not lead to the offline queue or a receipt.
    // The cart is kept.
    EXPECT_TRUE(queuedSales().empty());
    EXPECT_TRUE(m_receipts.empty());
    EXPECT_EQ(errorNotices(),
              QStringList{"Failed to process sale: Exception: No business or staff loaded"});
    EXPECT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_FALSE(state.isProcessing());
}

// The queued record, the dialog and the print come from the cart that passed the cash check,
// even when the cart changes while the online attempt is still failing.
TEST_F(PosSalePaymentTest, OneSnapshotPerPayment) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    // The failing answer is held back until releaseHeld(), which gives the test time to change the
    // cart in mid-payment.
    failNext("/api/sales/checkout", true);
    state.setAmountPaidText(QStringLiteral("5000"));
    state._processPayment();
    ASSERT_TRUE(state.isProcessing());
    // Once the request has arrived the payment is past its cash check, so the next scan is sure to
    // come after it.
    ASSERT_TRUE(waitUntil([&] { return !checkouts().empty(); }));
    scan(kBigMilkBarcode);
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !state.isProcessing(); }));

    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(m_receipts[0].isOffline);
    // The live cart has a second line by now, but the receipt keeps the single one that was paid
    // for.
    EXPECT_EQ(m_receipts[0].items.size(), 1U);
    EXPECT_DOUBLE_EQ(m_receipts[0].total, 4138.75);
    const std::vector<JsonMap> queued = queuedSales();
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_DOUBLE_EQ(queued[0]["total"].get<double>(), 4138.75);
    // items_json is a string that itself holds JSON, so it is parsed again before its items can be
    // counted.
    EXPECT_EQ(JsonMap::parse(queued[0]["items_json"].get<std::string>()).size(), 1U);

    syncWait(state.printReceipt(m_receipts[0]));
    ASSERT_EQ(m_prints.size(), 1U);
    EXPECT_EQ(m_prints[0].items.size(), 1U);
    EXPECT_DOUBLE_EQ(m_prints[0].total, 4138.75);
}

TEST_F(PosSalePaymentTest, OnePaymentAtATime) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    holdNext("/api/sales/checkout");
    state.setAmountPaidText(QStringLiteral("5000"));
    state._processPayment();
    // Pressed while the first request is still open: it must send nothing and give no notice. The
    // single notice expected at the end belongs to the third press.
    state._processPayment();
    ASSERT_TRUE(waitUntil([&] { return !bodiesSentTo("/api/sales/checkout").empty(); }));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !state.isProcessing(); }));
    // After the dialog the paid cart is recorded: a third press pays nothing.
    syncWait(state._processPayment());
    EXPECT_EQ(checkouts().size(), 1U);
    EXPECT_EQ(m_receipts.size(), 1U);
    EXPECT_EQ(errorNotices(), QStringList{"This sale is already recorded. Start a new sale."});
}

TEST_F(PosSalePaymentTest, PrintReceiptPrintsBeforeItClearsAndAFailedPrintKeepsTheCart) {
    for (const bool fails : {false, true}) {
        PosSaleState& state = loadedState();
        // Both rounds share one fixture, so what the first one collected is dropped before
        // anything is counted.
        m_prints.clear();
        m_receipts.clear();
        m_failPrint = fails;
        scan(kMilkBarcode);
        pay(QStringLiteral("transfer"), QString());
        ASSERT_EQ(m_receipts.size(), 1U) << fails;
        // Stays 99 if the cart is not cleared. Otherwise it holds the number of prints at the
        // moment of clearing, so 1 shows that the print came first and 0 would show the reverse.
        std::size_t printsWhenCleared = 99;
        QObject::connect(&state, &PosSaleState::cartCleared, &state,
                         [&] { printsWhenCleared = m_prints.size(); });
        syncWait(state.printReceipt(m_receipts[0]));

        // A failing print is recorded too, so this count is the same in both rounds; the cart is
        // what tells them apart.
        ASSERT_EQ(m_prints.size(), 1U) << fails;
        EXPECT_EQ(m_prints[0].receiptNumber, m_receipts[0].receiptNumber);
        EXPECT_EQ(m_prints[0].paymentMethod, "transfer");
        EXPECT_EQ(m_prints[0].cashierName, "Chidi Eze");
        EXPECT_EQ(m_prints[0].tillName, "Till 1");
        EXPECT_EQ(m_prints[0].business.id, "biz_freshmart");
        // A failed print raises no error notice here; it shows in the cart being kept.
        EXPECT_TRUE(errorNotices().isEmpty()) << fails;
        EXPECT_EQ(state.saleCart().lines().size(), fails ? 1U : 0U) << fails;
        EXPECT_EQ(printsWhenCleared, fails ? 99U : 1U) << fails;
    }
}

TEST_F(PosSalePaymentTest, ClearingKeepsTheMethodAndEmptiesTheSale) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("SAVE500"));
    state.setShowPayment(true);
    state.setPaymentMethod(QStringLiteral("card"));
    state.setAmountPaidText(QStringLiteral("100"));
    state.setCustomerName(QStringLiteral("Ada"));
    state.setBarcodeText(QStringLiteral("123"));
    // Created just before the clear, so that it counts only the focus requests the clear makes.
    QSignalSpy focus(&state, &PosSaleState::barcodeFocusRequested);
    state._clearCart();

    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_FALSE(state.showPayment());
    EXPECT_FALSE(state.saleCart().voucherApplied());
    EXPECT_TRUE(state.amountPaidText().isEmpty());
    EXPECT_TRUE(state.customerName().isEmpty());
    // The typed barcode and the payment method outlive the clear, while the amount, the customer
    // and the voucher do not.
    EXPECT_EQ(state.barcodeText(), "123");
    EXPECT_EQ(state.paymentMethod(), "card");
    EXPECT_EQ(focus.count(), 1);
    // The cart store has to follow, or its view would go on showing the old lines.
    EXPECT_TRUE(m_cartStore.view().lines->empty());
}

TEST_F(PosSalePaymentTest, TitleAndCurrencyFollowTheSession) {
    struct Case {
        const char* name;
        // Null removes the stored business altogether.
        const char* business;
        bool till;
        // Without a till name the dash goes as well, and without a business a default name takes
        // its place.
        QString title;
        // A known code gives its symbol, an unknown one such as XYZ is shown as it is, and no
        // business gives the naira sign.
        QString money;
    };
    const Case cases[] = {
        {"business and till",
         R"({"id":"biz_freshmart","business_name":"FreshMart Supermarket","currency":"NGN"})", true,
         "FreshMart Supermarket \u2014 Till 1", "\u20A6"},
        {"no till name", R"({"id":"biz_freshmart","business_name":"FreshMart","currency":"USD"})",
         false, "FreshMart", "$"},
        {"unknown currency code", R"({"id":"b","business_name":"Shop","currency":"XYZ"})", true,
         "Shop \u2014 Till 1", "XYZ"},
        {"no business", nullptr, true, "Ovanta Dorix \u2014 Till 1", "\u20A6"},
    };
    for (const Case& c : cases) {
        // Signing in again puts back what an earlier round removed: the second case drops the till
        // name and the third expects "Till 1".
        signIn();
        if (c.business) {
            m_preferences.setString(PreferenceKeys::business, c.business);
        } else {
            m_preferences.remove(PreferenceKeys::business);
        }
        if (!c.till) {
            m_preferences.remove(PreferenceKeys::tillName);
        }
        PosSaleState& state = loadedState(false);
        EXPECT_EQ(state.title(), c.title) << c.name;
        EXPECT_EQ(state._currencySymbol(), c.money) << c.name;
    }
}

}  // namespace

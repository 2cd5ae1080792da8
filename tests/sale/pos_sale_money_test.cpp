// Money at the counter is never paid out wrongly and a sale is never paid twice: the edges
// where a voucher answer, a print or a rounding could get between the cashier and the ledger.
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "support/file_size_limit.h"

namespace {

// Compares three records of a sale: the checkout body the back office received, the receipt handed
// to the dialog in m_receipts, and the row queued for later. A payment that is refused should
// leave no trace in them.
class PosSaleMoneyTest : public PosSaleStateFixture {
protected:
    static inline const QString kSmallMilkBarcode = QStringLiteral("6150000010036");  // 650

    // Counts requests as they arrive, answered or not. The list starts again after
    // clearReceivedRequests(), so check its size before indexing.
    std::vector<JsonMap> checkouts() { return bodiesSentTo("/api/sales/checkout"); }

    // Returns once the payment has ended, whether accepted or refused. Tests that must act in the
    // middle of a payment or a check start the coroutine themselves.
    void pay(const QString& method, const QString& amount) {
        m_state->setPaymentMethod(method);
        m_state->setAmountPaidText(amount);
        syncWait(m_state->_processPayment());
    }
};

TEST_F(PosSaleMoneyTest, NoPaymentWhileTheVoucherOfTheCartIsStillBeingJudged) {
    struct Case {
        const char* name;
        // Starts the check that is held: a re-check after a cart change, or "Apply".
        std::function<void(PosSaleState&)> start;
    };
    const Case cases[] = {
        {"re-check after a line is removed",
         [this](PosSaleState& state) {
             applyVoucher(QStringLiteral("SAVE500"));
             ASSERT_TRUE(state.saleCart().voucherApplied());
             holdNext("/api/vouchers/validate");
             state._removeItem(0);
         }},
        {"Apply still waiting",
         [this](PosSaleState& state) {
             holdNext("/api/vouchers/validate");
             state.setVoucherText(QStringLiteral("SAVE500"));
             state._applyVoucher();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosSaleState& state = loadedState();
        scan(kMilkBarcode);
        scan(kSmallMilkBarcode);
        c.start(state);
        ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() > 0; }));
        ASSERT_TRUE(state.saleCart().isCheckingVoucher());
        m_sandbox.clearReceivedRequests();

        pay(QStringLiteral("card"), QString());
        EXPECT_TRUE(checkouts().empty());
        EXPECT_TRUE(m_receipts.empty());
        EXPECT_EQ(errorNotices().back(), "Please wait: the voucher is still being checked");
        EXPECT_FALSE(state.isProcessing());

        // Once judged, the sale goes through with the discount judged for this cart.
        m_sandbox.releaseHeld();
        ASSERT_TRUE(waitUntil([&] { return !state.saleCart().isCheckingVoucher(); }));
        pay(QStringLiteral("card"), QString());
        ASSERT_EQ(checkouts().size(), 1U);
        EXPECT_DOUBLE_EQ(checkouts()[0]["discount"].get<double>(),
                         state.saleCart().voucherDiscount());
        EXPECT_DOUBLE_EQ(checkouts()[0]["subtotal"].get<double>(), state._subtotal());
        EXPECT_GE(checkouts()[0]["total"].get<double>(), 0.0);
        m_receipts.clear();
        m_notices.clear();
    }
}

TEST_F(PosSaleMoneyTest, ADiscountNeverExceedsTheSubtotalItWasJudgedOn) {
    PosSaleState& state = loadedState();
    scan(kSmallMilkBarcode);
    answerNext(
        "/api/vouchers/validate", 200,
        R"({"success":true,"voucher_id":"v9","voucher_code":"HUGE","discount_amount":2000})");
    applyVoucher(QStringLiteral("HUGE"));
    ASSERT_TRUE(state.saleCart().voucherApplied());
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 650.0);
    EXPECT_DOUBLE_EQ(state._total(), 0.0);

    pay(QStringLiteral("cash"), QStringLiteral("0"));
    ASSERT_EQ(checkouts().size(), 1U);
    EXPECT_DOUBLE_EQ(checkouts()[0]["discount"].get<double>(), 650.0);
    EXPECT_DOUBLE_EQ(checkouts()[0]["total"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(checkouts()[0]["change_due"].get<double>(), 0.0);
}

// The discount of the voucher's last answer outlives a line lowered below it until the re-check
// answers: what the cart and the customer see meanwhile is never below zero.
TEST_F(PosSaleMoneyTest, ADiscountShownWhileItIsJudgedAgainNeverExceedsTheSubtotal) {
    PosSaleState& state = loadedState();
    scan(kSmallMilkBarcode);
    scan(kSmallMilkBarcode);
    const char* judged =
        R"({"success":true,"voucher_id":"v9","voucher_code":"BIG","discount_amount":1000})";
    answerNext("/api/vouchers/validate", 200, judged);
    applyVoucher(QStringLiteral("BIG"));
    ASSERT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 1000.0);
    m_sandbox.injectFault({{"mode", "status"},
                           {"count", 1},
                           {"path_prefix", "/api/vouchers/validate"},
                           {"status", 200},
                           {"body", R"({"success":true,"voucher_id":"v9","voucher_code":"BIG",)"
                                    R"("discount_amount":650})"},
                           {"content_type", "application/json"},
                           {"hold", true}});
    m_sandbox.clearReceivedRequests();

    state._decrementQty(0);
    ASSERT_TRUE(waitUntil([&] { return !m_sandbox.receivedRequests().empty(); }));
    ASSERT_TRUE(state.saleCart().isCheckingVoucher());
    EXPECT_DOUBLE_EQ(state._subtotal(), 650.0);
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 650.0);
    EXPECT_DOUBLE_EQ(state._vatAmount(), 0.0);
    EXPECT_DOUBLE_EQ(state._total(), 0.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().discount, 650.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().total, 0.0);

    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !state.saleCart().isCheckingVoucher(); }));
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 650.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().total, 0.0);
}

// The back office recorded the sale but its answer was lost, and the full disk refused the
// queue write: the cashier is told the sale failed and presses "Complete Sale" again. That is
// the same sale, and the back office records it once.
TEST_F(PosSaleMoneyTest, PayingAgainAfterARefusedQueueWriteRecordsTheSaleOnce) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    state.setCustomerName(QStringLiteral("Ada Retries"));
    m_sandbox.injectFault(
        {{"mode", "withhold"}, {"count", 1}, {"path_prefix", "/api/sales/checkout"}});
    {
        // Every commit is appended to the write-ahead log: that is the file a full disk stops.
        const FileSizeLimit full(
            static_cast<std::uint64_t>(QFileInfo(databasePath() + QStringLiteral("-wal")).size()));
        pay(QStringLiteral("card"), QString());
    }
    ASSERT_TRUE(m_receipts.empty());
    ASSERT_FALSE(errorNotices().isEmpty());
    EXPECT_THAT(errorNotices().back().toStdString(),
                ::testing::StartsWith("Failed to process sale: Exception: The sale was not saved"));
    EXPECT_TRUE(queuedSales().empty());

    pay(QStringLiteral("card"), QString());
    ASSERT_EQ(m_receipts.size(), 1U);
    syncWait(m_pos.syncOfflineSales());
    EXPECT_EQ(syncWait(m_pos.getUnsyncedCount()), 0);

    std::vector<JsonMap> recorded;
    const JsonMap sales = m_sandbox.control("GET", "/__control/sales");
    for (const JsonMap& sale : sales.at("sales")) {
        if (sale.at("customer_name") == "Ada Retries") {
            recorded.push_back(sale);
        }
    }
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0].at("idempotency_key"), m_receipts[0].saleKey.toStdString());
    // A changed cart is another sale, with a key of its own.
    const QString paidKey = state.saleCart().saleKey();
    state._clearCart();
    scan(kMilkBarcode);
    EXPECT_NE(state.saleCart().saleKey(), paidKey);
}

TEST_F(PosSaleMoneyTest, ASaleWithATotalBelowZeroIsNeverCompleted) {
    PosSaleState& state = loadedState();
    // A negative price gives -250 * 1.075 = -268.75. Card is used because the amount paid is
    // checked for cash only, so that check cannot be what stops the sale.
    state._addToCart(product("p_refund", -250.0));
    ASSERT_LT(state._total(), 0.0);
    pay(QStringLiteral("card"), QString());
    EXPECT_TRUE(checkouts().empty());
    // The queue is looked at too, since a refused sale must not slip in by the offline route.
    EXPECT_TRUE(queuedSales().empty());
    EXPECT_EQ(errorNotices(), QStringList{"A sale with a total below zero cannot be completed"});
}

// "Exact" writes the total to the cent; the unrounded total lies a fraction of a cent above.
TEST_F(PosSaleMoneyTest, ChangeIsNeverNegative) {
    PosSaleState& state = loadedState();
    state._addToCart(product("p_odd", 100.01));
    ASSERT_GT(state._total(), 107.51);  // 107.51075
    state.quickCash(std::nullopt);
    EXPECT_DOUBLE_EQ(state.changeFor(state.amountPaid()), 0.0);
    // An amount really below the total still shows what is missing.
    EXPECT_LT(state.changeFor(100.0), 0.0);

    syncWait(state._processPayment());
    ASSERT_EQ(checkouts().size(), 1U);
    EXPECT_DOUBLE_EQ(checkouts()[0]["change_due"].get<double>(), 0.0);
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_DOUBLE_EQ(m_receipts[0].changeDue, 0.0);
    EXPECT_DOUBLE_EQ(m_cartStore.view().thankYouChange, 0.0);
}

TEST_F(PosSaleMoneyTest, ARecordedSaleIsNeverPaidAgainAndAFailedPrintSaysWhy) {
    PosSaleState& state = loadedState();
    QSignalSpy failed(&state, &PosSaleState::printFailed);
    scan(kMilkBarcode);
    pay(QStringLiteral("card"), QString());
    ASSERT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(state.isRecorded());

    m_failPrint = true;
    syncWait(state.printReceipt(m_receipts[0]));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][1].toString(), "Exception: Printer out of paper");
    EXPECT_EQ(failed[0][0].value<Sale>().receiptNumber, m_receipts[0].receiptNumber);
    EXPECT_EQ(state.saleCart().lines().size(), 1U);

    // The paid cart cannot be paid again, nor changed.
    pay(QStringLiteral("card"), QString());
    state._incrementQty(0);
    EXPECT_EQ(checkouts().size(), 1U);
    EXPECT_EQ(m_receipts.size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].quantity, 1);
    EXPECT_EQ(errorNotices().back(), "This sale is already recorded. Start a new sale.");

    // Printing again works, and clears the sale it printed.
    m_failPrint = false;
    syncWait(state.printReceipt(m_receipts[0]));
    EXPECT_EQ(m_prints.size(), 2U);
    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_FALSE(state.isRecorded());
}

TEST_F(PosSaleMoneyTest, APrintThatEndsAfterTheNextSaleBeganTouchesNothingOfIt) {
    struct Case {
        const char* name;
        // How the next sale begins while the receipt is still printing.
        std::function<void(PosSaleState&)> next;
    };
    const Case cases[] = {
        {"the next scan", [this](PosSaleState&) { scan(kSmallMilkBarcode); }},
        {"Clear, then a scan",
         [this](PosSaleState& state) {
             state._clearCart();
             scan(kSmallMilkBarcode);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosSaleState& state = loadedState();
        scan(kMilkBarcode);
        scan(kMilkBarcode);
        pay(QStringLiteral("card"), QString());
        ASSERT_EQ(m_receipts.size(), 1U);

        m_holdPrint = true;
        QCoro::Task<> printing = state.printReceipt(m_receipts[0]);
        c.next(state);
        ASSERT_EQ(state.saleCart().lines().size(), 1U);
        EXPECT_EQ(state.saleCart().lines()[0].quantity, 1);
        EXPECT_FALSE(state.isRecorded());

        m_printer.release();
        syncWait(std::move(printing));
        EXPECT_EQ(state.saleCart().lines().size(), 1U);
        EXPECT_EQ(state.saleCart().lines()[0].product.barcode, kSmallMilkBarcode);
        m_holdPrint = false;
        m_receipts.clear();
    }
}

// The customer of the sale before may still be waiting at the printer: a receipt that did not
// come out is told by its number, without reopening that sale over the one being built.
TEST_F(PosSaleMoneyTest, AReceiptThatFailsAfterTheNextSaleBeganIsToldByItsNumber) {
    PosSaleState& state = loadedState();
    QSignalSpy reopened(&state, &PosSaleState::printFailed);
    scan(kMilkBarcode);
    pay(QStringLiteral("card"), QString());
    ASSERT_EQ(m_receipts.size(), 1U);
    const QString number = m_receipts[0].receiptNumber;

    m_holdPrint = true;
    m_failPrint = true;
    QCoro::Task<> printing = state.printReceipt(m_receipts[0]);
    scan(kSmallMilkBarcode);
    m_notices.clear();
    m_printer.release();
    syncWait(std::move(printing));

    EXPECT_EQ(
        errorNotices(),
        QStringList{QStringLiteral("Receipt %1 not printed: Printer out of paper").arg(number)});
    EXPECT_EQ(reopened.count(), 0);
    ASSERT_EQ(state.saleCart().lines().size(), 1U);
    EXPECT_EQ(state.saleCart().lines()[0].product.barcode, kSmallMilkBarcode);
    EXPECT_FALSE(state.isRecorded());
}

TEST_F(PosSaleMoneyTest, AnOfflineSaleShowsAndPrintsTheNumberItIsQueuedUnder) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    // Stopped after the scan and before the payment, which then has to take the offline route.
    m_sandbox.stop();
    pay(QStringLiteral("card"), QString());
    ASSERT_EQ(m_receipts.size(), 1U);
    const std::vector<JsonMap> queued = queuedSales();
    ASSERT_EQ(queued.size(), 1U);
    // The number on paper is the customer's only link to the queued row, so dialog, print and
    // queue must agree on it.
    EXPECT_EQ(m_receipts[0].receiptNumber.toStdString(),
              queued[0]["receipt_number"].get<std::string>());
    EXPECT_TRUE(QRegularExpression("^OFFLINE-\\d{8}-\\d{6}$")
                    .match(m_receipts[0].receiptNumber)
                    .hasMatch());
    syncWait(state.printReceipt(m_receipts[0]));
    ASSERT_EQ(m_prints.size(), 1U);
    EXPECT_EQ(m_prints[0].receiptNumber, m_receipts[0].receiptNumber);
}

TEST_F(PosSaleMoneyTest, ALogoutWaitsWhileHeldAndRunsWhenLetGo) {
    PosSaleState& state = loadedState();
    state.holdLogout(true);
    // The call returns although the logout is still pending, and neither the route nor the stored
    // shift has changed.
    syncWait(state._logout());
    EXPECT_TRUE(m_routes.empty());
    EXPECT_TRUE(m_preferences.getString(PreferenceKeys::shiftId).has_value());
    state.holdLogout(false);
    // Checked without waiting: letting go runs the postponed logout at once, with no second call
    // to _logout().
    EXPECT_EQ(m_routes, std::vector<QString>{"/login"});
    EXPECT_FALSE(m_preferences.getString(PreferenceKeys::shiftId).has_value());
}

}  // namespace

/*
 * Follows corrections and voids through the whole sale state: the request to the approver, the
 * change to the cart, the new voucher check, the customer display and the row in the audit trail.
 * An invalid correction is refused before anybody is asked, and a cancelled one leaves neither a
 * change nor a row. The first group of tests runs under the default rules, where the cashier needs
 * a manager for discounts and price overrides but not for voids. The second group uses stricter
 * rules, under which voids and late offline payments need one too. Answers for the prompt are
 * typed before the call that asks for them.
 */
#include <QDate>
#include <QDateTime>
#include <QSignalSpy>
#include <QTime>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "services/approval_service.h"
#include "services/approver_records.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"

namespace {

using Kind = LineCorrection::Kind;

const QString kEmail = QStringLiteral("demo@freshmart.example");
const QString kAmaka = QStringLiteral("Amaka Obi");
const QString kManagerPassword = QStringLiteral("manager123");

// Chidi, a cashier, logged in online at "Till 1"; Amaka Obi, the manager, approves.
class PosSaleCorrectionTest : public PosSaleStateFixture {
protected:
    // The base fixture goes first, because the login uses the services it sets up.
    void SetUp() override {
        PosSaleStateFixture::SetUp();
        logIn(QStringLiteral("Chidi Eze"), QStringLiteral("cashier456"));
    }

    void logIn(const QString& name, const QString& password) {
        // A failed ASSERT in a helper only leaves the helper, not the test, so the test would run
        // on without this login.
        ASSERT_TRUE(syncWait(m_auth.staffLogin(kEmail, password, name)));
    }

    // Returns once the approval and the change are both over. An answer must therefore already be
    // in the prompt, or the correction ends as cancelled.
    void correct(int index, Kind kind, double value, std::optional<QString> reason = {}) {
        syncWait(m_state->correctLine(index, LineCorrection{kind, value, std::move(reason)}));
    }

    // The index is not checked, so tests assert the number of lines first where it could be too
    // small. The reference points into the cart and should be fetched again after a change.
    const CartItem& line(int index) const {
        return m_state->saleCart().lines()[static_cast<std::size_t>(index)];
    }

    // Serves one request; a test that needs a second approval has to type again.
    void approvedByAmaka() { m_prompt.type({{kAmaka, kManagerPassword}}); }
};

TEST_F(PosSaleCorrectionTest,
       ACashiersDiscountWithTheManagersApprovalIsInTheTotalsTheVoucherAndTheTrail) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    applyVoucher(QStringLiteral("TENOFF"));
    ASSERT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 770.0);
    QSignalSpy changed(&state, &PosSaleState::lineChanged);
    approvedByAmaka();
    // Drops the check made when the voucher was applied, so those read below come from the
    // correction.
    m_sandbox.clearReceivedRequests();

    correct(0, Kind::amountOff, 700.0, QStringLiteral("Damaged tin"));

    ASSERT_EQ(m_prompt.requests().size(), 1U);
    const ApprovalRequest& asked = m_prompt.requests()[0];
    EXPECT_EQ(asked.action, ApprovalAction::lineDiscount);
    EXPECT_EQ(asked.line, "Full Cream Milk Powder 400g");
    // The approver sees the total of the line before and after, not the discount: 2 x 3850 = 7700,
    // less 700.
    EXPECT_EQ(asked.change, QStringLiteral("₦7700.00 \u2192 ₦7000.00"));
    EXPECT_EQ(asked.reason, std::optional<QString>("Damaged tin"));
    EXPECT_DOUBLE_EQ(line(0).discount, 700.0);
    EXPECT_DOUBLE_EQ(line(0).lineTotal(), 7000.0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(state._subtotal(), 7000.0);

    // The voucher is judged again for the new subtotal.
    ASSERT_TRUE(waitUntil([&] { return !state.saleCart().isCheckingVoucher(); }));
    const std::vector<JsonMap> checks = bodiesSentTo("/api/vouchers/validate");
    ASSERT_FALSE(checks.empty());
    EXPECT_DOUBLE_EQ(checks.back().at("subtotal").get<double>(), 7000.0);
    // The voucher takes a tenth, so it falls from 770 to 700 along with the subtotal.
    EXPECT_DOUBLE_EQ(state.saleCart().voucherDiscount(), 700.0);
    const CustomerView& shown = m_cartStore.view();
    EXPECT_DOUBLE_EQ(shown.subtotal, 7000.0);
    // Both discounts come off before the 7.5 percent is added: 7000 - 700 = 6300, and 6300 x 1.075
    // = 6772.50.
    EXPECT_DOUBLE_EQ(shown.total, 6300.0 * 1.075);
    EXPECT_DOUBLE_EQ((*shown.lines)[0].lineTotal(), 7000.0);

    ASSERT_EQ(m_audit.rows().size(), 1U);
    const AuditEntry& row = m_audit.rows()[0];
    EXPECT_EQ(row.action, ApprovalAction::lineDiscount);
    EXPECT_EQ(row.cashierId, "staff_chidi");
    EXPECT_EQ(row.cashierName, "Chidi Eze");
    ASSERT_TRUE(row.approver.has_value());
    EXPECT_EQ(row.approver->id, "staff_amaka");
    EXPECT_EQ(row.productId, std::optional<QString>("prod_0001"));
    // For a discount these are line totals, the same two figures the approver was shown.
    EXPECT_EQ(row.before, std::optional(7700.0));
    EXPECT_EQ(row.after, std::optional(7000.0));
    EXPECT_EQ(row.reason, std::optional<QString>("Damaged tin"));
    EXPECT_EQ(row.shiftId, std::optional<QString>("shift_open_1"));
    EXPECT_EQ(row.tillId, std::optional<QString>("till_1"));
}

TEST_F(PosSaleCorrectionTest, AnOverriddenLineKeepsItsPriceAndTheNextScanIsALineOfItsOwn) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    approvedByAmaka();
    correct(0, Kind::unitPrice, 3500.0);
    // The same barcode would normally raise the quantity. Here it must not, or the new tin would
    // get the overridden price that was approved for the first one alone.
    scan(kMilkBarcode);

    ASSERT_EQ(state.saleCart().lines().size(), 2U);
    EXPECT_DOUBLE_EQ(line(0).product.sellingPrice, 3500.0);
    EXPECT_EQ(line(0).listPrice, std::optional(3850.0));
    EXPECT_DOUBLE_EQ(line(1).product.sellingPrice, 3850.0);
    EXPECT_FALSE(line(1).listPrice.has_value());
    ASSERT_EQ(m_audit.rows().size(), 1U);
    EXPECT_EQ(m_audit.rows()[0].action, ApprovalAction::priceOverride);
    // For an override the row holds unit prices, unlike the line totals of a discount.
    EXPECT_EQ(m_audit.rows()[0].before, std::optional(3850.0));
    EXPECT_EQ(m_audit.rows()[0].after, std::optional(3500.0));
}

TEST_F(PosSaleCorrectionTest, ARefusedOrCancelledCorrectionChangesNothing) {
    loadedState();
    scan(kMilkBarcode);
    struct Case {
        Kind kind;
        double value;
        const char* notice;
    };
    // There is one tin in the cart, so the limit for an amount is 3850 and one cent more is
    // already refused.
    const Case refused[] = {
        {Kind::amountOff, 3850.01, "A discount cannot take the line below zero"},
        {Kind::percentOff, 120.0, "A discount cannot take the line below zero"},
        {Kind::unitPrice, 0.0, "A price override must be above zero"},
    };
    for (const Case& test : refused) {
        SCOPED_TRACE(test.notice);
        m_notices.clear();
        correct(0, test.kind, test.value);
        EXPECT_EQ(errorNotices(), QStringList{test.notice});
    }
    // Nobody was asked for an invalid correction; the one asked for is given up.
    EXPECT_TRUE(m_prompt.requests().empty());
    m_notices.clear();
    // A valid correction, but no answer was typed, so the prompt cancels it. That is no error, and
    // no notice is shown.
    correct(0, Kind::amountOff, 100.0);
    EXPECT_EQ(m_prompt.requests().size(), 1U);
    EXPECT_TRUE(m_notices.empty());
    EXPECT_DOUBLE_EQ(line(0).lineTotal(), 3850.0);
    EXPECT_FALSE(line(0).isCorrected());
    EXPECT_TRUE(m_audit.rows().empty());
}

TEST_F(PosSaleCorrectionTest, AManagerCorrectsWithoutAnApprover) {
    // Takes over from the cashier whom SetUp logged in, before the sale state is loaded.
    logIn(kAmaka, kManagerPassword);
    loadedState();
    scan(kMilkBarcode);
    correct(0, Kind::percentOff, 10.0);

    EXPECT_TRUE(m_prompt.requests().empty());
    EXPECT_DOUBLE_EQ(line(0).discount, 385.0);
    ASSERT_EQ(m_audit.rows().size(), 1U);
    EXPECT_EQ(m_audit.rows()[0].cashierName, kAmaka);
    // The row is written all the same; the approver stays empty because the manager acted on her
    // own authority.
    EXPECT_FALSE(m_audit.rows()[0].approver.has_value());
    // A percentage follows the quantity; raising it is no correction.
    m_state->_incrementQty(0);
    // Two tins make 7700, and 10 percent of that is 770. The audit trail still has only the row
    // for the correction itself.
    EXPECT_DOUBLE_EQ(line(0).discount, 770.0);
    EXPECT_EQ(m_audit.rows().size(), 1U);
}

TEST_F(PosSaleCorrectionTest, VoidsAreWrittenDownWithNoneNeededUnderTheShippedRules) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    scan(kBigMilkBarcode);
    syncWait(state._decrementQty(0));
    syncWait(state._removeItem(1));
    // Puts the big tin back, so that clearing the sale has two lines to count: 3850 + 7900 =
    // 11750.
    scan(kBigMilkBarcode);
    syncWait(state.clearSale());

    EXPECT_TRUE(state.saleCart().lines().empty());
    EXPECT_TRUE(m_prompt.requests().empty());
    ASSERT_EQ(m_audit.rows().size(), 3U);
    const AuditEntry& lowered = m_audit.rows()[0];
    EXPECT_EQ(lowered.action, ApprovalAction::lowerQuantity);
    // What before and after mean depends on the action: quantities here, the value of the whole
    // cart for the cleared sale below.
    EXPECT_EQ(lowered.before, std::optional(2.0));
    EXPECT_EQ(lowered.after, std::optional(1.0));
    EXPECT_EQ(m_audit.rows()[1].action, ApprovalAction::removeLine);
    EXPECT_EQ(m_audit.rows()[1].productName, std::optional<QString>("Full Cream Milk Powder 900g"));
    const AuditEntry& cleared = m_audit.rows()[2];
    EXPECT_EQ(cleared.action, ApprovalAction::clearCart);
    EXPECT_EQ(cleared.before, std::optional(3850.0 + 7900.0));
    EXPECT_EQ(cleared.after, std::optional(0.0));
    for (const AuditEntry& row : m_audit.rows()) {
        EXPECT_FALSE(row.approver.has_value());
    }

    // The next sale after a payment is no correction.
    scan(kMilkBarcode);
    state.setPaymentMethod(QStringLiteral("card"));
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    // Unlike clearSale, this empties the cart without writing a row, so the count stays at three.
    state._clearCart();
    EXPECT_EQ(m_audit.rows().size(), 3U);
}

TEST_F(PosSaleCorrectionTest, AHeldCartComesBackWithItsCorrections) {
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    scan(kMilkBarcode);
    scan(kBigMilkBarcode);
    m_prompt.type({{kAmaka, kManagerPassword}});
    correct(0, Kind::percentOff, 10.0);
    m_prompt.type({{kAmaka, kManagerPassword}});
    correct(1, Kind::unitPrice, 7000.0);
    // Taken before the sale is held, since holding it empties the cart.
    const double total = state._total();
    syncWait(state.holdSale());
    ASSERT_TRUE(state.saleCart().lines().empty());

    syncWait(state.resumeHeldSale(state.heldSales().list().at(0).id));
    ASSERT_EQ(state.saleCart().lines().size(), 2U);
    // The percentage itself comes back, not just the 770 it amounts to, so the discount can still
    // follow a later change of quantity.
    EXPECT_EQ(line(0).discountPercent, std::optional(10.0));
    EXPECT_DOUBLE_EQ(line(0).discount, 770.0);
    // The old price has to survive as well, or the line would look as if 7000 were its normal
    // price.
    EXPECT_EQ(line(1).listPrice, std::optional(7900.0));
    EXPECT_DOUBLE_EQ(line(1).product.sellingPrice, 7000.0);
    EXPECT_DOUBLE_EQ(state._total(), total);
    // Nothing was corrected again: the approvals were given once.
    EXPECT_EQ(m_audit.rows().size(), 2U);
    EXPECT_EQ(m_prompt.requests().size(), 2U);
}

TEST_F(PosSaleCorrectionTest, ARowThatCannotBeWrittenIsToldToTheCashier) {
    loadedState();
    scan(kMilkBarcode);
    // From here on writing to the audit trail fails. The line is removed nonetheless, and the
    // cashier is told that the row is missing.
    m_audit.failWrites(true);
    syncWait(m_state->_removeItem(0));
    EXPECT_TRUE(m_state->saleCart().lines().empty());
    EXPECT_EQ(errorNotices(),
              QStringList{"Done, but not written to the audit trail: database or disk is full"});
}

// A shop whose cashiers need a manager to void a line, lower its quantity, clear the cart and
// take payments past the red threshold of unsent sales.
class PosSaleStrictShopTest : public PosSaleCorrectionTest {
protected:
    // Starts from the default rules and narrows four actions to the manager role. Each rule is a
    // copy, so it takes effect only once setRule puts it back; the other actions keep their
    // defaults.
    static ApprovalRules strictRules() {
        ApprovalRules rules = ApprovalRules::defaults();
        for (ApprovalAction action :
             {ApprovalAction::removeLine, ApprovalAction::lowerQuantity, ApprovalAction::clearCart,
              ApprovalAction::sellOfflinePastRed}) {
            ApprovalRule managers = rules.rule(action);
            managers.anyone = false;
            managers.allowedRoles = {QStringLiteral("manager")};
            rules.setRule(action, managers);
        }
        return rules;
    }

    // Runs after every test of the class, so a mock clock put in by one cannot reach the next,
    // even if that test stopped early.
    void TearDown() override {
        MockClock::uninstall();
        PosSaleCorrectionTest::TearDown();
    }

    // Members are built in the order they are declared. The approval service takes the rules, the
    // client and the records, so it has to stay last.
    ApprovalRules m_rules = strictRules();
    StaffClient m_staffClient{m_api};
    ApproverRecords m_records{m_preferences, m_rules};
    ApprovalService m_strict{m_rules,      m_auth,    m_staffClient,
                             m_backOffice, m_records, m_config.loginBudget};
};

TEST_F(PosSaleStrictShopTest, EachVoidWaitsForTheManager) {
    struct Case {
        ApprovalAction action;
        std::function<QCoro::Task<>(PosSaleState&)> act;
        std::size_t linesLeft;
        std::int64_t firstQuantityLeft;
    };
    // Each void is kept as a function because it runs twice, once cancelled and once approved.
    // Removing the first line leaves the single big tin, hence one line with a quantity of 1.
    const std::vector<Case> cases{
        {ApprovalAction::lowerQuantity, [](PosSaleState& s) { return s._decrementQty(0); }, 2, 1},
        {ApprovalAction::removeLine, [](PosSaleState& s) { return s._removeItem(0); }, 1, 1},
        {ApprovalAction::clearCart, [](PosSaleState& s) { return s.clearSale(); }, 0, 0},
    };
    // Hands in the strict service, so this sale state asks by the rules above.
    PosSaleState& state = loadedState(true, &m_strict);
    for (const Case& test : cases) {
        SCOPED_TRACE(ApprovalRules::key(test.action).toStdString());
        // Empties what the last case left without asking anybody or writing a row, so the counts
        // taken below stay true.
        state._clearCart();
        scan(kMilkBarcode);
        scan(kMilkBarcode);
        scan(kBigMilkBarcode);
        const std::size_t written = m_audit.rows().size();
        const std::size_t asked = m_prompt.requests().size();
        // Cancelled: the cart stays as it was and nothing is written down.
        syncWait(test.act(state));
        // Exactly one more request than before. The answer typed in the previous case was used up
        // there, so this one finds none and is cancelled.
        ASSERT_EQ(m_prompt.requests().size(), asked + 1);
        EXPECT_EQ(m_prompt.requests().back().action, test.action);
        EXPECT_EQ(state.saleCart().lines().size(), 2U);
        EXPECT_EQ(line(0).quantity, 2);
        EXPECT_EQ(m_audit.rows().size(), written);

        approvedByAmaka();
        syncWait(test.act(state));
        ASSERT_EQ(state.saleCart().lines().size(), test.linesLeft);
        // After the cart is cleared there is no first line to look at.
        if (test.linesLeft > 0) {
            EXPECT_EQ(line(0).quantity, test.firstQuantityLeft);
        }
        ASSERT_EQ(m_audit.rows().size(), written + 1);
        EXPECT_EQ(m_audit.rows().back().action, test.action);
        ASSERT_TRUE(m_audit.rows().back().approver.has_value());
        EXPECT_EQ(m_audit.rows().back().approver->fullName, kAmaka);
    }
}

TEST_F(PosSaleStrictShopTest, APaymentPastTheRedThresholdWhileOfflineNeedsTheManager) {
    MockClock& clock = MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    // Logs the cashier in once more, now that the mock clock gives the time.
    logIn(QStringLiteral("Chidi Eze"), QStringLiteral("cashier456"));
    // Amaka approved on this till before the network went: her record answers offline.
    syncWait(m_strict.check(ApprovalAction::removeLine, kAmaka, kManagerPassword));
    PosSaleState& state = loadedState(true, &m_strict);
    scan(kMilkBarcode);
    // Stopped only after the scan, so that the payment is the step that meets the missing server.
    m_sandbox.stop();
    state.setPaymentMethod(QStringLiteral("card"));
    // The first offline sale goes through without approval; being offline alone is no reason to
    // ask.
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 1U);
    ASSERT_TRUE(m_receipts[0].isOffline);
    ASSERT_TRUE(state.backOfficeUnreachable());

    // Thirteen hours with an unsent sale take the alarm to red. The clock only moves the time, so
    // the alarm has to be refreshed by hand.
    clock.advanceSecs(13 * 3600);
    syncWait(state.refreshUnsentAlarm());
    ASSERT_EQ(state.unsentAlarm().level, UnsentAlarm::Level::Red);
    scan(kMilkBarcode);
    // No answer is typed yet, so the payment ends as cancelled: no second receipt, and the
    // processing flag is down again so that the cashier can retry.
    syncWait(state._processPayment());
    EXPECT_EQ(m_receipts.size(), 1U);
    EXPECT_FALSE(state.isProcessing());
    ASSERT_EQ(m_prompt.requests().size(), 1U);
    EXPECT_EQ(m_prompt.requests()[0].action, ApprovalAction::sellOfflinePastRed);

    approvedByAmaka();
    // The same payment again. The server is still stopped, so the password can only be checked
    // against the record made on this till.
    syncWait(state._processPayment());
    ASSERT_EQ(m_receipts.size(), 2U);
    EXPECT_TRUE(m_receipts[1].isOffline);
    // Only the approved payment left a row; neither the first offline sale nor the cancelled try
    // did. Its "after" value is the total of the receipt.
    ASSERT_EQ(m_audit.rows().size(), 1U);
    EXPECT_EQ(m_audit.rows()[0].action, ApprovalAction::sellOfflinePastRed);
    EXPECT_EQ(m_audit.rows()[0].after, std::optional(m_receipts[1].total));
    EXPECT_EQ(m_audit.rows()[0].approver->id, "staff_amaka");
}

}  // namespace

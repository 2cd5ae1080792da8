/*
 * Checks when a sale or the menu kicks the cash drawer, and what the till logs and tells the
 * cashier about it. SetUp() gives the receipt printer a drawer callback that counts kicks and
 * answers through kickAnswer(), which succeeds or throws as m_failKick says. pay() drives a
 * payment through m_state to its end, so a test calls loadedState() first. The tests then compare
 * the kick count with the receipts, log lines, notices and approval rows.
 */
#include <gtest/gtest.h>

#include "sale/pos_sale_state_fixture.h"
#include "support/log_capture.h"

namespace {

// A till whose cash drawer hangs on the receipt printer.
class PosSaleDrawerTest : public PosSaleStateFixture {
protected:
    void SetUp() override {
        PosSaleStateFixture::SetUp();
        // The flag is read at each kick, so a test may set it after SetUp(). The count rises
        // before the answer is made, so a kick that fails is counted too.
        m_receiptPrinter.setDrawer([this]() {
            ++m_kicks;
            return kickAnswer(m_failKick);
        });
    }

    // As a coroutine it keeps the exception inside the returned task, so the caller meets it on
    // awaiting the task and not at the call.
    static QCoro::Task<> kickAnswer(bool fail) {
        if (fail) {
            throw Failure(QStringLiteral("The printer \"counter\" is not accepting jobs"));
        }
        // This keyword is what makes the function a coroutine; without it the throw would leave
        // straight from the call.
        co_return;
    }

    void pay(const QString& method, const QString& amount) {
        m_state->setPaymentMethod(method);
        m_state->setAmountPaidText(amount);
        syncWait(m_state->_processPayment());
    }

    int m_kicks = 0;
    bool m_failKick = false;
};

TEST_F(PosSaleDrawerTest, OpensAfterEveryRecordedCashSaleOnly) {
    // The milk costs 3850 plus 7.5% VAT, which is 4138.75: 5000 covers it, while 100 falls short,
    // so that case expects neither a receipt nor a kick.
    struct Case {
        const char* name;
        QString method;
        QString amount;
        bool backOfficeDown;
        bool recorded;
        bool kicked;
    };
    // One milk powder: 4138.75 with VAT. The queued sale comes last: the back office stays down.
    const Case cases[] = {
        {"cash", "cash", "5000", false, true, true},
        {"cash below the total", "cash", "100", false, false, false},
        {"card", "card", "", false, true, false},
        {"transfer", "transfer", "", false, true, false},
        {"cash queued offline", "cash", "5000", true, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One fixture serves the whole loop, so the count and the receipts start over for each
        // case.
        m_kicks = 0;
        m_receipts.clear();
        loadedState();
        scan(kMilkBarcode);
        if (test.backOfficeDown) {
            m_sandbox.stop();
        }
        LogCapture log("dorix.pos");
        pay(test.method, test.amount);
        // This has to be an ASSERT: the log line below reads m_receipts[0], and every case with a
        // kick also expects a receipt.
        ASSERT_EQ(m_receipts.size(), test.recorded ? 1U : 0U);
        EXPECT_EQ(m_kicks, test.kicked ? 1 : 0);
        if (test.kicked) {
            const QString line =
                QStringLiteral("[POS] Cash drawer opened by Chidi Eze (cash sale ") +
                m_receipts[0].receiptNumber + QLatin1Char(')');
            EXPECT_TRUE(waitUntil([&] { return log.lines().contains(line); }))
                << log.lines().join('\n').toStdString();
        }
    }
}

TEST_F(PosSaleDrawerTest, OpenDrawerFromTheMenuIsLoggedWithTheStaffName) {
    PosSaleState& state = loadedState();
    ASSERT_TRUE(state.hasCashDrawer());
    // Without a sale the drawer opens for a cashier once a manager approves.
    syncWait(state.openDrawer());
    // No manager has been typed into the prompt yet, so the first request ends without a kick.
    EXPECT_EQ(m_kicks, 0);
    m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
    LogCapture log("dorix.pos");
    syncWait(state.openDrawer());
    EXPECT_EQ(m_kicks, 1);
    // Two requests leave one row: the one that was not approved adds nothing to the audit.
    ASSERT_EQ(m_audit.rows().size(), 1U);
    EXPECT_EQ(m_audit.rows()[0].action, ApprovalAction::drawerWithoutSale);
    EXPECT_EQ(m_audit.rows()[0].approver->fullName, "Amaka Obi");
    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("[POS] Cash drawer opened by Chidi Eze (Open Drawer)")))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(m_prints.empty());
}

TEST_F(PosSaleDrawerTest, DrawerThatDoesNotOpenSaysWhyAndTheSaleGoesOn) {
    m_failKick = true;
    PosSaleState& state = loadedState();
    scan(kMilkBarcode);
    LogCapture log("dorix.pos");
    pay(QStringLiteral("cash"), QStringLiteral("5000"));
    EXPECT_EQ(m_receipts.size(), 1U);
    EXPECT_EQ(errorNotices(), QStringList{"Cash drawer did not open: The printer \"counter\" is "
                                          "not accepting jobs"});
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[POS] Cash drawer not opened by Chidi Eze "
                                                    "(cash sale ") +
                                     m_receipts[0].receiptNumber +
                                     QStringLiteral("): The printer \"counter\" is not accepting "
                                                    "jobs")))
        << log.lines().join('\n').toStdString();

    // The menu is expected to give the same text again, so the notice from the sale must go first
    // or the list would hold two.
    m_notices.clear();
    m_prompt.type({{QStringLiteral("Amaka Obi"), QStringLiteral("manager123")}});
    syncWait(state.openDrawer());
    EXPECT_EQ(errorNotices(), QStringList{"Cash drawer did not open: The printer \"counter\" is "
                                          "not accepting jobs"});
    // One kick came from the sale and one from the menu; both failed and both were counted.
    EXPECT_EQ(m_kicks, 2);
}

TEST_F(PosSaleDrawerTest, TillWithoutADrawerNeverKicks) {
    // An empty callback takes the place of the one from SetUp() before the state is loaded.
    m_receiptPrinter.setDrawer({});
    PosSaleState& state = loadedState();
    EXPECT_FALSE(state.hasCashDrawer());
    scan(kMilkBarcode);
    pay(QStringLiteral("cash"), QStringLiteral("5000"));
    syncWait(state.openDrawer());
    EXPECT_EQ(m_kicks, 0);
    EXPECT_EQ(m_receipts.size(), 1U);
    EXPECT_TRUE(errorNotices().isEmpty());
}

}  // namespace

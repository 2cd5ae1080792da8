// Returns against the sandbox back office: what may come back, what it pays back, and that
// every refund is recorded once, online, queued or with its answer lost.
#include "services/return_service.h"

#include <QString>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/database_raw_file.h"
#include "support/database_wait.h"
#include "support/demo_sale.h"
#include "support/scripted_approval_prompt.h"
#include "support/session_fixture.h"
#include "utils/failure.h"

namespace {

// The sandbox keeps amounts to hundredths.
constexpr double kCent = 0.0051;

// Manager and cashier sign in with this same address; the password and staff name tell them apart.
const QString kEmail = QStringLiteral("demo@freshmart.example");

// At 650 each, four tins come to 2600 and three to 1950, the amounts the offline test relies on.
Product tin() {
    Product tin;
    tin.id = QStringLiteral("prod_0004");
    tin.name = QStringLiteral("Tin");
    tin.sellingPrice = 650.0;
    return tin;
}

// Starts each test with a manager signed in and a shift open on till_1, so refunds go through
// without an approval unless the test signs in a cashier. Helpers build requests as that till and
// read the outcome from both sides: the sandbox's own record and the local database.
class ReturnServiceTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // A manager may take goods back without asking anyone.
        ASSERT_TRUE(syncWait(
            m_auth.staffLogin(kEmail, QStringLiteral("manager123"), QStringLiteral("Amaka Obi"))));
        // The shift id goes into every request built by till() and is also the key by which audit
        // rows are read back.
        m_shiftId = syncWait(m_tills.openShift(kBusiness, kCashier, "till_1", 5000)).id;
    }

    // The refund as recorded, none when the approval was cancelled.
    QCoro::Task<std::optional<RecordedRefund>> ask(ReturnRequest chosen) {
        return m_returns.refund(std::move(chosen), m_prompt);
    }
    // The refund as recorded; fails when the approval was cancelled.
    QCoro::Task<Refund> recordRefund(ReturnRequest chosen) {
        // The request is a by-value parameter, so the coroutine frame keeps it alive until the
        // task is awaited.
        const std::optional<RecordedRefund> recorded = co_await ask(std::move(chosen));
        if (!recorded) {
            // Thrown as a Failure so that a test expecting a refund stops with a clear message
            // instead of reading an empty optional.
            throw Failure(QStringLiteral("The approval was cancelled"));
        }
        // Only the refund is passed on and any journal problem is dropped; a test that needs it
        // calls ask() directly.
        co_return recorded->refund;
    }
    std::vector<JsonMap> journalRefunds() {
        return rows("SELECT receipt_number, record_json FROM journal WHERE kind = 'refund'");
    }

    // A sale recorded online at the till; its receipt number.
    QString sell(const CartList& items, const QString& method = QStringLiteral("cash"),
                 const QString& tillId = QStringLiteral("till_1")) {
        Sale sale = saleOf(items);
        sale.paymentMethod = method;
        sale.tillId = tillId;
        // The dereference relies on the checkout having given the sale a receipt number.
        return *syncWait(m_pos.checkout(sale)).receiptNumber;
    }

    // The till that pays the money back, which is till_1 even when the sale was made elsewhere.
    ReturnTill till() const {
        return {kBusiness, "till_1", "Till 1", m_shiftId, kCashier, "Chidi Eze"};
    }

    ReturnableSale find(const QString& receipt) {
        return syncWait(m_returns.findSale(kBusiness, "till_1", receipt));
    }

    ReturnRequest request(const ReturnableSale& sale,
                          std::vector<std::pair<QString, std::int64_t>> units,
                          const QString& method = QStringLiteral("cash")) {
        // Each call makes a new refund key, so two requests built here are two separate refunds
        // even for the same units. The sandbox records that key as idempotency_key, which is how
        // tests match its records to the till's refunds.
        return {till(),
                sale,
                std::move(units),
                method,
                "Off milk",
                ReturnService::newRefundKey(),
                QStringLiteral("₦")};
    }

    // What the back office itself has recorded, whatever the till believes about the outcome.
    JsonMap recordedRefunds() { return m_sandbox.control("GET", "/__control/refunds")["refunds"]; }
    // Refunds still waiting in the local queue.
    std::int64_t unsentRefunds() { return syncWait(db().refundStore().unsentCount()); }

    // The reference can bind here because the base fixture, which holds the terminal, is
    // constructed before this class's members.
    ReturnService& m_returns = m_terminal.returns();
    // Plays the manager at the approval prompt with the names and passwords a test types in, and
    // keeps the requests and refusals it saw.
    ScriptedApprovalPrompt m_prompt;
    QString m_shiftId;
};

TEST_F(ReturnServiceTest, WholeReturnOnlinePaysBackWhatWasPaidByEachMethod) {
    for (const char* method : {"cash", "card"}) {
        SCOPED_TRACE(method);
        const QString receipt =
            sell({CartItem{DemoSale::milk(), 2, 100.0}, CartItem{tin(), 3, 0.0}}, method);
        const ReturnableSale sale = find(receipt);
        EXPECT_EQ(sale.paymentMethod, method);
        ASSERT_EQ(sale.products().size(), 2U);

        // Bringing back every unit by the sale's own method must pay back the full total, with no
        // rounding loss from sharing it over the lines.
        const Refund refund = syncWait(
            recordRefund(request(sale, {{"prod_0001", 2}, {"prod_0004", 3}}, sale.paymentMethod)));

        EXPECT_FALSE(refund.isOffline);
        EXPECT_EQ(refund.refundNumber.left(4), "RFD-");
        // With the VAT the sandbox charged on top of the lines.
        EXPECT_NEAR(refund.total, sale.total, 1e-6);
        EXPECT_GT(refund.total, sale.subtotal);
        const JsonMap recorded = recordedRefunds();
        ASSERT_FALSE(recorded.empty());
        // The refund from the first pass is still in the sandbox during the second, so the newest
        // record is the one to check.
        EXPECT_EQ(recorded.back()["idempotency_key"], refund.refundKey.toStdString());
        EXPECT_EQ(recorded.back()["refund_method"], method);
        // Looser than the check on the till's own total, because rounding to hundredths can move
        // the sandbox's amount by up to 0.005.
        EXPECT_NEAR(recorded.back()["total"].get<double>(), sale.total, kCent);
        // Looking the sale up again must take the new refund into account, leaving nothing to
        // return.
        EXPECT_TRUE(find(receipt).products()[0].left() == 0);
    }
    EXPECT_EQ(unsentRefunds(), 0);
}

// A part return, then the rest, then one more: the till refuses what the sandbox would, and a
// stale view of the sale is refused by the sandbox with nothing recorded or queued.
TEST_F(ReturnServiceTest, PartReturnThenTheRestAndNothingBeyond) {
    const QString receipt = sell({CartItem{tin(), 3, 0.0}});
    const ReturnableSale before = find(receipt);
    const Refund first = syncWait(recordRefund(request(before, {{"prod_0004", 1}})));
    // One of three equal units pays back a third of the sale's total, its share of the VAT
    // included.
    EXPECT_NEAR(first.total, before.total / 3, 1e-6);

    const ReturnableSale after = find(receipt);
    EXPECT_EQ(after.products()[0].returned, 1);
    // One of the three tins is already back, so a request for three is refused with the two that
    // remain.
    EXPECT_EQ(failureOf(recordRefund(request(after, {{"prod_0004", 3}}))),
              "Only 2 of Tin can still be returned");
    EXPECT_EQ(recordedRefunds().size(), 1U);

    const Refund rest = syncWait(recordRefund(request(after, {{"prod_0004", 2}})));
    // Each part may be rounded on its own, so the two together need only match the sale to within
    // a hundredth.
    EXPECT_NEAR(first.total + rest.total, before.total, kCent);
    EXPECT_EQ(find(receipt).products()[0].left(), 0);

    // The view from before the first return still offers three.
    const QString refused = failureOf(recordRefund(request(before, {{"prod_0004", 1}})));
    // Asking for one passes the till's check against the old view, so this refusal comes from the
    // sandbox. Only a part of its message is compared.
    EXPECT_NE(refused.indexOf("has been returned already"), -1) << refused.toStdString();
    EXPECT_EQ(recordedRefunds().size(), 2U);
    EXPECT_EQ(unsentRefunds(), 0);
}

TEST_F(ReturnServiceTest, AnotherTillsSaleIsFoundThroughTheHistory) {
    syncWait(m_tills.openShift(kBusiness, kCashier, "till_2", 0));
    // Sold at till_2 and paid by transfer, then looked up and returned from till_1.
    const QString receipt = sell({CartItem{tin(), 2, 0.0}}, "transfer", "till_2");

    const ReturnableSale sale = find(receipt);

    EXPECT_EQ(sale.tillId, "till_2");
    EXPECT_EQ(sale.paymentMethod, "transfer");
    EXPECT_FALSE(sale.awaitsSending);
    // A transfer sale may be paid back in cash; the refund method need not follow the sale's.
    const Refund refund = syncWait(recordRefund(request(sale, {{"prod_0004", 1}}, "cash")));
    // The refund belongs to the till that pays out, while the original receipt number ties it to
    // the sale at till_2.
    EXPECT_EQ(recordedRefunds().back()["till_id"], "till_1");
    EXPECT_EQ(recordedRefunds().back()["original_receipt_number"], receipt.toStdString());
    EXPECT_NEAR(refund.total, sale.total / 2, 1e-6);
    EXPECT_EQ(failureOf(m_returns.findSale(kBusiness, "till_1", "RCP-999999")),
              "Sale RCP-999999 not found");
}

// The back office records the refund and its answer is lost: the refund is queued under its
// key, and the sync run gets the first answer instead of recording it again.
TEST_F(ReturnServiceTest, RefundWhoseAnswerIsLostIsQueuedAndRecordedOnce) {
    const QString receipt = sell({CartItem{tin(), 2, 0.0}});
    const ReturnableSale sale = find(receipt);
    // Injected only after the sale has been made and found, and limited to the refund path, so
    // nothing but the refund loses its answer.
    m_sandbox.injectFault({{"mode", "withhold"}, {"path_prefix", "/api/sales/refund"}});

    const Refund queued = syncWait(recordRefund(request(sale, {{"prod_0004", 1}})));

    // The two sides now disagree: the till holds an unsent refund under an offline number, while
    // the sandbox already has it recorded.
    EXPECT_TRUE(queued.isOffline);
    EXPECT_EQ(queued.refundNumber.left(12), "OFFLINE-RFD-");
    EXPECT_EQ(unsentRefunds(), 1);
    ASSERT_EQ(recordedRefunds().size(), 1U);
    // The first run resends under the same key and clears the queue; the second must find nothing
    // left to send.
    syncWait(m_pos.syncOfflineSales());
    syncWait(m_pos.syncOfflineSales());
    EXPECT_EQ(unsentRefunds(), 0);
    const JsonMap recorded = recordedRefunds();
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0]["idempotency_key"], queued.refundKey.toStdString());
    // One request from the refund itself and one from the first sync run. A third would mean the
    // second run had sent it again.
    EXPECT_EQ(bodiesSentTo("/api/sales/refund").size(), 2U);
}

// A sale made offline is returned before it is sent: the refund waits behind it, carries the
// offline numbers, and both go out once, the sale first.
TEST_F(ReturnServiceTest, OfflineSaleAndItsRefundAreSentInOrderOnce) {
    // Four tins at 650 make 2600, set on all three amounts so that the queued sale adds up. The
    // shift is the one opened in SetUp.
    queueSale(m_pos, [&](Sale& sale) {
        sale.items = {CartItem{tin(), 4, 0.0}};
        sale.subtotal = sale.total = sale.amountPaid = 2600.0;
        sale.shiftId = m_shiftId;
    });
    // The sale has no back office receipt yet, so its offline number is taken from the local
    // queue.
    const QString offlineReceipt = QString::fromStdString(
        rows("SELECT receipt_number FROM offline_sales")[0]["receipt_number"].get<std::string>());
    const ReturnableSale sale = find(offlineReceipt);
    EXPECT_TRUE(sale.awaitsSending);
    const Refund refund = syncWait(recordRefund(request(sale, {{"prod_0004", 3}})));
    EXPECT_TRUE(refund.isOffline);
    // Three of four units of 2600 give 1950.
    EXPECT_DOUBLE_EQ(refund.total, 1950.0);
    // A refund still in the queue already counts against the sale, so the same units cannot be
    // returned twice before it is sent.
    EXPECT_EQ(find(offlineReceipt).products()[0].left(), 1);
    // The refund was not even tried, since the back office does not yet know the sale it refers
    // to.
    EXPECT_TRUE(bodiesSentTo("/api/sales/refund").empty());

    syncWait(m_pos.syncOfflineSales());

    // The refund being the last request of the run shows that the sale went out before it.
    EXPECT_EQ(requestLines().back(), "POST /api/sales/refund");
    const JsonMap recorded = recordedRefunds();
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0]["offline_refund_number"], refund.refundNumber.toStdString());
    EXPECT_EQ(recorded[0]["items"][0]["quantity"], 3);
    EXPECT_EQ(unsentRefunds(), 0);
    // At the back office now, with what came back of it.
    const ReturnableSale sent = find(offlineReceipt);
    EXPECT_FALSE(sent.awaitsSending);
    EXPECT_EQ(sent.products()[0].left(), 1);
}

// A back office that cannot be reached: the refund is queued at once and sent when it
// answers again; a stop of the run leaves it queued.
TEST_F(ReturnServiceTest, UnreachableBackOfficeQueuesTheRefundUntilItAnswers) {
    const QString receipt = sell({CartItem{tin(), 2, 0.0}});
    const ReturnableSale sale = find(receipt);
    m_sandbox.injectFault({{"mode", "drop"}, {"count", 1}, {"path_prefix", "/api/sales/refund"}});

    const Refund refund = syncWait(recordRefund(request(sale, {{"prod_0004", 2}})));

    EXPECT_TRUE(refund.isOffline);
    // Unlike a withheld answer, a dropped request leaves no record at the sandbox, so the queued
    // refund is the only trace of it.
    EXPECT_TRUE(recordedRefunds().empty());
    // A second drop meets the resend in the sync run, which must keep the refund queued; the run
    // after that has no fault and delivers it.
    m_sandbox.injectFault({{"mode", "drop"}, {"count", 1}, {"path_prefix", "/api/sales/refund"}});
    syncWait(m_pos.syncOfflineSales());
    EXPECT_EQ(unsentRefunds(), 1);
    syncWait(m_pos.syncOfflineSales());
    EXPECT_EQ(unsentRefunds(), 0);
    EXPECT_EQ(recordedRefunds().size(), 1U);
}

TEST_F(ReturnServiceTest, ChoicesTheTillRefusesRecordNothing) {
    // One sale serves every case, because a refused choice uses up none of its units.
    const ReturnableSale sale = find(sell({CartItem{tin(), 2, 0.0}}));
    struct Case {
        const char* label;
        std::vector<std::pair<QString, std::int64_t>> units;
        QString method;
        QString reason;
        QString failure;
    };
    // Each case has one thing wrong. A quantity of 0 counts as nothing chosen, a reason of blanks
    // counts as none, and a product that is not on the sale is named by its id because the sale
    // has no name for it.
    const Case cases[] = {
        {"nothing chosen", {{"prod_0004", 0}}, "cash", "Off", "Choose what comes back"},
        {"more than sold",
         {{"prod_0004", 3}},
         "cash",
         "Off",
         "Only 2 of Tin can still be returned"},
        {"not on the sale",
         {{"prod_0001", 1}},
         "cash",
         "Off",
         "Only 0 of prod_0001 can still be returned"},
        {"no reason", {{"prod_0004", 1}}, "cash", "  ", "Give a reason for the return"},
        {"unknown method",
         {{"prod_0004", 1}},
         "voucher",
         "Off",
         "Choose cash, card or transfer to pay back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReturnRequest chosen = request(sale, c.units, c.method);
        // Replaces the reason the helper fills in, so that the blank one can be tried.
        chosen.reason = c.reason;
        EXPECT_EQ(failureOf(recordRefund(chosen)), c.failure);
    }
    // The till refuses by itself: no request leaves it and no row is written locally.
    EXPECT_TRUE(bodiesSentTo("/api/sales/refund").empty());
    EXPECT_TRUE(rows("SELECT * FROM refunds").empty());
}

// A back office without the endpoint: refused cleanly, nothing recorded, queued or paid.
TEST_F(ReturnServiceTest, BackOfficeWithoutTheEndpointRefusesTheReturn) {
    const ReturnableSale sale = find(sell({CartItem{tin(), 2, 0.0}}));
    // A second sandbox that starts without the refund endpoint; the sale was made and found at the
    // fixture's own one.
    SandboxServer withoutRefunds(sandboxExecutable(), {"--no-refunds"});
    const Config config = configFor(withoutRefunds.baseUrl(), patientCounter());
    // Built in this order because the status needs the api and the service needs both. Database,
    // approvals, audit and journal are the terminal's, so the checks below see anything this
    // service writes.
    ApiService api(config);
    BackOfficeStatus status(api);
    ReturnService returns(api, db(), status, m_terminal.approvals(), m_terminal.audit(),
                          m_terminal.journal(), config);

    EXPECT_EQ(failureOf(returns.refund(request(sale, {{"prod_0004", 1}}), m_prompt)),
              "This back office does not accept returns");
    EXPECT_TRUE(rows("SELECT * FROM refunds").empty());
    // The missing endpoint is taken as a final answer after one request, with no retry and nothing
    // left to send later.
    EXPECT_EQ(withoutRefunds.receivedRequests().size(), 1U);
    EXPECT_TRUE(journalRefunds().empty());
}

// A cashier's return waits for a manager: cancelled, nothing is recorded, audited or
// journalled; approved, it goes out with the approver and is audited once.
TEST_F(ReturnServiceTest, CashiersReturnIsCancelledThenApprovedByTheManager) {
    const ReturnableSale sale = find(sell({CartItem{tin(), 2, 0.0}}));
    // Signing in the cashier replaces the manager from SetUp, so the return now needs an approval.
    ASSERT_TRUE(syncWait(
        m_auth.staffLogin(kEmail, QStringLiteral("cashier456"), QStringLiteral("Chidi Eze"))));
    m_sandbox.clearReceivedRequests();

    // A wrong password is refused once; with no more answers typed, the prompt ends as cancelled
    // and ask() returns no refund.
    m_prompt.type({{"Amaka Obi", "manager321"}});
    EXPECT_FALSE(syncWait(ask(request(sale, {{"prod_0004", 1}}))));
    EXPECT_EQ(m_prompt.refusals().size(), 1U);
    EXPECT_TRUE(bodiesSentTo("/api/sales/refund").empty());
    EXPECT_TRUE(rows("SELECT * FROM refunds").empty());
    EXPECT_TRUE(journalRefunds().empty());
    // Audit rows are read by shift, so this also covers any entry made for the refused attempt.
    EXPECT_TRUE(syncWait(m_terminal.audit().shiftRows(m_shiftId)).empty());

    m_prompt.type({{"Amaka Obi", "manager123"}});
    const Refund refund = syncWait(recordRefund(request(sale, {{"prod_0004", 1}})));

    // The cancelled attempt counts too, which makes the approved request the second one, at index
    // 1.
    ASSERT_EQ(m_prompt.requests().size(), 2U);
    EXPECT_EQ(m_prompt.requests()[1].action, ApprovalAction::saleReturn);
    EXPECT_EQ(m_prompt.requests()[1].reason, QStringLiteral("Off milk"));
    EXPECT_EQ(refund.approverId, QStringLiteral("staff_amaka"));
    const std::vector<JsonMap> bodies = bodiesSentTo("/api/sales/refund");
    ASSERT_EQ(bodies.size(), 1U);
    // The approver goes to the back office with the refund and is not just kept in the local
    // audit.
    EXPECT_EQ(bodies[0]["approver_id"], "staff_amaka");
    EXPECT_EQ(recordedRefunds().size(), 1U);
    const std::vector<AuditEntry> audited = syncWait(m_terminal.audit().shiftRows(m_shiftId));
    ASSERT_EQ(audited.size(), 1U);
    EXPECT_EQ(audited[0].action, ApprovalAction::saleReturn);
    ASSERT_TRUE(audited[0].approver);
    EXPECT_EQ(audited[0].approver->id, QStringLiteral("staff_amaka"));
    // The audit keeps the two people apart: the till's cashier here, and the manager as approver
    // above.
    EXPECT_EQ(audited[0].cashierId, kCashier);
    // The audited value after the action is the amount paid back.
    EXPECT_EQ(audited[0].after, refund.total);
    EXPECT_EQ(audited[0].reason, QStringLiteral("Off milk"));
}

// Every refund, online or queued, is one journal entry of its own holding the whole refund.
TEST_F(ReturnServiceTest, EachRefundIsJournalledWholeOnlineOrQueued) {
    const ReturnableSale sale = find(sell({CartItem{tin(), 3, 0.0}}));
    const Refund online = syncWait(recordRefund(request(sale, {{"prod_0004", 1}})));
    m_sandbox.stop();
    // The view from before the first refund still shows three tins; one is back, so asking for two
    // stays within what is left. Paying by card gives this entry a different method from the
    // first.
    const Refund queued = syncWait(recordRefund(request(sale, {{"prod_0004", 2}}, "card")));
    ASSERT_TRUE(queued.isOffline);

    const std::vector<JsonMap> entries = journalRefunds();
    ASSERT_EQ(entries.size(), 2U);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Refund& made = i == 0 ? online : queued;
        SCOPED_TRACE(made.refundNumber.toStdString());
        EXPECT_EQ(entries[i]["receipt_number"], made.refundNumber.toStdString());
        // The record is stored as JSON text in one column and has to be parsed before its fields
        // can be compared.
        const JsonMap record = JsonMap::parse(entries[i]["record_json"].get<std::string>());
        EXPECT_EQ(record["refund_key"], made.refundKey.toStdString());
        EXPECT_EQ(record["original_receipt_number"], sale.receiptNumber.toStdString());
        EXPECT_EQ(record["refund_method"], made.method.toStdString());
        EXPECT_DOUBLE_EQ(record["total"].get<double>(), made.total);
        // The record holds the paid-back sum under both total and amount, and the two must agree.
        EXPECT_DOUBLE_EQ(record["amount"].get<double>(), made.total);
        EXPECT_EQ(record["is_offline"], made.isOffline);
        ASSERT_EQ(record["items"].size(), 1U);
        // The line quantities are 1 for the online refund and 2 for the queued one, so swapped
        // entries would show up here.
        EXPECT_EQ(record["items"][0]["quantity"], made.lines[0].quantity);
        EXPECT_DOUBLE_EQ(record["items"][0]["pay_back"].get<double>(), made.lines[0].payBack);
    }
}

// A journal that cannot be written never undoes a refund the back office recorded.
TEST_F(ReturnServiceTest, RefundStandsWhenTheJournalCannotBeWritten) {
    const ReturnableSale sale = find(sell({CartItem{tin(), 2, 0.0}}));
    // The trigger makes every insert into the journal fail as a full disk would. It is created
    // after the sale, so only the refund runs into it.
    DatabaseRawFile(databasePath())
        .exec(
            "CREATE TRIGGER journal_full BEFORE INSERT ON journal BEGIN "
            "SELECT RAISE(ABORT, 'database or disk is full'); END");

    // Calls ask() and not recordRefund(), because the journal problem comes back beside the
    // refund.
    const std::optional<RecordedRefund> recorded = syncWait(ask(request(sale, {{"prod_0004", 1}})));

    ASSERT_TRUE(recorded);
    EXPECT_FALSE(recorded->refund.isOffline);
    // The failed write is reported next to the refund instead of being thrown, with SQLite's own
    // message kept in the text.
    ASSERT_TRUE(recorded->journalProblem);
    EXPECT_TRUE(recorded->journalProblem->contains("database or disk is full"));
    EXPECT_EQ(recordedRefunds().size(), 1U);
    // The local refund row is kept too, so the failed journal entry did not take it back.
    EXPECT_EQ(rows("SELECT * FROM refunds").size(), 1U);
}

}  // namespace

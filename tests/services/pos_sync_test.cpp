/*
 * Runs the terminal's queue of offline sales against the sandbox back office and checks what a
 * sync run posts, what it leaves queued and when it stops. Tests queue sales through the service,
 * arm faults on the checkout path, start syncOfflineSales and then compare two views: the posts
 * the sandbox logged and the rows still at synced = 0. A failure that looks like a lost connection
 * ends the run, while another refusal leaves its row queued and the run goes on to the next sale.
 * The sandbox's log and its armed faults outlast a run, so a test that looks at one run alone
 * clears the log before it.
 */
#include <QCoroTask>
#include <QString>
#include <QTest>
#include <QUuid>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/till_service.h"
#include "storage/database_schema.h"
#include "support/database_raw_file.h"
#include "support/legacy_schemas.h"
#include "support/pos_service_fixture.h"

namespace {

// Sales are told apart by cashier name, because that name is both in the queued row and in the
// posted body. A whole run can so be checked as a list of names, for example posted a, b, c and
// still queued b.
class PosSyncTest : public PosServiceFixture {
protected:
    // Queues a paid sale of one unit of prod_0001 under the cashier name, with the given
    // shift and voucher.
    void queueSale(const char* name, std::optional<QString> shiftId = std::nullopt,
                   std::optional<QString> voucherId = std::nullopt,
                   std::optional<QString> voucherCode = std::nullopt) {
        Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
        sale.cashierName = QString::fromUtf8(name);
        sale.shiftId = std::move(shiftId);
        sale.voucherId = std::move(voucherId);
        sale.voucherCode = std::move(voucherCode);
        // Any voucher is worth a flat 500 here, taken from the total but not from the subtotal.
        // The amount is fixed when the sale is queued, whether or not the back office later
        // accepts the voucher.
        if (sale.voucherId) {
            sale.discount = 500.0;
            sale.total -= 500.0;
        }
        syncWait(m_service.saveOfflineSale(sale));
    }

    // The cashier names of the sales posted to the back office, in order.
    std::vector<std::string> postedNames() {
        // Counts attempts, not accepted sales: a post that was refused or dropped is listed too,
        // so a sale sent twice appears twice.
        std::vector<std::string> names;
        for (const JsonMap& body : bodiesSentTo("/api/sales/checkout")) {
            names.push_back(body.at("cashier_name").get<std::string>());
        }
        return names;
    }

    // The cashier names of the rows not yet marked as sent, in the order they were queued. It
    // reads the table itself, so it shows what the next run will find.
    std::vector<std::string> queuedNames() {
        std::vector<std::string> names;
        for (const JsonMap& row :
             rows("SELECT cashier_name FROM offline_sales WHERE synced = 0 ORDER BY rowid")) {
            names.push_back(row.at("cashier_name").get<std::string>());
        }
        return names;
    }

    // Arms a fault for the next checkout post, or for as many posts as the fault's own count says.
    // Faults armed one after another are used up in that order, which lets a test give a first
    // post and its retry different answers.
    void failNext(JsonMap fault) {
        if (!fault.contains("count")) {
            fault["count"] = 1;
        }
        // Limits the fault to checkout, so that other calls to the sandbox neither fail nor use up
        // its count.
        fault["path_prefix"] = "/api/sales/checkout";
        m_sandbox.injectFault(fault);
    }

    using Names = std::vector<std::string>;
};

TEST_F(PosSyncTest, QueuedSalesAreSentInOrderWithoutTheirLocalKeys) {
    queueSale("a");
    queueSale("b", std::nullopt, QStringLiteral("vch_save500"), QStringLiteral("SAVE500"));

    syncWait(m_service.syncOfflineSales());

    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 2U);
    for (const JsonMap& body : sent) {
        // These keys serve the terminal alone. The shift_id is missing because these sales have no
        // shift; a row that has one does send it.
        for (const char* local : {"id", "receipt_number", "created_at", "shift_id", "synced"}) {
            EXPECT_FALSE(body.contains(local)) << local;
        }
        // A missing customer is sent as an explicit null, whereas a missing voucher leaves its
        // keys out of the body altogether.
        EXPECT_TRUE(body.at("customer_name").is_null());
        EXPECT_EQ(body.at("items").at(0).at("product_id"), "prod_0001");
    }
    EXPECT_FALSE(sent[0].contains("voucher_id"));
    EXPECT_EQ(sent[1].at("voucher_id"), "vch_save500");
    EXPECT_EQ(sent[1].at("voucher_code"), "SAVE500");
    EXPECT_EQ(sent[1].at("discount"), 500.0);
    EXPECT_EQ(unsyncedCount(), 0);
}

// The fault always hits sale a, the first in the queue. What happens to b and c then shows whether
// the run ended there or went on.
TEST_F(PosSyncTest, FirstAttemptFailuresEndTheRunOrLeaveTheRowQueued) {
    struct Case {
        const char* name;
        JsonMap fault;
        // The posts other than those of a, whose number of attempts may vary.
        Names posted;
        Names queued;
    };
    const std::vector<Case> cases = {
        // Qt resends a request dropped on a reused connection, so every resend is dropped.
        {"dropped connection ends the run", {{"mode", "drop"}, {"count", 3}}, {}, {"a", "b", "c"}},
        {"refusal naming the connection ends the run",
         {{"mode", "status"}, {"status", 503}, {"body", R"({"error":"Connection pool full"})"}},
         {},
         {"a", "b", "c"}},
        {"other refusal goes on",
         {{"mode", "status"}, {"status", 422}, {"body", R"({"error":"Sale rejected"})"}},
         {"b", "c"},
         {"a"}},
        {"HTML page goes on", {{"mode", "html"}}, {"b", "c"}, {"a"}},
        {"answer without success true goes on",
         {{"mode", "status"},
          {"status", 200},
          {"body", R"({"success":false,"error":"Sale held for review"})"}},
         {"b", "c"},
         {"a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Takes the rows left by the previous case out of the queue, so that this case starts with
        // its own three only.
        rows("UPDATE offline_sales SET synced = 1");
        queueSale("a");
        queueSale("b");
        queueSale("c");
        m_sandbox.clearReceivedRequests();
        failNext(test.fault);

        syncWait(m_service.syncOfflineSales());

        // The failed attempts reach the sandbox's log too, with their bodies.
        Names posted = postedNames();
        // Stops here if nothing was posted, since front() on an empty list is undefined.
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.front(), "a");
        // Removes every attempt at a, however often Qt resent it. With the 422 refusal the log a,
        // b, c becomes b, c; with the dropped connection nothing remains, as the run never reached
        // b.
        std::erase(posted, "a");
        EXPECT_EQ(posted, test.posted);
        EXPECT_EQ(queuedNames(), test.queued);
        // A fault whose count was not used up would otherwise hit the next case's posts.
        m_sandbox.control("POST", QStringLiteral("/__control/faults/clear"));
    }
}

TEST_F(PosSyncTest, UnregisteredShiftIsRefusedUntilRelinked) {
    queueSale("a");
    // A shift id made on the terminal, which the back office does not know until the shift is
    // opened there.
    queueSale("b", QStringLiteral("offline_1714555800000"));
    queueSale("c");

    syncWait(m_service.syncOfflineSales());

    EXPECT_EQ(postedNames(), (Names{"a", "b", "c"}));
    EXPECT_EQ(queuedNames(), (Names{"b"}));

    // Opens a real shift at the back office, whose id then replaces the terminal's own on the
    // queued row.
    JsonMap open = {{"business_id", "biz_freshmart"},
                    {"till_id", "till_1"},
                    {"staff_id", "staff_chidi"},
                    {"opening_float", 0.0}};
    const JsonMap opened = syncWait(m_api.post(QStringLiteral("/cash-shifts/open"), open));
    const QString shiftId = QString::fromStdString(opened.at("shift_id").get<std::string>());
    syncWait(m_service.relinkOfflineShiftId(QStringLiteral("offline_1714555800000"), shiftId));
    // Leaves only the second run's posts to count: b alone, since a and c were accepted in the
    // first run.
    m_sandbox.clearReceivedRequests();

    syncWait(m_service.syncOfflineSales());

    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].at("shift_id"), shiftId.toStdString());
    EXPECT_TRUE(queuedNames().empty());
}

// When the back office refuses the voucher, the same run posts the sale again without it. The
// discount stays, so the recorded amounts are still those of the sale as it was queued.
TEST_F(PosSyncTest, RefusedVoucherIsDroppedAndTheSaleSentAgainWithItsTotals) {
    queueSale("a", std::nullopt, QStringLiteral("vch_xmas20"), QStringLiteral("XMAS20"));

    syncWait(m_service.syncOfflineSales());

    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].at("voucher_code"), "XMAS20");
    // The expected retry is built from the first post, so comparing whole bodies also catches a
    // change in any field other than the two voucher keys.
    JsonMap withoutVoucher = sent[0];
    withoutVoucher.erase("voucher_id");
    withoutVoucher.erase("voucher_code");
    EXPECT_EQ(sent[1], withoutVoucher);
    EXPECT_EQ(sent[1].at("discount"), 500.0);
    EXPECT_TRUE(queuedNames().empty());
}

TEST_F(PosSyncTest, VoucherRefusalsThatCannotBeRetried) {
    // The error text names the voucher, which is what makes the run try again without it when the
    // row has one.
    const JsonMap voucherRefusal = {
        {"mode", "status"}, {"status", 409}, {"body", R"({"error":"Voucher SAVE500 is held"})"}};
    struct Case {
        const char* name;
        bool withVoucher;
        std::optional<JsonMap> retryFault;
        Names posted;
        Names queued;
    };
    // In the first case a is refused for its voucher, its retry fails with a timeout and the run
    // ends, so b is never posted and both stay queued. In the second the retry gets a plain 404,
    // so only a stays and b goes out. In the third there is no voucher to drop, so a is posted
    // once.
    const std::vector<Case> cases = {
        {"retry fails with a network marker: the run ends",
         true,
         JsonMap{{"mode", "status"}, {"status", 504}, {"body", R"({"error":"Upstream timeout"})"}},
         {"a", "a"},
         {"a", "b"}},
        {"retry refused otherwise: the run goes on",
         true,
         JsonMap{{"mode", "status"}, {"status", 404}, {"body", R"({"error":"Till not found"})"}},
         {"a", "a", "b"},
         {"a"}},
        {"no voucher on the row: no retry, the run goes on",
         false,
         std::nullopt,
         {"a", "b"},
         {"a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        rows("UPDATE offline_sales SET synced = 1");
        if (test.withVoucher) {
            queueSale("a", std::nullopt, QStringLiteral("vch_save500"), QStringLiteral("SAVE500"));
        } else {
            queueSale("a");
        }
        queueSale("b");
        m_sandbox.clearReceivedRequests();
        failNext(voucherRefusal);
        // Armed after the voucher refusal, so it meets the second post of a. Each case uses up the
        // faults it arms, and none is left for the next.
        if (test.retryFault) {
            failNext(*test.retryFault);
        }

        syncWait(m_service.syncOfflineSales());

        EXPECT_EQ(postedNames(), test.posted);
        EXPECT_EQ(queuedNames(), test.queued);
    }
}

// Rows whose lines cannot be read whole, as another program or a damaged disk may leave them:
// never sent, never marked, still counted, each reported; the rows after them still go out.
TEST_F(PosSyncTest, RowsWithUnreadableSaleLinesStayQueuedAndTheRunGoesOn) {
    struct Case {
        const char* id;
        const char* itemsJson;
        const char* reason;
    };
    // The number 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308, so
    // it has a reason of its own rather than counting as invalid JSON.
    const std::vector<Case> cases = {
        {"cut-off", R"([{"product_id":)", "its sale lines are not valid JSON"},
        {"huge-number",
         R"([{"product_id":"prod_0001","product_name":"Milk","quantity":1,"unit_price":1e400,)"
         R"("discount":0.0}])",
         "its sale lines hold a number out of range"},
        {"object", R"({"product_id":"prod_0001"})", "its sale lines are not a list"},
        {"number-line",
         R"([{"product_id":"prod_0001","product_name":"Milk","quantity":1,"unit_price":1.0,)"
         R"("discount":0.0},7])",
         "line 2 of its sale lines is not an object"},
        {"no-product", R"([{"product_name":"Milk","quantity":1,"unit_price":1.0,"discount":0.0}])",
         "line 1 of its sale lines has no text \"product_id\""},
        // A network marker word in the row must not end the run.
        {"text-quantity",
         R"([{"product_id":"prod_0001","product_name":"Network cable","quantity":"2",)"
         R"("unit_price":1.0,"discount":0.0}])",
         "line 1 of its sale lines has no number \"quantity\""},
        {"null-price",
         R"([{"product_id":"prod_0001","product_name":"Milk","quantity":1,"unit_price":null,)"
         R"("discount":0.0}])",
         "line 1 of its sale lines has no number \"unit_price\""},
    };
    // Queued before the damaged rows, as z is after them, so the run has to get past all of them
    // to send z.
    queueSale("a");
    {
        // Writes the rows straight into the file, because the service would not queue such lines
        // itself. The block ends this second access before the service writes again.
        DatabaseRawFile file(databasePath());
        for (const Case& test : cases) {
            // Names no synced column, so the rows take its default and count as unsent.
            file.exec(
                std::string("INSERT INTO offline_sales (id, business_id, cashier_name, "
                            "items_json, subtotal, total, amount_paid, created_at) VALUES ('") +
                test.id + "', 'biz_freshmart', 'unreadable', '" + test.itemsJson +
                "', 1, 1, 1, '2024-05-01T09:30:00.000')");
        }
    }
    queueSale("z");

    // The reports go to standard error. The capture covers this one run and must be ended before
    // another can start.
    testing::internal::CaptureStderr();
    syncWait(m_service.syncOfflineSales());
    const std::string console = testing::internal::GetCapturedStderr();

    // The damaged rows carry the cashier name unreadable, so a post of any of them would show up
    // here.
    EXPECT_EQ(postedNames(), (Names{"a", "z"}));
    EXPECT_EQ(unsyncedCount(), static_cast<std::int64_t>(cases.size()));
    for (const Case& test : cases) {
        EXPECT_NE(console.find(std::string("[SYNC] Queued sale ") + test.id +
                               " kept in the queue and not sent: " + test.reason),
                  std::string::npos)
            << test.id << "\n"
            << console;
        // The lines are compared as stored text, so even a repair or a reformatting of the JSON
        // would fail the test.
        const JsonMap kept = {{"items_json", test.itemsJson}, {"synced", 0}};
        EXPECT_EQ(rows(std::string("SELECT items_json, synced FROM offline_sales WHERE id = '") +
                       test.id + "'"),
                  std::vector<JsonMap>{kept})
            << test.id;
    }

    // The next run leaves them as they are too.
    m_sandbox.clearReceivedRequests();
    syncWait(m_service.syncOfflineSales());
    EXPECT_TRUE(postedNames().empty());
    EXPECT_EQ(unsyncedCount(), static_cast<std::int64_t>(cases.size()));
}

TEST_F(PosSyncTest, OverlappingRunsSendEachSaleOnce) {
    queueSale("a");
    queueSale("b");
    queueSale("c");
    // Each answer takes 200 ms, so the first run is still busy with the queue when the second one
    // starts.
    m_sandbox.injectFault({{"mode", "slow"},
                           {"count", 3},
                           {"path_prefix", "/api/sales/checkout"},
                           {"delay_ms", 200}});

    // A QCoro task starts running when it is called, not when it is awaited, so both runs are
    // under way from here, the timer's first.
    QCoro::Task<> timerRun = m_service.syncOfflineSales();
    QCoro::Task<> menuRun = m_service.syncOfflineSales();

    // The later run returns only after the first one has emptied the queue.
    syncWait(std::move(menuRun));
    EXPECT_TRUE(queuedNames().empty());
    syncWait(std::move(timerRun));
    EXPECT_EQ(postedNames(), (Names{"a", "b", "c"}));
}

TEST_F(PosSyncTest, AcceptedSaleIsNotSentAgainWhenItCannotBeMarkedSent) {
    queueSale("a");
    // A TEMP trigger exists only in the connection that created it, so it has to be made on the
    // one the service writes through. It aborts the update of synced, and the row goes on reading
    // as unsent after the back office has accepted the sale.
    rows(
        "CREATE TEMP TRIGGER broken_mark BEFORE UPDATE OF synced ON offline_sales "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");

    syncWait(m_service.syncOfflineSales());
    // The row still says unsent, so this run cannot go by the synced column alone to hold the sale
    // back.
    syncWait(m_service.syncOfflineSales());

    EXPECT_EQ(postedNames(), (Names{"a"}));
    EXPECT_EQ(queuedNames(), (Names{"a"}));

    // Once the mark can be written, the next run records it without sending the sale again.
    rows("DROP TRIGGER broken_mark");
    syncWait(m_service.syncOfflineSales());
    EXPECT_EQ(postedNames(), (Names{"a"}));
    EXPECT_TRUE(queuedNames().empty());
}

// One key per sale: sent with the online attempt, stored with the queued row and sent with
// every sync post of that row; a sale queued without an online attempt gets its own.
TEST_F(PosSyncTest, SaleKeyTravelsFromTheOnlineAttemptToEverySyncPost) {
    Sale a = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
    a.cashierName = QStringLiteral("a");
    a.saleKey = PosSale::newSaleKey();
    Sale b = a;
    b.cashierName = QStringLiteral("b");
    b.saleKey = PosSale::newSaleKey();
    Sale c = a;
    c.cashierName = QStringLiteral("c");
    c.saleKey.clear();
    // Two refusals, one for each of the online attempts below.
    failNext({{"mode", "status"}, {"status", 503}, {"count", 2}});
    EXPECT_FALSE(failureOf(m_service.checkout(a)).isEmpty());
    EXPECT_FALSE(failureOf(m_service.checkout(b)).isEmpty());
    for (const Sale& sale : {a, b, c}) {
        syncWait(m_service.saveOfflineSale(sale));
    }
    const std::vector<JsonMap> stored = rows("SELECT sale_key FROM offline_sales ORDER BY rowid");
    const std::string keyA = a.saleKey.toStdString();
    const std::string keyB = b.saleKey.toStdString();
    // The key of c is made while the sale is being queued and the local copy keeps its empty one,
    // so it can only be read from the row.
    const std::string keyC = stored.at(2).at("sale_key").get<std::string>();
    EXPECT_EQ(stored.at(0).at("sale_key"), keyA);
    EXPECT_EQ(stored.at(1).at("sale_key"), keyB);
    // QUuid gives a null id for text it cannot parse, so this checks that the stored key is a
    // well-formed one.
    EXPECT_FALSE(QUuid::fromString(QString::fromStdString(keyC)).isNull()) << keyC;
    EXPECT_NE(keyA, keyB);
    EXPECT_NE(keyC, keyA);

    // The first run loses its first post on a closed connection; the second sends all three.
    failNext({{"mode", "drop"}});
    syncWait(m_service.syncOfflineSales());
    syncWait(m_service.syncOfflineSales());

    // Six posts: the two refused online attempts (a, b), the dropped sync post (a), then the three
    // that got through (a, b, c). The attempts at a sale share its key, and three sales are
    // recorded.
    EXPECT_EQ(checkoutKeys(), (std::vector<JsonMap>{keyA, keyB, keyA, keyA, keyB, keyC}));
    EXPECT_EQ(postedNames(), (Names{"a", "b", "a", "a", "b", "c"}));
    EXPECT_TRUE(queuedNames().empty());
    EXPECT_EQ(recordedSales().size(), 3U);
}

TEST_F(PosSyncTest, SalesQueuedBeforeTheUpgradeAreSentWithoutAKey) {
    queueSale("a");
    queueSale("b");
    // The same rows as a version 3 file holds them.
    restart();
    DatabaseRawFile(databasePath()).exec(LegacySchemas::kVersion4Removal);

    syncWait(m_service.syncOfflineSales());

    // The sync had to open the older file first, and opening it brought the schema up to date.
    EXPECT_EQ(DatabaseRawFile(databasePath()).userVersion(), DatabaseSchema::kVersion);
    // The upgrade does not make up keys for rows that were queued without one; both posts go out
    // with none.
    EXPECT_EQ(checkoutKeys(), (std::vector<JsonMap>{nullptr, nullptr}));
    EXPECT_EQ(postedNames(), (Names{"a", "b"}));
    EXPECT_TRUE(queuedNames().empty());
    EXPECT_EQ(recordedSales().size(), 2U);
}

// The close-shift screen's offline path (register the shift, relink, sync, close) while the
// 30-second timer's pass, which read the rows before the relink, is held back by a slow back
// office: the close waits for a pass that sends the relinked rows.
TEST_F(PosSyncTest, CloseShiftPathSendsEverySaleUnderTheNewShiftBeforeTheClose) {
    const QString offlineShift = QStringLiteral("offline_1714555800000");
    queueSale("a", offlineShift);
    queueSale("b", offlineShift);
    // With hold set, the answer to the first checkout post waits for releaseHeld, not for a delay.
    // Later posts are answered as usual.
    m_sandbox.injectFault({{"mode", "slow"},
                           {"count", 1},
                           {"path_prefix", "/api/sales/checkout"},
                           {"delay_ms", 0},
                           {"hold", true}});
    QCoro::Task<> timerRun = m_service.syncOfflineSales();
    // The timer's first post is held at the back office until the close's run has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == "/api/sales/checkout") {
                return true;
            }
        }
        return false;
    }));

    TillService tills(m_api, db());
    const CashShift shift = syncWait(
        tills.openShift(kBusiness, QStringLiteral("staff_chidi"), QStringLiteral("till_1"), 0.0));
    // Changes the rows while the timer's pass still holds what it read earlier. Its post of a
    // carries the old shift id, which the back office does not know, so a has to be sent again
    // under the new one.
    syncWait(m_service.relinkOfflineShiftId(offlineShift, shift.id));
    // Started before the held answer is released, so the two runs are certain to overlap.
    QCoro::Task<> closeRun = m_service.syncOfflineSales();
    m_sandbox.releaseHeld();
    syncWait(std::move(closeRun));
    // The back office counts the shift's sales at this moment, so a sale sent any later would be
    // missing from the count of 2.
    const Reconciliation reconciliation = syncWait(tills.closeShift(std::nullopt, shift.id, 0.0));
    // Awaited only after the close, so the close cannot owe its result to the test having waited
    // for the timer's run.
    syncWait(std::move(timerRun));

    EXPECT_EQ(reconciliation.transactionCount, QStringLiteral("2"));
    EXPECT_TRUE(queuedNames().empty());
    const std::vector<JsonMap> recorded = recordedSales();
    ASSERT_EQ(recorded.size(), 2U);
    for (const JsonMap& sale : recorded) {
        EXPECT_EQ(sale.at("shift_id"), shift.id.toStdString());
    }
}

}  // namespace

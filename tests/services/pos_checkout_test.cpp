/*
 * Drives PosService through both ways a sale can end: accepted or refused by the sandbox back
 * office, or queued in the local offline_sales table. The tests look at three places afterwards:
 * the request the sandbox received, the queued rows and the cached stock. A rule that runs through
 * them is that the sale itself decides the result, so a stock update that fails or comes late must
 * not turn a completed sale into a failure. Ids and receipt numbers of queued sales come from the
 * clock, which is why the tests freeze it.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/offline_receipt_number.h"
#include "support/file_size_limit.h"
#include "support/mock_clock.h"
#include "support/pos_service_fixture.h"
#include "support/scoped_time_zone.h"

namespace {

// Lists the keys in the map's own order, so comparing the result with kRecordKeys checks the order
// of the record as well as its content.
std::vector<std::string> keysOf(const JsonMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) {
        keys.push_back(key);
    }
    return keys;
}

// The record without a voucher, in the order it is sent. There is no shift key in it, even for a
// sale that has a shiftId.
const std::vector<std::string> kRecordKeys = {
    "business_id", "cashier_id",     "cashier_name",  "till_id",       "till_name",
    "items",       "subtotal",       "discount",      "total",         "amount_paid",
    "change_due",  "payment_method", "customer_name", "customer_phone"};

class PosCheckoutTest : public PosServiceFixture {
protected:
    double cachedStock(const char* id) {
        // at(0) throws when the product is not cached, so a wrong id fails the test and cannot
        // pass for a stock of zero.
        return rows(std::string("SELECT stock_quantity FROM products_cache WHERE id = '") + id +
                    "'")
            .at(0)
            .at("stock_quantity")
            .get<double>();
    }

    // Makes every later write of the table fail on the service's own connection.
    void breakWrites(const char* table) {
        // A TEMP trigger exists just on the connection that creates it, so this must go through
        // the one the service writes with. It fires on UPDATE, which means that new rows can still
        // be inserted: a sale can be queued while its stock update fails.
        rows(std::string("CREATE TEMP TRIGGER broken_") + table + " BEFORE UPDATE ON " + table +
             " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    }
};

TEST_F(PosCheckoutTest, AcceptedCheckoutSendsTheRecordAndLowersCachedStockPerLine) {
    const Product milk = demoProduct("prod_0001");
    const Product second = demoProduct("prod_0002");
    // The stock is read first and compared as a difference later, so the test does not depend on
    // the demo data's numbers.
    const double milkStock = cachedStock("prod_0001");
    const double secondStock = cachedStock("prod_0002");
    Sale sale = saleOf({CartItem{milk, 2, 0.0}, CartItem{second, 3, 0.0}});
    sale.customerPhone = QStringLiteral("08030000000");
    // Set on purpose: the key check below shows that the shift does not travel with the checkout.
    sale.shiftId = QStringLiteral("offline_1");

    const CheckoutAnswer answer = syncWait(m_service.checkout(sale));

    ASSERT_TRUE(answer.receiptNumber);
    EXPECT_TRUE(answer.receiptNumber->startsWith(QStringLiteral("RCP-")));
    const std::vector<JsonMap> sent = bodiesSentTo("/api/sales/checkout");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(keysOf(sent[0]), kRecordKeys);
    // The sale has no customer name, yet the key is sent with null and not left out.
    EXPECT_TRUE(sent[0].at("customer_name").is_null());
    EXPECT_EQ(sent[0].at("customer_phone"), "08030000000");
    EXPECT_EQ(sent[0].at("items"), PosSale::lines(sale.items));
    EXPECT_DOUBLE_EQ(cachedStock("prod_0001"), milkStock - 2);
    EXPECT_DOUBLE_EQ(cachedStock("prod_0002"), secondStock - 3);
}

TEST_F(PosCheckoutTest, CheckoutWithVoucherSendsItsKeysLast) {
    Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
    sale.discount = 500.0;
    // The total goes down by the same 500 as the discount, so the amounts in the record agree with
    // each other.
    sale.total = sale.subtotal - 500.0;
    sale.voucherId = QStringLiteral("vch_save500");
    sale.voucherCode = QStringLiteral("SAVE500");

    const CheckoutAnswer answer = syncWait(m_service.checkout(sale));

    EXPECT_EQ(answer.discount, 500.0);
    const JsonMap sent = bodiesSentTo("/api/sales/checkout").at(0);
    std::vector<std::string> keys = kRecordKeys;
    // The voucher keys come after the fixed ones and leave their order as it was.
    keys.insert(keys.end(), {"voucher_id", "voucher_code"});
    EXPECT_EQ(keysOf(sent), keys);
    EXPECT_EQ(sent.at("voucher_code"), "SAVE500");
    // No phone given: the key is still sent, as null.
    EXPECT_TRUE(sent.at("customer_phone").is_null());
}

TEST_F(PosCheckoutTest, RefusedCheckoutFailsAndKeepsTheStock) {
    const Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
    const double stock = cachedStock("prod_0001");
    struct Case {
        int status;
        const char* body;
        QString message;
    };
    // The first answer gives no reason, so the general message is expected. The other two show
    // that the back office's own text is passed on, whether the refusal comes with status 200 or
    // 409.
    const std::vector<Case> cases = {
        {200, R"({"success":false})", "Checkout failed"},
        {200, R"({"success":false,"error":"Till is closed"})", "Till is closed"},
        {409, R"({"success":false,"error":"Till is closed"})", "Till is closed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        answerNext("/api/sales/checkout", test.status, test.body);
        EXPECT_EQ(failureOf(m_service.checkout(sale)), test.message);
    }
    // Comes last because no further answer can be had from the sandbox after it. An unreachable
    // back office has its own message, different from a refusal.
    m_sandbox.stop();
    EXPECT_EQ(failureOf(m_service.checkout(sale)), kNoInternet);
    // One check covers all four attempts, since any of them lowering the stock would show here.
    EXPECT_DOUBLE_EQ(cachedStock("prod_0001"), stock);
}

TEST_F(PosCheckoutTest, AcceptedCheckoutIsReturnedWhenTheStockUpdateFails) {
    const Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 2, 0.0}});
    const double stock = cachedStock("prod_0001");
    // The back office has already taken the sale when this failure strikes. Reporting it as an
    // error would invite the cashier to charge the customer again.
    breakWrites("products_cache");

    const CheckoutAnswer answer = syncWait(m_service.checkout(sale));

    EXPECT_TRUE(answer.receiptNumber);
    EXPECT_EQ(bodiesSentTo("/api/sales/checkout").size(), 1U);
    EXPECT_DOUBLE_EQ(cachedStock("prod_0001"), stock);
    // An accepted sale must not end up in the offline queue either, or it would be waiting to be
    // sent a second time.
    EXPECT_EQ(unsyncedCount(), 0);
}

// A catalogue refresh holds the write turn while it writes; the customer is not kept waiting
// for it, and the cached stock catches up once it is done.
TEST_F(PosCheckoutTest, AcceptedCheckoutDoesNotWaitForTheWriteTurn) {
    const Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 2, 0.0}});
    const double stock = cachedStock("prod_0001");
    // Kept in a unique_ptr so that the turn can be given back in the middle of the test with
    // reset().
    std::unique_ptr<DatabaseConnection::HeldTurn> refresh(
        new DatabaseConnection::HeldTurn(db().connection().holdTurn()));
    bool answered = false;
    // The coroutine reaches its captures through the lambda object, so pay has to live until the
    // task is done. Calling the lambda as a temporary would leave them dangling.
    auto pay = [&]() -> QCoro::Task<> {
        const CheckoutAnswer answer = co_await m_service.checkout(sale);
        answered = answer.receiptNumber.has_value();
    };
    QCoro::Task<> paying = pay();

    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10'000));
    // The turn is still held here, so the answer came before the stock was written.
    EXPECT_DOUBLE_EQ(cachedStock("prod_0001"), stock);
    refresh.reset();
    // The stock is lowered some time after the turn is free, so this polls for it while the event
    // loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cachedStock("prod_0001") == stock - 2; }, 10'000));
    // Finishes the task before the locals it refers to go out of scope.
    syncWait(std::move(paying));
}

TEST_F(PosCheckoutTest, OfflineSaleIsQueuedWithItsOwnIdAndReceiptNumber) {
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"stock_quantity", 10}},
                                            {{"id", "p2"}, {"stock_quantity", 1}}}));
    Product milk;
    milk.id = QStringLiteral("p1");
    // The quotes in the name have to be escaped in items_json, which the exact text compared below
    // would show.
    milk.name = QStringLiteral("Milk \"Gold\"");
    milk.sellingPrice = 1500.0;
    Product bread;
    bread.id = QStringLiteral("p2");
    bread.name = QStringLiteral("Bread");
    bread.sellingPrice = 250.5;
    Sale sale = saleOf({CartItem{milk, 2, 0.0}, CartItem{bread, 3, 1.0}});
    sale.shiftId = QStringLiteral("offline_42");
    sale.voucherCode = QStringLiteral("SAVE500");
    sale.voucherId = QStringLiteral("vch_save500");
    sale.tillName.reset();

    syncWait(m_service.saveOfflineSale(sale));

    const JsonMap row = rows("SELECT * FROM offline_sales").at(0);
    const QDateTime now(QDate(2024, 5, 1), QTime(9, 30), Qt::LocalTime);
    // The id is the clock's time in milliseconds since 1970, written as text; for a date in 2024
    // that makes 13 digits.
    EXPECT_EQ(row.at("id"), std::to_string(now.toMSecsSinceEpoch()));
    EXPECT_EQ(row.at("id").get<std::string>().size(), 13U);
    EXPECT_EQ(row.at("receipt_number"), "OFFLINE-20240501-093000");
    EXPECT_EQ(row.at("items_json"),
              R"([{"product_id":"p1","product_name":"Milk \"Gold\"","quantity":2,)"
              R"("unit_price":1500.0,"discount":0.0},{"product_id":"p2","product_name":"Bread",)"
              R"("quantity":3,"unit_price":250.5,"discount":1.0}])");
    EXPECT_EQ(row.at("shift_id"), "offline_42");
    EXPECT_EQ(row.at("voucher_id"), "vch_save500");
    EXPECT_TRUE(row.at("till_name").is_null());
    EXPECT_TRUE(row.at("customer_name").is_null());
    EXPECT_EQ(row.at("synced"), 0);
    const std::vector<JsonMap> stock =
        rows("SELECT stock_quantity FROM products_cache ORDER BY id");
    // Each line is taken off its own product: 10 - 2 = 8 and 1 - 3 = -2. The stock may fall below
    // zero, because goods that were sold offline have already left the shop.
    EXPECT_EQ(stock.at(0).at("stock_quantity"), 8.0);
    EXPECT_EQ(stock.at(1).at("stock_quantity"), -2.0);
}

TEST_F(PosCheckoutTest, OfflineSalesInTheSameMillisecondAreAllQueued) {
    const QDateTime now(QDate(2024, 5, 1), QTime(9, 30), Qt::LocalTime);
    const std::int64_t millis = now.toMSecsSinceEpoch();
    Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
    // A sale queued a millisecond later by the frozen clock's measure is already there.
    MockClock::install(now.addMSecs(1));
    // Takes the id one millisecond ahead, so the sales queued next run into it as well as into
    // each other.
    syncWait(m_service.saveOfflineSale(sale));
    MockClock::install(now);

    for (int i = 0; i < 3; ++i) {
        sale.cashierName = QStringLiteral("Sale %1").arg(i);
        syncWait(m_service.saveOfflineSale(sale));
    }

    std::vector<std::string> ids;
    for (const JsonMap& row : rows("SELECT id, cashier_name FROM offline_sales ORDER BY rowid")) {
        ids.push_back(row.at("id").get<std::string>());
    }
    // The rows come in the order they were queued. The first sale after the clock went back finds
    // its own millisecond free, the second finds it taken and skips the next one too, landing on
    // +2, and the third gets +3.
    EXPECT_EQ(ids,
              (std::vector<std::string>{std::to_string(millis + 1), std::to_string(millis),
                                        std::to_string(millis + 2), std::to_string(millis + 3)}));
    EXPECT_EQ(unsyncedCount(), 4);
}

// A customer's receipt names one sale: a till that queues sales within one second numbers
// them on from the next free second; another till counts its own; a lookup names the till.
TEST_F(PosCheckoutTest, OfflineReceiptNumbersNameOneSaleOfATill) {
    const QDateTime now(QDate(2027, 1, 4), QTime(15, 37, 21), Qt::LocalTime);
    // Queues one sale for the given till at the given time of 4 January 2027 and returns its
    // receipt number. The clock is installed anew on each call, so the time may also go backwards.
    const auto queue = [&](const char* till, QTime at) {
        MockClock::install(QDateTime(now.date(), at, Qt::LocalTime));
        Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
        sale.tillId = QString::fromLatin1(till);
        return syncWait(m_service.saveOfflineSale(sale)).toStdString();
    };
    const QTime second(15, 37, 21);
    EXPECT_EQ(queue("till_1", second), "OFFLINE-20270104-153721");
    // 780 ms later is still second 21, which this till has used, so it moves on to 22.
    EXPECT_EQ(queue("till_1", second.addMSecs(780)), "OFFLINE-20270104-153722");
    // The same second is free for another till, because the numbers are counted per till.
    EXPECT_EQ(queue("till_2", second.addMSecs(150)), "OFFLINE-20270104-153721");
    // The clock has caught up with a number taken ahead of it.
    EXPECT_EQ(queue("till_1", second.addSecs(1)), "OFFLINE-20270104-153723");
    // A free second after a taken one is used as the clock gives it.
    EXPECT_EQ(queue("till_1", second.addSecs(5)), "OFFLINE-20270104-153726");
    // The clock is now one second behind the last number. 25 was skipped earlier and is still
    // free, so it is taken as it is and the till does not go on from 26.
    EXPECT_EQ(queue("till_1", second.addSecs(4)), "OFFLINE-20270104-153725");
    EXPECT_EQ(queue("till_1", QTime(23, 59, 59)), "OFFLINE-20270104-235959");
    // The next free second lies after midnight, so the date in the number moves on as well.
    EXPECT_EQ(queue("till_1", QTime(23, 59, 59)), "OFFLINE-20270105-000000");
    // Eight sales were queued; till and number together must tell all of them apart, although
    // 153721 was given out by two tills.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT till_id || receipt_number) AS n FROM offline_sales")
                  .at(0)
                  .at("n"),
              8);

    const auto found = [&](std::optional<QString> till, const char* number) {
        return syncWait(db().saleByReceiptNumber(std::move(till), QString::fromLatin1(number)));
    };
    const auto one = found(QStringLiteral("till_1"), "OFFLINE-20270104-153721");
    const auto two = found(QStringLiteral("till_2"), "OFFLINE-20270104-153721");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->at("till_id"), "till_1");
    EXPECT_EQ(two->at("till_id"), "till_2");
    EXPECT_NE(one->at("id"), two->at("id"));
    EXPECT_FALSE(found(QStringLiteral("till_3"), "OFFLINE-20270104-153721"));
    // The number exists for two tills, but without a till the lookup finds nothing and does not
    // pick one of them.
    EXPECT_FALSE(found(std::nullopt, "OFFLINE-20270104-153721"));
    // 24 is the gap the sales above left: till_1 used 21, 22, 23, 25 and 26.
    EXPECT_FALSE(found(QStringLiteral("till_1"), "OFFLINE-20270104-153724"));
}

// The number after a taken one counts on its own figures: across midnight, the year and the
// hour a summer-time change skips.
TEST(OfflineReceiptNumberTest, FollowingIsOneSecondOnByTheNumbersOwnFigures) {
    // In Berlin the clocks jumped from 02:00 to 03:00 on 31 March 2024 and ran through the hour
    // from 02:00 twice on 27 October. Counting in local time would turn 015959 into 030000, while
    // the number's own figures give 020000.
    const ScopedTimeZone berlin("Europe/Berlin");
    const std::pair<const char*, const char*> cases[] = {
        {"OFFLINE-20240501-093000", "OFFLINE-20240501-093001"},
        {"OFFLINE-20240501-235959", "OFFLINE-20240502-000000"},
        {"OFFLINE-20241231-235959", "OFFLINE-20250101-000000"},
        {"OFFLINE-20240331-015959", "OFFLINE-20240331-020000"},
        {"OFFLINE-20240331-025959", "OFFLINE-20240331-030000"},
        {"OFFLINE-20241027-025959", "OFFLINE-20241027-030000"},
    };
    for (const auto& [taken, next] : cases) {
        EXPECT_EQ(OfflineReceiptNumber::following(QString::fromLatin1(taken)), next) << taken;
    }
    // Milliseconds are cut off, not rounded: 09:30:00.999 stays at 093000.
    EXPECT_EQ(OfflineReceiptNumber::of(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0, 999))),
              "OFFLINE-20240501-093000");
    // A number in another form has no following second, so it is rejected with a Failure and not
    // changed in some way.
    EXPECT_THROW(OfflineReceiptNumber::following(QStringLiteral("RCP-000123")), Failure);
}

TEST_F(PosCheckoutTest, QueuedSaleIsSavedOnceWhenTheStockUpdateFails) {
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"stock_quantity", 10}}}));
    Product milk;
    milk.id = QStringLiteral("p1");
    breakWrites("products_cache");

    // Must return normally: the sale is in the queue, and an error here would make the cashier
    // enter it again.
    syncWait(m_service.saveOfflineSale(saleOf({CartItem{milk, 2, 0.0}})));

    EXPECT_EQ(unsyncedCount(), 1);
    EXPECT_EQ(rows("SELECT stock_quantity FROM products_cache").at(0).at("stock_quantity"), 10.0);
}

// A full disk for real: before the sale's row, the sale is reported as not saved and no stock
// is lowered; between the row and the stock update, the sale is queued and reported saved.
TEST_F(PosCheckoutTest, OfflineSaleOnAFullDiskIsReportedSavedExactlyWhenItIsQueued) {
    Product milk;
    milk.id = QStringLiteral("p1");
    const Sale sale = saleOf({CartItem{milk, 2, 0.0}});
    const auto logSize = [&] {
        return static_cast<std::uint64_t>(QFileInfo(databasePath() + "-wal").size());
    };
    // What the row alone takes in the log: p1 is not cached yet, so no stock is written.
    syncWait(m_service.saveOfflineSale(sale));
    const std::uint64_t before = logSize();
    // This second save is the one that is measured. The log's growth over it is the room that one
    // queued sale needs.
    syncWait(m_service.saveOfflineSale(sale));
    const std::uint64_t rowSize = logSize() - before;
    // Cached after the measurement, so that from now on a save needs room for a stock update
    // beyond rowSize.
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"stock_quantity", 10}}}));
    const auto stock = [&] {
        return rows("SELECT stock_quantity FROM products_cache").at(0).at("stock_quantity");
    };

    QString message;
    {
        // The limit is the log's present size, so nothing more can be appended and the sale's row
        // itself fails. The block ends the limit before the checks.
        const FileSizeLimit full(logSize());
        message = failureOf(m_service.saveOfflineSale(sale));
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("The sale was not saved: there is no room to "
                                                  "write the database file ") +
                                   databasePath()))
        << message.toStdString();
    // These two are the sales saved for measuring; the refused one left no row behind.
    EXPECT_EQ(unsyncedCount(), 2);
    EXPECT_EQ(stock(), 10.0);

    {
        // Leaves room for exactly the measured row, so the sale is stored and the stock update
        // after it is what runs out of space.
        const FileSizeLimit full(logSize() + rowSize);
        syncWait(m_service.saveOfflineSale(sale));
    }
    // The third sale is queued while the stock stays at 10: the row counts, and the stock update
    // may be lost.
    EXPECT_EQ(unsyncedCount(), 3);
    EXPECT_EQ(stock(), 10.0);
}

TEST_F(PosCheckoutTest, RelinkAndCountPassThroughToTheQueue) {
    Sale sale = saleOf({CartItem{demoProduct("prod_0001"), 1, 0.0}});
    sale.shiftId = QStringLiteral("offline_7");
    syncWait(m_service.saveOfflineSale(sale));
    sale.shiftId = QStringLiteral("offline_8");
    syncWait(m_service.saveOfflineSale(sale));

    // Two sales with different shifts are in the queue, so the checks can tell that the new id
    // goes to the sales of offline_7 and leaves offline_8 alone.
    syncWait(m_service.relinkOfflineShiftId(QStringLiteral("offline_7"), QStringLiteral("shf_1")));

    // Giving a sale its new shift does not mark it as sent, so both are still waiting.
    EXPECT_EQ(syncWait(m_service.getUnsyncedCount()), 2);
    const std::vector<JsonMap> shifts = rows("SELECT shift_id FROM offline_sales ORDER BY rowid");
    EXPECT_EQ(shifts.at(0).at("shift_id"), "shf_1");
    EXPECT_EQ(shifts.at(1).at("shift_id"), "offline_8");
}

}  // namespace

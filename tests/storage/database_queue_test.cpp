/*
 * Checks the queue of sales waiting to be sent: how a sale is stored, which sales are refused, in
 * what order they come out, and what marking or relinking changes. Tests start from the map made
 * by sale(), alter a few keys, save it through db() and read it back as queued sales or straight
 * from offline_sales. The direct reads matter once a sale is marked, because it then leaves the
 * queue but not the table. The last test covers lowering the stock of cached products.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "storage/offline_sale_id_clash.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "utils/failure.h"

namespace {

using ::testing::ElementsAre;

// A complete sale whose amounts fit together: 3000 paid less a total of 2687.5 gives 312.5 change.
// The payment method is "card" so that the default "cash" can be told from it. Voucher and sale
// key are left out, and tests that need them add them.
JsonMap sale(const char* id, const char* shiftId = nullptr) {
    JsonMap map = {{"id", id},
                   {"business_id", "biz"},
                   {"cashier_id", "staff-1"},
                   {"cashier_name", "Ada"},
                   {"till_id", "till-1"},
                   {"till_name", "Front"},
                   {"items_json", R"([{"product_id":"p1","quantity":2.0}])"},
                   {"subtotal", 3000.0},
                   {"discount", 500.0},
                   {"total", 2687.5},
                   {"amount_paid", 3000.0},
                   {"change_due", 312.5},
                   {"payment_method", "card"},
                   {"customer_name", nullptr},
                   {"customer_phone", "0800"},
                   {"receipt_number", "OFFLINE-20240501-093000"}};
    // Without a shift the key is missing, not null, so the saving code has to supply the null
    // found in the row.
    if (shiftId) {
        map["shift_id"] = shiftId;
    }
    return map;
}

// Keeps the order of the rows, which the order tests rely on.
std::vector<std::string> ids(const std::vector<JsonMap>& rows) {
    std::vector<std::string> result;
    for (const JsonMap& row : rows) {
        result.push_back(row.at("id").get<std::string>());
    }
    return result;
}

using DatabaseQueueTest = DatabaseFixture;

TEST_F(DatabaseQueueTest, SaleIsQueuedWithEveryColumn) {
    JsonMap map = sale("1714552200123", "offline_1");
    map["voucher_id"] = "v1";
    map["voucher_code"] = "SAVE10";
    map["sale_key"] = "5f0c2b1e-0d7a-4a55-9a43-1c6f5e2d8b70";
    syncWait(db().saveOfflineSale(map));

    const std::vector<JsonMap> queued = syncWait(db().getUnsyncedSales());
    ASSERT_EQ(queued.size(), 1u);
    // The service fills in three columns the map never had: created_at from the clock, synced as 0
    // and recorded_receipt_number as null. Comparing text also fixes the column order and keeps
    // amounts such as 3000.0 from turning into integers.
    EXPECT_EQ(queued[0].dump(), JsonMap({{"id", "1714552200123"},
                                         {"business_id", "biz"},
                                         {"cashier_id", "staff-1"},
                                         {"cashier_name", "Ada"},
                                         {"till_id", "till-1"},
                                         {"till_name", "Front"},
                                         {"items_json", R"([{"product_id":"p1","quantity":2.0}])"},
                                         {"subtotal", 3000.0},
                                         {"discount", 500.0},
                                         {"total", 2687.5},
                                         {"amount_paid", 3000.0},
                                         {"change_due", 312.5},
                                         {"payment_method", "card"},
                                         {"customer_name", nullptr},
                                         {"customer_phone", "0800"},
                                         {"receipt_number", "OFFLINE-20240501-093000"},
                                         {"voucher_id", "v1"},
                                         {"voucher_code", "SAVE10"},
                                         {"shift_id", "offline_1"},
                                         {"created_at", "2024-05-01T09:30:00.000"},
                                         {"synced", 0},
                                         {"sale_key", "5f0c2b1e-0d7a-4a55-9a43-1c6f5e2d8b70"},
                                         {"recorded_receipt_number", nullptr}})
                                    .dump());
}

// Covers both ways a value can be lacking: discount and change are removed from the map, while the
// method is present but null. Each must end in its default.
TEST_F(DatabaseQueueTest, MissingDiscountChangeAndMethodTakeDefaults) {
    JsonMap map = sale("s1");
    map.erase("discount");
    map.erase("change_due");
    map["payment_method"] = nullptr;
    syncWait(db().saveOfflineSale(map));

    const JsonMap row = syncWait(db().getUnsyncedSales()).at(0);
    // The text "0.0" shows a real number; an integer 0 would read "0".
    EXPECT_EQ(row.at("discount").dump(), "0.0");
    EXPECT_EQ(row.at("change_due").dump(), "0.0");
    EXPECT_EQ(row.at("payment_method"), "cash");
    EXPECT_EQ(row.at("voucher_id"), nullptr);
    EXPECT_EQ(row.at("shift_id"), nullptr);
}

TEST_F(DatabaseQueueTest, SaleWithAQueuedIdIsRefusedAndTheQueuedSaleKept) {
    syncWait(db().saveOfflineSale(sale("s1")));
    JsonMap second = sale("s1");
    // Gives the second sale another total, so that the check below can tell which of the two is in
    // the queue.
    second["total"] = 1.0;

    try {
        syncWait(db().saveOfflineSale(second));
        // Reached only if the save did not throw. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "the clash was not reported";
    } catch (const OfflineSaleIdClash& clash) {
        // The exception carries the clashing id, so a caller can tell which sale to give a new
        // one.
        EXPECT_EQ(clash.saleId(), "s1");
    }

    const std::vector<JsonMap> queued = syncWait(db().getUnsyncedSales());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].at("total"), 2687.5);
    // The caller may queue the same sale under another id.
    second["id"] = "s2";
    syncWait(db().saveOfflineSale(second));
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 2);
}

// Every round uses the id "s1" again, so a row left by an earlier refusal would show in the final
// count of 0.
TEST_F(DatabaseQueueTest, SaleMissingARequiredValueIsRefusedWithoutARow) {
    for (const char* key :
         {"id", "business_id", "items_json", "subtotal", "total", "amount_paid"}) {
        JsonMap map = sale("s1");
        map.erase(key);
        EXPECT_THROW(syncWait(db().saveOfflineSale(map)), Failure) << key;
    }
    // Tested apart from the missing id because SQLite accepts NULL in a primary key that is not an
    // integer, unless the column forbids it.
    JsonMap nullId = sale("s1");
    nullId["id"] = nullptr;
    EXPECT_THROW(syncWait(db().saveOfflineSale(nullId)), Failure);
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 0);
}

TEST_F(DatabaseQueueTest, UnsyncedSalesComeInTheOrderTheyWereQueued) {
    // These ids come out differently under other sortings: by number 2, 30, 100 and as text 100,
    // 2, 30. Only the order of saving gives 30, 100, 2.
    for (const char* id : {"30", "100", "2"}) {
        syncWait(db().saveOfflineSale(sale(id)));
    }
    EXPECT_THAT(ids(syncWait(db().getUnsyncedSales())), ElementsAre("30", "100", "2"));
}

TEST_F(DatabaseQueueTest, MarkedSaleLeavesTheQueueButStays) {
    syncWait(db().saveOfflineSale(sale("s1")));
    syncWait(db().saveOfflineSale(sale("s2")));

    syncWait(db().markSaleSynced("s1"));
    // Marking an id that is not there changes nothing and raises no error.
    syncWait(db().markSaleSynced("unknown"));

    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
    EXPECT_THAT(ids(syncWait(db().getUnsyncedSales())), ElementsAre("s2"));
    EXPECT_THAT(
        rows("SELECT id, synced FROM offline_sales ORDER BY id"),
        ElementsAre(JsonMap{{"id", "s1"}, {"synced", 1}}, JsonMap{{"id", "s2"}, {"synced", 0}}));
}

// The mark itself is not flushed to the disk at once; every write after it is again.
TEST_F(DatabaseQueueTest, WritesAfterAMarkAreFlushedAgain) {
    syncWait(db().saveOfflineSale(sale("s1")));
    syncWait(db().markSaleSynced("s1"));
    // 2 is FULL. The setting belongs to the connection and not to one statement, so a mark that
    // lowered it without restoring it would weaken every later save.
    EXPECT_THAT(rows("PRAGMA synchronous"), ElementsAre(JsonMap{{"synchronous", 2}}));
}

TEST_F(DatabaseQueueTest, RelinkRewritesEveryRowOfTheOldShiftOnly) {
    syncWait(db().saveOfflineSale(sale("sent", "offline_1714552200")));
    syncWait(db().saveOfflineSale(sale("queued", "offline_1714552200")));
    syncWait(db().saveOfflineSale(sale("other", "offline_99")));
    syncWait(db().saveOfflineSale(sale("none")));
    // Takes one sale of the old shift out of the queue, so that the test covers rows already sent
    // as well as waiting ones.
    syncWait(db().markSaleSynced("sent"));

    syncWait(db().relinkOfflineShiftId("offline_1714552200", "shift-42"));

    // Read from the table, since the queue no longer lists "sent". A sale without a shift must
    // keep its null.
    EXPECT_THAT(rows("SELECT id, shift_id FROM offline_sales ORDER BY rowid"),
                ElementsAre(JsonMap{{"id", "sent"}, {"shift_id", "shift-42"}},
                            JsonMap{{"id", "queued"}, {"shift_id", "shift-42"}},
                            JsonMap{{"id", "other"}, {"shift_id", "offline_99"}},
                            JsonMap{{"id", "none"}, {"shift_id", nullptr}}));
}

TEST_F(DatabaseQueueTest, StockIsLoweredOnlyForTheCachedProductOfTheBusiness) {
    syncWait(
        db().cacheProducts("biz", {{{"id", "p1"}, {"name", "Milk"}, {"stock_quantity", 1}},
                                   {{"id", "p2"}, {"name", "Rice"}, {"stock_quantity", 2.5}}}));
    syncWait(db().cacheProducts("other", {{{"id", "p9"}, {"name", "Oil"}, {"stock_quantity", 5}}}));

    // Stock may fall below zero: 1 - 3 gives -2 and is not held at 0. The second product goes from
    // 2.5 to 2.0, so fractions count.
    syncWait(db().decrementStock("biz", "p1", 3));
    syncWait(db().decrementStock("biz", "p2", 0.5));
    syncWait(db().decrementStock("biz", "missing", 1));
    // p9 exists but belongs to the other business, so its stock stays 5. As with the unknown id
    // above, no error is raised.
    syncWait(db().decrementStock("biz", "p9", 1));

    EXPECT_THAT(rows("SELECT id, stock_quantity FROM products_cache ORDER BY id"),
                ElementsAre(JsonMap{{"id", "p1"}, {"stock_quantity", -2.0}},
                            JsonMap{{"id", "p2"}, {"stock_quantity", 2.0}},
                            JsonMap{{"id", "p9"}, {"stock_quantity", 5.0}}));
}

}  // namespace

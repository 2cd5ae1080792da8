/*
 * Checks that a catalogue refresh replaces the cached products in one step or not at all. The
 * fixture puts one old product in the cache, and the sandbox back office then answers the product
 * list with a held, broken or refused reply. One test holds the reply back and scans a barcode in
 * the meantime, the other runs through unusable replies and compares the cache after each.
 */
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/product.h"
#include "storage/database_service.h"
#include "support/pos_service_fixture.h"

namespace {

// p1 has the id and barcode of the row the fixture caches, so it must replace that row. p2 is new
// and shows that rows are added as well.
const char* const kNewCatalogue =
    R"({"success":true,"products":[
        {"id":"p1","name":"New Milk","barcode":"6150001","selling_price":120},
        {"id":"p2","name":"Bread","barcode":"6150002","selling_price":50}]})";

// Lets a test start a refresh and go on while it runs: the count stays empty until the refresh has
// finished. The task is taken by value so that it lives in the coroutine's own frame, but the
// count is a bare pointer and must outlive the returned task.
QCoro::Task<> countInto(QCoro::Task<std::int64_t> refresh, std::optional<std::int64_t>* count) {
    *count = co_await std::move(refresh);
}

class PosCatalogueRefreshTest : public PosServiceFixture {
protected:
    void SetUp() override {
        PosServiceFixture::SetUp();
        syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"},
                                                 {"name", "Old Milk"},
                                                 {"barcode", "6150001"},
                                                 {"selling_price", 100}}}));
    }

    // Every cached product as "id name price", by id.
    std::vector<std::string> cached() {
        std::vector<std::string> found;
        for (const JsonMap& row :
             rows("SELECT id, name, selling_price FROM products_cache ORDER BY id")) {
            // std::to_string writes a double with six decimals, so a price of 100 reads
            // "100.000000" in the expected values.
            found.push_back(row.at("id").get<std::string>() + " " +
                            row.at("name").get<std::string>() + " " +
                            std::to_string(row.at("selling_price").get<double>()));
        }
        return found;
    }

    void holdNextCatalogue(const char* body) {
        // With "hold" set the sandbox takes the request but keeps the answer back until
        // releaseHeld(), which leaves the refresh hanging at a known point.
        m_sandbox.injectFault({{"mode", "status"},
                               {"hold", true},
                               {"count", 1},
                               {"path_prefix", "/api/products"},
                               {"status", 200},
                               {"body", body},
                               {"content_type", "application/json"}});
    }
};

TEST_F(PosCatalogueRefreshTest, ScansAnswerFromTheOldRowsUntilTheNewListIsWrittenWhole) {
    holdNextCatalogue(kNewCatalogue);
    // progress and count are declared before the task that writes to them, so they are destroyed
    // after it.
    std::vector<int> progress;
    std::optional<std::int64_t> count;
    QCoro::Task<> refresh = countInto(
        m_service.syncProductCache(kBusiness, [&](int percent) { progress.push_back(percent); }),
        &count);
    // Waiting for the request to arrive makes sure the scan below falls in the middle of the
    // refresh, not before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("/api/products").empty(); }));

    // The scan's own request fails, so the cache answers it: with the old row.
    answerNext("/api/inventory/barcode/", 500, R"({"success":false,"error":"Down"})");
    const std::optional<Product> scanned =
        syncWait(m_service.lookupBarcode(kBusiness, QStringLiteral("6150001")));
    ASSERT_TRUE(scanned.has_value());
    EXPECT_EQ(scanned->name, "Old Milk");
    // Still empty, which proves the scan was answered while the refresh was under way.
    EXPECT_FALSE(count.has_value());

    m_sandbox.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.has_value(); }));
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(cached(), (std::vector<std::string>{"p1 New Milk 120.000000", "p2 Bread 50.000000"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Sorted and without equal neighbours means strictly rising: no percentage is reported twice.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(PosCatalogueRefreshTest, FailedRefreshKeepsTheOldCacheWhole) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // Each answer lists a new product before it turns out unusable.
    const std::vector<Case> cases = {
        {"text cut off", 200, R"({"success":true,"products":[{"id":"p2","name":"Bread"},{"id)"},
        {"a product that cannot be stored", 200,
         R"({"success":true,"products":[{"id":"p2","name":"Bread"},{"id":"p3","barcode":[1]}]})"},
        {"an element that is no product", 200,
         R"({"success":true,"products":[{"id":"p2","name":"Bread"},"p3"]})"},
        {"refused after the list", 200,
         R"({"products":[{"id":"p2","name":"Bread"}],"success":false})"},
        {"an error status", 503, R"({"success":true,"products":[{"id":"p2","name":"Bread"}]})"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        answerNext("/api/products", test.status, test.body);
        // A failed refresh gives 0 and does not throw. All cases share one database, so the cache
        // must come through five failures in a row with Old Milk as its single row.
        EXPECT_EQ(syncWait(m_service.syncProductCache(kBusiness)), 0);
        EXPECT_EQ(cached(), (std::vector<std::string>{"p1 Old Milk 100.000000"}));
    }
}

}  // namespace

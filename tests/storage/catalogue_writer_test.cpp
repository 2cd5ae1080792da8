#include "storage/catalogue_writer.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "models/held_sale.h"
#include "models/record_type_error.h"
#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"
#include "utils/failure.h"

namespace {

using ::testing::ElementsAre;
using Source = CatalogueWriter::ProductSource;
using Sink = CatalogueWriter::ProductSink;

const std::vector<JsonMap> kNewCatalogue = {
    {{"id", "p1"}, {"name", "New Milk"}, {"barcode", "6150001"}, {"selling_price", 120}},
    {{"id", "p2"}, {"name", "Bread"}, {"barcode", "6150002"}, {"selling_price", 50}}};

// A source that hands the products over one by one, as a reader of the back office's answer
// does, and then says whether the catalogue is one to keep.
Source listing(std::vector<JsonMap> products, bool kept = true) {
    return [products = std::move(products), kept](const Sink& sink) {
        for (const JsonMap& product : products) {
            sink(product);
        }
        return kept;
    };
}

// Holds a source on its pool thread after its first product, as an answer still arriving does,
// until the test opens the gate or the writer stops the source. Opened when it goes, so that a
// failing test never leaves the writer waiting.
class SourceGate {
public:
    ~SourceGate() { open(); }

    Source holding(std::vector<JsonMap> products) {
        return [products = std::move(products), opened = m_opened, reached = m_reached,
                stopped = m_stopped](const Sink& sink) {
            sink(products.front());
            reached->store(true);
            opened.wait();
            if (stopped->load()) {
                throw Failure(QStringLiteral("Stopped"));
            }
            for (std::size_t next = 1; next < products.size(); ++next) {
                sink(products[next]);
            }
            return true;
        };
    }
    CatalogueWriter::SourceStop stop() {
        return [this] {
            m_stopped->store(true);
            open();
        };
    }
    bool reached() const { return m_reached->load(); }
    void open() {
        if (!m_isOpen) {
            m_isOpen = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened = m_open.get_future().share();
    std::shared_ptr<std::atomic<bool>> m_reached = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    bool m_isOpen = false;
};

template <typename T>
QCoro::Task<> resultInto(QCoro::Task<T> task, std::optional<T>* result) {
    *result = co_await std::move(task);
}

QCoro::Task<> doneInto(QCoro::Task<> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

JsonMap offlineSale(const char* id) {
    return {{"id", id},
            {"business_id", "biz"},
            {"items_json", R"([{"product_id":"p1","product_name":"Milk","quantity":1}])"},
            {"subtotal", 120.0},
            {"total", 120.0},
            {"amount_paid", 120.0},
            {"receipt_number", "OFFLINE-20240501-093000"}};
}

class CatalogueWriterTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        syncWait(db().cacheProducts("biz", {{{"id", "p1"},
                                             {"name", "Old Milk"},
                                             {"barcode", "6150001"},
                                             {"selling_price", 100}}}));
    }

    CatalogueWriter& writer() { return db().catalogueWriter(); }

    // Every cached product as "id name price", by id.
    std::vector<std::string> cached() {
        std::vector<std::string> found;
        for (const JsonMap& row :
             rows("SELECT id, name, selling_price FROM products_cache ORDER BY id")) {
            found.push_back(row.at("id").get<std::string>() + " " +
                            row.at("name").get<std::string>() + " " +
                            std::to_string(row.at("selling_price").get<double>()));
        }
        return found;
    }
};

// While the catalogue is still being read nothing waits for it: readers see the old rows, the
// other stores write at once, and a product cached meanwhile is written at once and again after
// the catalogue, so that the catalogue never leaves an older copy of it behind.
TEST_F(CatalogueWriterTest, WritesGoOnWhileTheCatalogueIsReadAndProductsCachedMeanwhileFollowIt) {
    SourceGate gate;
    std::optional<std::int64_t> count;
    QCoro::Task<> refresh =
        resultInto(writer().refresh("biz", gate.holding(kNewCatalogue)), &count);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }));
    EXPECT_TRUE(writer().isRefreshing());
    EXPECT_FALSE(writer().isCopying());

    const std::optional<JsonMap> scanned = syncWait(db().lookupBarcodeLocal("biz", "6150001"));
    ASSERT_TRUE(scanned.has_value());
    EXPECT_EQ(scanned->at("name"), "Old Milk");

    syncWait(db().cacheProducts(
        "biz", {{{"id", "p1"}, {"name", "Scanned Milk"}, {"selling_price", 130}}}));
    EXPECT_EQ(cached(), std::vector<std::string>{"p1 Scanned Milk 130.000000"});
    syncWait(db().saveOfflineSale(offlineSale("offline_1")));
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);

    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.has_value(); }));
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(cached(),
              (std::vector<std::string>{"p1 Scanned Milk 130.000000", "p2 Bread 50.000000"}));
    EXPECT_FALSE(writer().isRefreshing());
}

// The copy into the cache holds the write turn: the other stores' writes wait for it and then
// land, and a product cached meanwhile is written right after it. Another connection's write
// lock holds the copy at its start.
TEST_F(CatalogueWriterTest, WritesDuringTheCopyWaitForItAndProductsCachedMeanwhileFollowIt) {
    DatabaseRawFile other(databasePath());
    other.exec("BEGIN IMMEDIATE");
    std::optional<std::int64_t> count;
    QCoro::Task<> refresh = resultInto(writer().refresh("biz", listing(kNewCatalogue)), &count);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer().isCopying(); }));

    bool productCached = false;
    QCoro::Task<> cacheProduct =
        doneInto(db().cacheProducts(
                     "biz", {{{"id", "p1"}, {"name", "Scanned Milk"}, {"selling_price", 130}}}),
                 &productCached);
    EXPECT_TRUE(productCached);
    bool saleQueued = false;
    bool tillCached = false;
    bool cartHeld = false;
    QCoro::Task<> queueSale = doneInto(db().saveOfflineSale(offlineSale("offline_1")), &saleQueued);
    QCoro::Task<> cacheTill =
        doneInto(db().cacheTills("biz", {{{"id", "t1"}, {"name", "Front"}, {"is_active", true}}}),
                 &tillCached);
    HeldSale held;
    held.id = QStringLiteral("held-1");
    held.businessId = QStringLiteral("biz");
    held.tillId = QStringLiteral("t1");
    QCoro::Task<> holdCart = doneInto(db().saveHeldSale(held), &cartHeld);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saleQueued || tillCached || cartHeld);
    EXPECT_EQ(cached(), std::vector<std::string>{"p1 Old Milk 100.000000"});

    other.exec("COMMIT");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count && saleQueued && tillCached && cartHeld; }));
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(cached(),
              (std::vector<std::string>{"p1 Scanned Milk 130.000000", "p2 Bread 50.000000"}));
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
    EXPECT_EQ(syncWait(db().getCachedTills("biz")).size(), 1U);
    EXPECT_EQ(syncWait(db().heldSales("biz", "t1")).size(), 1U);
}

// Whatever stops a refresh half-way, the old rows stay whole; a product cached meanwhile is
// still written.
TEST_F(CatalogueWriterTest, RefreshStoppedHalfWayKeepsTheOldRows) {
    struct Case {
        const char* name;
        Source source;
        // Checks how the refresh ends.
        std::function<void(QCoro::Task<std::int64_t>)> outcome;
    };
    const auto writesNothing = [](QCoro::Task<std::int64_t> refresh) {
        EXPECT_EQ(syncWait(std::move(refresh)), 0);
    };
    const JsonMap bread = {{"id", "p2"}, {"name", "Bread"}};
    const std::vector<Case> cases = {
        {"the source throws",
         [bread](const Sink& sink) -> bool {
             sink(bread);
             throw Failure(QStringLiteral("Answer cut off"));
         },
         [](QCoro::Task<std::int64_t> refresh) {
             EXPECT_EQ(failureOf(std::move(refresh)), QStringLiteral("Answer cut off"));
         }},
        {"a product that cannot be stored", listing({bread, {{"id", "p3"}, {"barcode", {1}}}}),
         [](QCoro::Task<std::int64_t> refresh) {
             EXPECT_THROW(syncWait(std::move(refresh)), RecordTypeError);
         }},
        {"a catalogue not to keep", listing({bread}, false), writesNothing},
        {"no product", listing({}), writesNothing},
    };
    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QCoro::Task<std::int64_t> refresh = writer().refresh("biz", test.source);
        ++round;
        syncWait(db().cacheProducts("biz",
                                    {{{"id", "rice-" + std::to_string(round)}, {"name", "Rice"}}}));
        test.outcome(std::move(refresh));
        EXPECT_THAT(rows("SELECT id, name FROM products_cache WHERE id IN ('p1', 'p2', 'p3')"),
                    ElementsAre(JsonMap{{"id", "p1"}, {"name", "Old Milk"}}));
        // The old product and each one cached meanwhile.
        EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 1 + round);
        EXPECT_FALSE(writer().isRefreshing());
    }
}

// A writer that goes away stops a source still waiting for its catalogue, is never resumed, and
// leaves the cache as it was.
TEST_F(CatalogueWriterTest, AWriterGoneDuringARefreshStopsItsSourceAndWritesNothing) {
    SourceGate gate;
    std::optional<std::int64_t> count;
    QCoro::Task<> refresh;
    {
        DatabaseService leaving(m_folder.path());
        refresh = resultInto(
            leaving.catalogueWriter().refresh("biz", gate.holding(kNewCatalogue), gate.stop()),
            &count);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }));
    }
    // The worker's word that it ended is already queued: it must reach no one.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(count.has_value());
    EXPECT_EQ(cached(), std::vector<std::string>{"p1 Old Milk 100.000000"});
}

}  // namespace

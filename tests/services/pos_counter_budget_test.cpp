// The counter's lookups against a back office that has gone silent: the cache answers within
// the lookup budget, and once the back office is known not to answer, nothing is asked of it.
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/back_office_status.h"
#include "support/holding_relay.h"
#include "support/pos_service_fixture.h"
#include "support/wait_for.h"

namespace {

using namespace std::chrono_literals;

const QString kMilkBarcode = QStringLiteral("6150000010005");

// The terminal as a shop runs it (the default budget and request limit), with checks close
// together so that a test sees the back office's return soon.
struct Counter {
    explicit Counter(const QString& baseUrl, DatabaseService& database)
        : config(configFor(baseUrl)),
          api(config),
          status(api, BackOfficeChecks{300ms, 1s}),
          pos(api, database, status, config) {}

    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        return config;
    }

    Config config;
    ApiService api;
    BackOfficeStatus status;
    PosService pos;
};

// The task's result once it is in.
template <typename T>
QCoro::Task<> keepResult(QCoro::Task<T> task, std::optional<T>* result) {
    *result = co_await std::move(task);
}

class PosCounterBudgetTest : public PosServiceFixture {
protected:
    void SetUp() override {
        PosServiceFixture::SetUp();
        ASSERT_GT(syncWait(m_service.syncProductCache(kBusiness)), 0);
        ASSERT_GT(syncWait(m_service.syncVoucherCache(kBusiness)), 0);
    }
};

TEST_F(PosCounterBudgetTest, CachedAnswersComeWithinTheBudgetThenWithoutAskingTheBackOffice) {
    struct Case {
        const char* name;
        std::string path;
        // What the counter answers, in a few words.
        std::function<std::string(PosService&)> ask;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"barcode", "/api/inventory/barcode/6150000010005",
         [](PosService& pos) {
             const std::optional<Product> found =
                 syncWait(pos.lookupBarcode(kBusiness, kMilkBarcode));
             return found ? found->id.toStdString() : std::string("none");
         },
         "prod_0001"},
        {"search", "/api/products",
         [](PosService& pos) {
             const SearchResult result =
                 syncWait(pos.searchProducts(kBusiness, QStringLiteral("Milk Powder 400g")));
             return result.error ? result.error->toStdString()
                                 : result.products.at(0).id.toStdString();
         },
         "prod_0001"},
        {"voucher", "/api/vouchers/validate",
         [](PosService& pos) {
             const VoucherValidation validation =
                 syncWait(pos.validateVoucher(kBusiness, QStringLiteral("save500"), 5000.0));
             return validation.description.value_or("(none)").toStdString() + " " +
                    JsonMap(validation.discountAmount).dump();
         },
         "Voucher SAVE500 (offline) 500.0"},
    };
    m_sandbox.injectFault({{"mode", "silent"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counter counter(m_sandbox.baseUrl(), db());

        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(c.ask(counter.pos), c.answer);
        // The budget is 800 ms and the request limit 30 s: this bound leaves a loaded machine
        // room and still tells the two apart.
        EXPECT_LT(clock.elapsed(), 10'000);
        EXPECT_EQ(requestsTo(c.path).size(), 1U);

        // The overdue answer set off a check, which the silence lets time out.
        ASSERT_TRUE(waitFor([&] { return counter.status.isUnreachable(); }));
        m_sandbox.clearReceivedRequests();
        EXPECT_EQ(c.ask(counter.pos), c.answer);
        EXPECT_TRUE(requestsTo(c.path).empty());
    }
}

// Known unreachable, a search the cache cannot serve says why, as it would offline.
TEST_F(PosCounterBudgetTest, ASearchWithoutCachedMatchesNamesTheSilence) {
    m_sandbox.injectFault({{"mode", "silent"}});
    Counter counter(m_sandbox.baseUrl(), db());
    syncWait(counter.pos.lookupBarcode(kBusiness, kMilkBarcode));
    ASSERT_TRUE(waitFor([&] { return counter.status.isUnreachable(); }));

    const SearchResult result =
        syncWait(counter.pos.searchProducts(kBusiness, QStringLiteral("Nothing Like This")));
    EXPECT_TRUE(result.products.empty());
    EXPECT_EQ(result.error, "Network error: Exception: Network error: The request timed out");
}

// A code the cache does not hold is worth the wait: the back office's late answer is the
// one the counter gets, and it is written to the cache.
TEST_F(PosCounterBudgetTest, ABarcodeTheCacheDoesNotHoldWaitsForTheLateAnswer) {
    rows("DELETE FROM products_cache WHERE id = 'prod_0001'");
    HoldingRelay relay(m_sandbox.port());
    relay.hold("/api/inventory/barcode/");
    Counter counter(relay.baseUrl(), db());

    std::optional<std::optional<Product>> found;
    QCoro::Task<> lookup = keepResult(counter.pos.lookupBarcode(kBusiness, kMilkBarcode), &found);
    // Past the budget the overdue answer sets off a check, which the relay lets through.
    ASSERT_TRUE(waitFor([&] {
        return relay.heldCount() == 1 && !requestsTo("/api/app/version").empty() &&
               counter.status.isWorthWaitingFor();
    }));
    EXPECT_FALSE(found.has_value());

    relay.release();
    syncWait(std::move(lookup));
    ASSERT_TRUE(found.has_value() && found->has_value());
    EXPECT_EQ((*found)->id, "prod_0001");
    EXPECT_EQ(rows("SELECT id FROM products_cache WHERE id = 'prod_0001'").size(), 1U);
}

// Background refreshes never pile up: a second refresh waits for the one running before it
// asks, and while the back office is unreachable a refresh ends with the check, asking
// nothing more.
TEST_F(PosCounterBudgetTest, CacheRefreshesRunOneAtATimeAndNotWhileUnreachable) {
    HoldingRelay relay(m_sandbox.port());
    relay.hold("/api/products");
    relay.hold("/api/vouchers");
    Counter counter(relay.baseUrl(), db());
    m_sandbox.clearReceivedRequests();

    QCoro::Task<std::int64_t> products = counter.pos.syncProductCache(kBusiness);
    QCoro::Task<std::int64_t> productsAgain = counter.pos.syncProductCache(kBusiness);
    QCoro::Task<std::int64_t> vouchers = counter.pos.syncVoucherCache(kBusiness);
    QCoro::Task<std::int64_t> vouchersAgain = counter.pos.syncVoucherCache(kBusiness);
    ASSERT_TRUE(waitFor([&] { return relay.heldCount() == 2; }));
    EXPECT_EQ(requestsTo("/api/products").size(), 1U);
    EXPECT_EQ(requestsTo("/api/vouchers").size(), 1U);
    relay.release();
    EXPECT_GT(syncWait(std::move(products)), 0);
    EXPECT_GT(syncWait(std::move(productsAgain)), 0);
    EXPECT_GT(syncWait(std::move(vouchers)), 0);
    EXPECT_GT(syncWait(std::move(vouchersAgain)), 0);
    EXPECT_EQ(requestsTo("/api/products").size(), 2U);
    EXPECT_EQ(requestsTo("/api/vouchers").size(), 2U);

    m_sandbox.injectFault({{"mode", "silent"}});
    syncWait(counter.pos.lookupBarcode(kBusiness, kMilkBarcode));
    ASSERT_TRUE(waitFor([&] { return counter.status.isUnreachable(); }));
    m_sandbox.clearReceivedRequests();
    EXPECT_EQ(syncWait(counter.pos.syncProductCache(kBusiness)), 0);
    EXPECT_EQ(syncWait(counter.pos.syncVoucherCache(kBusiness)), 0);
    EXPECT_TRUE(requestsTo("/api/products").empty());
    EXPECT_TRUE(requestsTo("/api/vouchers").empty());
}

}  // namespace

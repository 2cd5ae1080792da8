/*
 * Checks how m_service finds products: by search, by barcode and through the full catalogue
 * refresh. Each test sets up an answer from the sandbox back office, calls the service, then
 * compares the returned products with the rows left in products_cache. Together they fix the
 * border between the two sources: a readable online answer or a plain refusal is final, while a
 * failed or unreadable one sends the lookup to the cache. Once a test stops the sandbox, its
 * remaining calls can only be served from rows cached earlier.
 */
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/product.h"
#include "models/search_result.h"
#include "support/pos_service_fixture.h"

namespace {

// Keeps the order of the products, so comparing against a list checks their order as well as which
// ones came back.
std::vector<QString> idsOf(const std::vector<Product>& products) {
    std::vector<QString> ids;
    for (const Product& product : products) {
        ids.push_back(product.id);
    }
    return ids;
}

class PosCatalogueTest : public PosServiceFixture {
protected:
    // Sorted by id, so expected lists are written in id order however the rows went in. The query
    // does not filter by business: a row cached for another one would show up here too.
    std::vector<std::string> cachedIds() {
        std::vector<std::string> ids;
        for (const JsonMap& row : rows("SELECT id FROM products_cache ORDER BY id")) {
            ids.push_back(row.at("id").get<std::string>());
        }
        return ids;
    }

    // prod_0001 as the back office lists it.
    Product milkPowder() {
        // This goes through the service's own search, which also fills products_cache; a test that
        // needs an empty cache must clear it afterwards.
        const SearchResult found = syncWait(
            m_service.searchProducts(kBusiness, QStringLiteral("Full Cream Milk Powder 400g")));
        // The search may list other products too, so the match is made on the id and not on the
        // position.
        for (const Product& product : found.products) {
            if (product.id == "prod_0001") {
                return product;
            }
        }
        // A fatal assertion needs a void function, so this records the failure and lets the caller
        // go on with a default Product.
        ADD_FAILURE() << "prod_0001 not listed";
        return {};
    }
};

TEST_F(PosCatalogueTest, OnlineSearchSendsTheQueryAsTypedAndCachesTheResults) {
    // The leading space is the point of the test: it must reach the back office as the "+" in
    // "search=+Milk", which shows the text is not trimmed.
    const SearchResult result =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral(" Milk")));

    EXPECT_FALSE(result.error.has_value());
    // Fatal, because the loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(result.products.empty());
    for (const Product& product : result.products) {
        EXPECT_TRUE(product.name.contains(QStringLiteral("Milk"), Qt::CaseInsensitive));
    }
    const JsonMap request = m_sandbox.receivedRequests().back();
    EXPECT_EQ(request.at("path"), "/api/products");
    EXPECT_EQ(request.at("query_string"), "business_id=biz_freshmart&search=+Milk");
    EXPECT_EQ(cachedIds().size(), result.products.size());
}

TEST_F(PosCatalogueTest, OnlineSearchSkipsUnreadableProductsButCachesEveryMap) {
    // No name here contains the searched "x", so the result also shows that the online list is not
    // filtered again. p2 has its price as text and its flag as a number.
    answerNext("/api/products", 200,
               R"({"success":true,"products":[
                   {"id":"p1","name":"Milk","selling_price":100},
                   {"id":"p2","name":"Bread","selling_price":"250.5","is_active":1},
                   {"id":"p3","name":"Rice","selling_price":900,"is_active":false}]})");

    const SearchResult result = syncWait(m_service.searchProducts(kBusiness, QStringLiteral("x")));

    // p3 stays although it is inactive; only p2, which cannot be converted, is dropped.
    EXPECT_EQ(idsOf(result.products), (std::vector<QString>{"p1", "p3"}));
    EXPECT_FALSE(result.error.has_value());
    // The cache is filled from the received maps and not from the converted products, so p2 is
    // stored as well.
    EXPECT_EQ(cachedIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
}

TEST_F(PosCatalogueTest, EmptyOnlineResultIsNotFilledFromTheCache) {
    // This row would match the search, so an empty result below proves that the cache was not
    // consulted.
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"name", "Milk"}}}));
    answerNext("/api/products", 200, R"({"success":true,"products":[]})");

    const SearchResult result =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral("Milk")));

    EXPECT_TRUE(result.products.empty());
    EXPECT_FALSE(result.error.has_value());
}

TEST_F(PosCatalogueTest, RefusedSearchReportsItWithoutTheCache) {
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"name", "Milk"}}}));
    answerNext("/api/products", 200, R"({"success":false,"error":"Search disabled"})");

    const SearchResult result =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral("Milk")));

    EXPECT_TRUE(result.products.empty());
    // The reported text is a fixed one; the "Search disabled" sent by the back office does not
    // appear in it.
    EXPECT_EQ(result.error, QStringLiteral("API returned success=false"));
}

TEST_F(PosCatalogueTest, UnreachableOrUnreadableSearchFallsBackOnTheCache) {
    // "Family Milk" is found by "milk" only if the cache search ignores case and matches inside
    // the name.
    syncWait(db().cacheProducts(kBusiness,
                                {{{"id", "p1"}, {"name", "Family Milk"}, {"selling_price", 120}},
                                 {{"id", "p2"}, {"name", "Bread"}, {"is_active", false}}}));

    // An answer without a product list counts as an unreachable back office.
    answerNext("/api/products", 200, R"({"success":true,"products":{"id":"p9"}})");
    const SearchResult unreadable =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral("milk")));
    EXPECT_EQ(idsOf(unreadable.products), (std::vector<QString>{"p1"}));
    EXPECT_FALSE(unreadable.error.has_value());

    m_sandbox.stop();
    const SearchResult found =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral("bread")));
    ASSERT_EQ(idsOf(found.products), (std::vector<QString>{"p2"}));
    // p2 was cached with is_active false, yet a product found through the cached search comes back
    // as active.
    EXPECT_TRUE(found.products[0].isActive);
    EXPECT_FALSE(found.error.has_value());

    const SearchResult none =
        syncWait(m_service.searchProducts(kBusiness, QStringLiteral("caviar")));
    EXPECT_TRUE(none.products.empty());
    // The network error surfaces only when the cache has no match either; the "bread" search above
    // met the same outage and reported none.
    EXPECT_EQ(none.error, QStringLiteral("Network error: Exception: ") + kNoInternet);
}

TEST_F(PosCatalogueTest, OnlineBarcodeLookupCachesTheProductForOfflineScans) {
    const Product listed = milkPowder();
    ASSERT_TRUE(listed.barcode.has_value());
    EXPECT_TRUE(listed.barcode->startsWith(QStringLiteral("615")));
    // The search in milkPowder() has already cached the product. Without this, the check of
    // cachedIds() below could not tell whether the barcode lookup stores anything.
    rows("DELETE FROM products_cache");

    const std::optional<Product> online =
        syncWait(m_service.lookupBarcode(kBusiness, *listed.barcode));
    ASSERT_TRUE(online.has_value());
    EXPECT_EQ(online->id, "prod_0001");
    EXPECT_DOUBLE_EQ(online->sellingPrice, 3850.0);
    EXPECT_EQ(m_sandbox.receivedRequests().back().at("path"),
              "/api/inventory/barcode/" + listed.barcode->toStdString());
    EXPECT_EQ(cachedIds(), (std::vector<std::string>{"prod_0001"}));

    m_sandbox.stop();
    const std::optional<Product> offline =
        syncWait(m_service.lookupBarcode(kBusiness, *listed.barcode));
    ASSERT_TRUE(offline.has_value());
    EXPECT_EQ(offline->id, "prod_0001");
    EXPECT_EQ(offline->name, listed.name);
    EXPECT_DOUBLE_EQ(offline->sellingPrice, 3850.0);
    EXPECT_TRUE(offline->isActive);
    // An unknown barcode while offline gives an empty optional, not a failure.
    EXPECT_FALSE(syncWait(m_service.lookupBarcode(kBusiness, QStringLiteral("0000"))));
}

TEST_F(PosCatalogueTest, BarcodeAnswersAndTheCache) {
    syncWait(db().cacheProducts(
        kBusiness,
        {{{"id", "p1"}, {"name", "Cached Milk"}, {"barcode", "6150001"}, {"is_active", false}}}));
    struct Case {
        const char* name;
        int status;
        const char* body;
        // Empty means the lookup must find nothing, even though the barcode is cached.
        std::optional<QString> productId;
    };
    // The cases share one cached row and run in this order. The online product comes last because
    // it replaces the row that the two fallback cases depend on.
    const std::vector<Case> cases = {
        {"refused while cached: not found", 200, R"({"success":false})", std::nullopt},
        {"unconvertible product: the cached row", 200,
         R"({"success":true,"product":{"id":"p1","name":7}})", QStringLiteral("p1")},
        {"back office error: the cached row", 500, R"({"success":false,"error":"Down"})",
         QStringLiteral("p1")},
        {"online product wins", 200,
         R"({"success":true,"product":{"id":"p1","name":"Fresh Milk","barcode":"6150001"}})",
         QStringLiteral("p1")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        answerNext("/api/inventory/barcode/", test.status, test.body);
        const std::optional<Product> product =
            syncWait(m_service.lookupBarcode(kBusiness, QStringLiteral("6150001")));
        // Fatal, so that the comparison below never reads an empty productId.
        ASSERT_EQ(product.has_value(), test.productId.has_value());
        if (product) {
            EXPECT_EQ(product->id, *test.productId);
        }
    }
    // The cached and the online product are both p1, so the loop cannot tell them apart; the new
    // name in the row shows that the online one was stored.
    EXPECT_EQ(rows("SELECT name FROM products_cache")[0].at("name"), "Fresh Milk");
}

TEST_F(PosCatalogueTest, CatalogueRefreshCountsWhatItCached) {
    const std::int64_t count = syncWait(m_service.syncProductCache(kBusiness));

    EXPECT_GT(count, 200);
    EXPECT_EQ(syncWait(db().getCachedProductCount(kBusiness)), count);
    // Unlike a search, the refresh sends no search key, so it asks for the whole catalogue.
    EXPECT_EQ(m_sandbox.receivedRequests().back().at("query_string"), "business_id=biz_freshmart");
}

TEST_F(PosCatalogueTest, CatalogueRefreshFailuresCountZero) {
    // The second answer does carry a product, but with success false it must be neither counted
    // nor cached.
    const std::vector<std::pair<int, const char*>> answers = {
        {200, R"({"success":true,"products":[]})"},
        {200, R"({"success":false,"products":[{"id":"p1"}]})"},
        {503, R"({"success":false,"error":"Maintenance"})"},
    };
    for (const auto& [status, body] : answers) {
        SCOPED_TRACE(body);
        answerNext("/api/products", status, body);
        EXPECT_EQ(syncWait(m_service.syncProductCache(kBusiness)), 0);
    }
    m_sandbox.stop();
    EXPECT_EQ(syncWait(m_service.syncProductCache(kBusiness)), 0);
    // Checked once after all the attempts: a row left by any of them would still be here.
    EXPECT_TRUE(cachedIds().empty());
}

}  // namespace

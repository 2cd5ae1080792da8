#include <QString>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"

namespace {

const char* const kNames[] = {
    "Milk",
    "Family Bread",
    "Full Cream Milk Powder 400g",
    "MILK CHOCOLATE",
    "Crème brûlée",
    "CRÈME FRAÎCHE",
    "Éclair",
    "Straße Salz",
    "STRASSE SALT",
    "Σούπα",
    "σούπα",
    "İzmir figs",
    "Rice 50% off",
    "Rice 5_0 pack",
    "Mama's Oil",
    "Say \"cheese\"",
    "🍎 Apple juice 1L",
    "Coca-Cola 33cl x6",
    "Sugar 1kg",
    "Sugar 12kg",
    "Salt  double  spaced",
    "aaaa",
};

// Queries an index may get wrong: letter case inside and outside ASCII, accents, digits, quotes,
// wildcards, white space, one and two letters, repeats, none at all.
const char* const kQueries[] = {
    "mil", "MIL",    "Milk",   "ilk p",  "crème",   "CRÈME",  "rème", "ÈME",  "èm",     "é",
    "É",   "straße", "STRASS", "ß",      "σού",     "ΣΟΎ",    "İzm",  "izm",  "12",     "1",
    "12k", "400g",   "0g",     "50%",    "5_0",     "%",      "_",    "'s O", "\"chee", "\"",
    "🍎 A", "🍎",      "Cola ",  "  d",    "  ",      "   ",    "aaa",  "aaaa", "aaaaa",  "a",
    "zzz", "",       "x6",     "ola 33", "Sugar 1", "SUGAR 1"};

// The search through the cache beside the plain scan of the same rows: the same products, in
// the same order, at most 20.
class ProductNameIndexTest : public DatabaseFixture {
protected:
    // The rows the plain scan gives for the query.
    std::vector<JsonMap> scanned(const QString& query, const char* business = "biz") {
        std::string pattern = ("%" + query + "%").toStdString();
        std::string quoted;
        for (const char c : pattern) {
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        }
        return rows(std::string("SELECT * FROM products_cache WHERE business_id = '") + business +
                    "' AND name LIKE '" + quoted + "' LIMIT 20");
    }

    void expectEveryQueryAsTheScan(const char* when) {
        SCOPED_TRACE(when);
        for (const char* query : kQueries) {
            const QString text = QString::fromUtf8(query);
            EXPECT_EQ(syncWait(db().searchProductsLocal("biz", text)), scanned(text)) << query;
        }
    }

    static std::vector<JsonMap> products(const std::string& prefix) {
        std::vector<JsonMap> list;
        int number = 0;
        for (const char* name : kNames) {
            list.push_back({{"id", prefix + std::to_string(number++)}, {"name", name}});
        }
        return list;
    }
};

TEST_F(ProductNameIndexTest, SearchGivesTheScansProductsInItsOrder) {
    syncWait(db().cacheProducts("biz", products("a")));
    syncWait(db().cacheProducts("other", products("other")));
    // Cached again, out of their first order: replaced rows move to the end.
    syncWait(db().cacheProducts("biz", {{{"id", "a2"}, {"name", "Full Cream Milk Powder 400g"}},
                                        {{"id", "a0"}, {"name", "Milk"}}}));
    expectEveryQueryAsTheScan("cached");

    std::vector<JsonMap> many;
    for (int index = 0; index < 30; ++index) {
        many.push_back({{"id", "soap" + std::to_string(index)},
                        {"name", "Soap " + std::to_string(index) + " milky"}});
    }
    syncWait(db().cacheProducts("biz", many));
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "milk")).size(), 20U);
    expectEveryQueryAsTheScan("more than 20 matches");
}

// Every write of the cache keeps the index in step: renamed products are found by their new name
// only, a batch large enough to make the index anew gives the same, and stock changes leave it.
TEST_F(ProductNameIndexTest, IndexFollowsEveryWriteOfTheCache) {
    syncWait(db().cacheProducts("biz", products("a")));
    syncWait(db().cacheProducts(
        "biz", {{{"id", "a0"}, {"name", "Oat drink"}}, {{"id", "a1"}, {"name", "Family Loaf"}}}));
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "Family")).size(), 1U);
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "Oat d")).at(0).at("id"), "a0");
    expectEveryQueryAsTheScan("renamed one by one");
    // Listed twice in one batch, a cached product and a new one: the second of each stays.
    syncWait(db().cacheProducts("biz", {{{"id", "a3"}, {"name", "First Cream"}},
                                        {{"id", "new"}, {"name", "New Cream"}},
                                        {{"id", "a3"}, {"name", "Second Cream"}},
                                        {{"id", "new"}, {"name", "Newer Cream"}}}));
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "Cream")).size(), 3U);
    EXPECT_TRUE(syncWait(db().searchProductsLocal("biz", "First")).empty());
    expectEveryQueryAsTheScan("listed twice in one batch");

    std::vector<JsonMap> batch = products("a");
    for (int index = 0; index < 1200; ++index) {
        batch.push_back(
            {{"id", "b" + std::to_string(index)}, {"name", "Bulk milk " + std::to_string(index)}});
    }
    syncWait(db().cacheProducts("biz", batch));
    expectEveryQueryAsTheScan("made anew by a large batch");

    syncWait(db().cacheProducts("biz", {{{"id", "b7"}, {"name", "Sugar 12kg"}}}));
    syncWait(db().decrementStock("biz", "a0", 2.0));
    expectEveryQueryAsTheScan("one product over a large cache, and a stock change");
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "12kg")).size(), 2U);
}

}  // namespace

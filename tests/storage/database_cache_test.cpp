/*
 * Checks how products, tills and vouchers given as JSON maps end up in the local cache tables, and
 * what the read calls return afterwards. The row tests store one map and compare the whole row as
 * text with an expected row, which fixes key order, defaults and number types together. The other
 * tests write through db() and read back by search, lookup, list or count, often with a second
 * business present. A value of the wrong type is expected to raise RecordTypeError; a product
 * batch then leaves nothing behind, while tills written before the bad one stay.
 */
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "models/record_type_error.h"
#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"

namespace {

using ::testing::UnorderedElementsAre;

// The stamp expected in updated_at and cached_at while a test leaves the clock alone: local time
// with milliseconds and no zone suffix.
const char* const kNow = "2024-05-01T09:30:00.000";

// Collects into a set, so a comparison ignores the order of the rows, and two rows with one name
// count once. A row whose name is null would throw here instead of being skipped.
std::set<std::string> names(const std::vector<JsonMap>& rows) {
    std::set<std::string> result;
    for (const JsonMap& row : rows) {
        result.insert(row.at("name").get<std::string>());
    }
    return result;
}

using DatabaseCacheTest = DatabaseFixture;

// One map as a caller passes it and the complete row it must turn into. Both are JSON values, so a
// missing key and a null can be told apart in the input.
struct ProductRowCase {
    const char* name;
    JsonMap product;
    JsonMap row;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ProductRowCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Keys in the order of the table, so that whole rows compare.
JsonMap productRow(const char* id, const char* name, JsonMap barcode, JsonMap sku, double price,
                   double cost, double stock, const char* unit, JsonMap category) {
    // The three amounts arrive as double, so a literal 7 becomes 7.0 in the row's text, which is
    // what the table must give back. Barcode, SKU and category are JSON values because they may be
    // null.
    return {{"id", id},           {"business_id", "biz"},
            {"name", name},       {"barcode", barcode},
            {"sku", sku},         {"selling_price", price},
            {"cost_price", cost}, {"stock_quantity", stock},
            {"unit_label", unit}, {"category", category},
            {"updated_at", kNow}};
}

class ProductRowTest : public DatabaseFixture,
                       public ::testing::WithParamInterface<ProductRowCase> {};

TEST_P(ProductRowTest, MapIsStoredAsItsRow) {
    // The fixture starts without products, so the one cached here is the only row the read below
    // can return.
    syncWait(db().cacheProducts("biz", {GetParam().product}));

    const std::vector<JsonMap> stored = syncWait(db().searchProductsLocal("biz", ""));
    // Stops the test when no row came back, since front() on an empty vector is undefined.
    ASSERT_EQ(stored.size(), 1u);
    // Text form, so that a double and an integer of the same value differ.
    EXPECT_EQ(stored.front().dump(), GetParam().row.dump());
}

// The first case passes cost 1200 and stock 7 as integers and expects 1200.0 and 7.0. In the
// second, " 250.25 " loses its blanks and becomes 250.25, while "lots" is no number and becomes 0
// without an error. In the third, a null barcode stays null but a null unit becomes "pc", just as
// a missing one does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductRowTest,
    ::testing::Values(
        ProductRowCase{"Full",
                       {{"id", "p1"},
                        {"name", "Milk"},
                        {"barcode", "590"},
                        {"sku", "MLK-1"},
                        {"selling_price", 1500.5},
                        {"cost_price", 1200},
                        {"stock_quantity", 7},
                        {"unit_label", "ltr"},
                        {"category", "Dairy"}},
                       productRow("p1", "Milk", "590", "MLK-1", 1500.5, 1200, 7, "ltr", "Dairy")},
        // Missing unit and cost take their defaults; prices written as text are read leniently.
        ProductRowCase{"DefaultsAndLenientNumbers",
                       {{"id", "p2"},
                        {"name", "Bread"},
                        {"selling_price", " 250.25 "},
                        {"stock_quantity", "lots"}},
                       productRow("p2", "Bread", nullptr, nullptr, 250.25, 0, 0, "pc", nullptr)},
        ProductRowCase{"NullIdNameAndUnit",
                       {{"id", nullptr},
                        {"name", nullptr},
                        {"barcode", nullptr},
                        {"selling_price", nullptr},
                        {"unit_label", nullptr}},
                       productRow("", "", nullptr, nullptr, 0, 0, 0, "pc", nullptr)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The product id decides whether a row is replaced: the second write uses the same id, so the
// count must stay 1 and both price and stamp must come from that write.
TEST_F(DatabaseCacheTest, CachingAgainReplacesTheRowWithANewerStamp) {
    syncWait(db().cacheProducts("biz", {{{"id", "p1"}, {"name", "Milk"}, {"selling_price", 100}}}));
    // Moves the clock between the two writes. Without this both would be stamped 09:30, and the
    // stamp could not show which write the row came from.
    MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime));
    syncWait(db().cacheProducts("biz", {{{"id", "p1"}, {"name", "Milk"}, {"selling_price", 120}}}));

    EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 1);
    const JsonMap row = syncWait(db().searchProductsLocal("biz", "Milk")).at(0);
    // JSON numbers compare by value here, so an integer 120 would pass as well. The number type is
    // held by the text comparison in ProductRowTest.
    EXPECT_EQ(row.at("selling_price"), 120.0);
    EXPECT_EQ(row.at("updated_at"), "2024-05-01T10:00:00.000");
}

// The first product is valid and the second has an array as its barcode. The count of 0 shows that
// the good row does not outlive the failure of a later one.
TEST_F(DatabaseCacheTest, ProductBatchIsWrittenWhollyOrNotAtAll) {
    const std::vector<JsonMap> batch = {{{"id", "p1"}, {"name", "Milk"}},
                                        {{"id", "p2"}, {"name", "Eggs"}, {"barcode", {1, 2}}}};
    EXPECT_THROW(syncWait(db().cacheProducts("biz", batch)), RecordTypeError);
    EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 0);

    // Writes the valid product again with a new one, which shows that a refused batch neither
    // blocks the next write nor leaves its ids taken.
    syncWait(db().cacheProducts("biz", {batch.front(), {{"id", "p3"}, {"name", "Rice"}}}));
    EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 2);
}

class ProductSearchTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the fixture's own, so it has to be called here, before db() is
        // first used.
        DatabaseFixture::SetUp();
        std::vector<JsonMap> products = {
            {{"id", "milk"}, {"name", "Milk"}, {"barcode", "111"}},
            {{"id", "bread"}, {"name", "Family Bread"}, {"barcode", "222"}},
            {{"id", "rice"}, {"name", "Rice 50% off"}, {"barcode", "333"}},
            {{"id", "quote"}, {"name", "Mama's Oil"}, {"barcode", "444"}},
        };
        // 21 fillers are one more than a search returns, so "Soap" alone goes past the limit. With
        // the four named products the business has 25. The fillers have no barcode, and their
        // names match none of the queries in the name test.
        for (int index = 0; index < 21; ++index) {
            products.push_back({{"id", "filler" + std::to_string(index)},
                                {"name", "Soap " + std::to_string(index)}});
        }
        syncWait(db().cacheProducts("biz", products));
        // Same name and barcode as "milk" but another id, so a lookup that ignored the business
        // could be told by the id it returns.
        syncWait(db().cacheProducts(
            "other", {{{"id", "other-milk"}, {"name", "Milk"}, {"barcode", "111"}}}));
    }
};

// "mil" also matches inside "Family", and "MIL" gives the same result, so case does not count. The
// quote in "'s O" must reach the database as data, and the match runs across the blank between two
// words.
TEST_F(ProductSearchTest, NameSearchMatchesAnywhereInTheNameOfThisBusiness) {
    struct Case {
        const char* query;
        // Hides the function names() only inside this struct; the loop below calls the function
        // and compares its result with this member.
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"mil", {"Milk", "Family Bread"}},
        {"MIL", {"Milk", "Family Bread"}},
        {"50%", {"Rice 50% off"}},
        {"'s O", {"Mama's Oil"}},
        {"zzz", {}},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(names(syncWait(db().searchProductsLocal("biz", testCase.query))), testCase.names)
            << testCase.query;
    }
}

TEST_F(ProductSearchTest, SearchReturnsAtMost20Rows) {
    // Just one name holds a percent sign, so 20 rows mean that a lone % acts as a wildcard here
    // and is not searched as text.
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "%")).size(), 20u);
    EXPECT_EQ(syncWait(db().searchProductsLocal("biz", "Soap")).size(), 20u);
    // The limit belongs to the search alone: the count gives 4 + 21 = 25 and leaves out the
    // product of the other business.
    EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 25);
}

TEST_F(ProductSearchTest, BarcodeLookupFindsOnlyThisBusinessesProduct) {
    EXPECT_EQ(syncWait(db().lookupBarcodeLocal("biz", "111"))->at("id"), "milk");
    EXPECT_EQ(syncWait(db().lookupBarcodeLocal("other", "111"))->at("id"), "other-milk");
    // An unknown barcode gives an empty optional and an unknown business a count of 0; neither is
    // a failure.
    EXPECT_FALSE(syncWait(db().lookupBarcodeLocal("biz", "999")).has_value());
    EXPECT_EQ(syncWait(db().getCachedProductCount("nobody")), 0);
}

// A till is active only with a true or a 1: the absent flag of t2, the false of t4 and the text
// "true" of t5 leave them out. t0 has no number and gets 0, so it sorts before 1 and 3 although it
// was written last.
TEST_F(DatabaseCacheTest, TillsAreStoredWithTheirFlagsAndListedActiveByNumber) {
    const std::vector<JsonMap> tills = {
        {{"id", "t3"}, {"name", "Three"}, {"till_number", 3}, {"is_active", true}},
        {{"id", "t1"},
         {"name", "One"},
         {"till_number", 1},
         {"is_active", 1},
         {"operating_enabled", true},
         {"operating_start_time", "08:00"},
         {"operating_end_time", "20:00"}},
        {{"id", "t2"}, {"name", "Absent flag"}, {"till_number", 2}},
        {{"id", "t4"}, {"name", "Off"}, {"till_number", 4}, {"is_active", false}},
        {{"id", "t5"}, {"name", "Text flag"}, {"is_active", "true"}},
        {{"id", "t0"}, {"name", "No number"}, {"is_active", true}, {"operating_enabled", 2}},
    };
    syncWait(db().cacheTills("biz", tills));

    const std::vector<JsonMap> active = syncWait(db().getCachedTills("biz"));
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0].at("id"), "t0");
    EXPECT_EQ(active[0].at("till_number"), 0);
    // The flag was given as 2, which is not taken as true and is stored as 0.
    EXPECT_EQ(active[0].at("operating_enabled"), 0);
    // The whole row as text shows that true and 1 are both stored as the integer 1.
    EXPECT_EQ(active[1].dump(), (JsonMap{{"id", "t1"},
                                         {"business_id", "biz"},
                                         {"name", "One"},
                                         {"till_number", 1},
                                         {"is_active", 1},
                                         {"operating_enabled", 1},
                                         {"operating_start_time", "08:00"},
                                         {"operating_end_time", "20:00"},
                                         {"cached_at", kNow}})
                                    .dump());
    EXPECT_EQ(active[2].at("id"), "t3");
    EXPECT_TRUE(syncWait(db().getCachedTills("other")).empty());
}

// Tills are written one at a time, unlike a product batch. t1 is stored before the numeric start
// time of t2 throws, and t3 is never reached. All three are marked active, so the list would show
// any of them that had been written.
TEST_F(DatabaseCacheTest, TillWritesBeforeABadMapStay) {
    const std::vector<JsonMap> tills = {
        {{"id", "t1"}, {"name", "One"}, {"is_active", true}},
        {{"id", "t2"}, {"name", "Two"}, {"is_active", true}, {"operating_start_time", 800}},
        {{"id", "t3"}, {"name", "Three"}, {"is_active", true}},
    };
    EXPECT_THROW(syncWait(db().cacheTills("biz", tills)), RecordTypeError);
    const std::vector<JsonMap> stored = syncWait(db().getCachedTills("biz"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("id"), "t1");
}

// As ProductRowCase, for vouchers: the map passed in and the full row of vouchers_cache it must
// give.
struct VoucherRowCase {
    const char* name;
    JsonMap voucher;
    JsonMap row;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const VoucherRowCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class VoucherRowTest : public DatabaseFixture,
                       public ::testing::WithParamInterface<VoucherRowCase> {};

TEST_P(VoucherRowTest, MapIsStoredAsItsRow) {
    syncWait(db().cacheVoucher("biz", GetParam().voucher));

    // Reads the table directly, because the voucher lookup skips inactive rows and names the id
    // voucher_id, so it could not show the stored columns.
    const std::vector<JsonMap> stored = rows("SELECT * FROM vouchers_cache");
    ASSERT_EQ(stored.size(), 1u);
    // Text form, so that a double and an integer of the same value differ.
    EXPECT_EQ(stored.front().dump(), GetParam().row.dump());
}

// Keys in the order of the table, so that whole rows compare.
JsonMap voucherRow(const char* id, const char* code, const char* type, double value, double minimum,
                   double cap, JsonMap expiry, std::int64_t maxUses, std::int64_t uses,
                   std::int64_t active) {
    // Amounts are double and counters are integers, so a default of 0 reads 0.0 in the first group
    // and 0 in the second. Swapping the types would break the text comparison.
    return {{"id", id},
            {"business_id", "biz"},
            {"code", code},
            {"discount_type", type},
            {"discount_value", value},
            {"min_subtotal", minimum},
            {"max_discount", cap},
            {"expires_at", expiry},
            {"max_uses", maxUses},
            {"uses_count", uses},
            {"is_active", active},
            {"cached_at", kNow}};
}

// A missing or null is_active means active here, the reverse of a till, while the text "true"
// counts as inactive. A max_uses of 3.9 is cut to 3, not rounded, and a numeric code 123 becomes
// the text "123".
INSTANTIATE_TEST_SUITE_P(
    Cases, VoucherRowTest,
    ::testing::Values(
        VoucherRowCase{"DefaultsAndUpperCaseCode",
                       {{"voucher_id", "v1"}, {"id", "ignored"}, {"code", "save10"}},
                       voucherRow("v1", "SAVE10", "fixed", 0, 0, 0, nullptr, 0, 0, 1)},
        // The first present, non-null key of each list wins.
        VoucherRowCase{"FallbackKeys",
                       {{"voucher_id", nullptr},
                        {"id", "v2"},
                        {"voucher_code", nullptr},
                        {"code", "abc"},
                        {"discount_amount", 250},
                        {"min_spend", 5000},
                        {"valid_until", "2024-06-01"},
                        {"is_active", nullptr}},
                       voucherRow("v2", "ABC", "fixed", 250, 5000, 0, "2024-06-01", 0, 0, 1)},
        VoucherRowCase{"FirstKeysWin",
                       {{"voucher_id", "v3"},
                        {"voucher_code", "first"},
                        {"code", "second"},
                        {"discount_type", "percentage"},
                        {"discount_value", 10},
                        {"discount_amount", 99},
                        {"min_subtotal", 100.5},
                        {"min_spend", 5000},
                        {"max_discount", 500},
                        {"expires_at", "2024-12-31T23:59:59"},
                        {"valid_until", "2030-01-01"},
                        {"max_uses", 3.9},
                        {"uses_count", 2},
                        {"is_active", 1}},
                       voucherRow("v3", "FIRST", "percentage", 10, 100.5, 500,
                                  "2024-12-31T23:59:59", 3, 2, 1)},
        VoucherRowCase{"InactiveFlags",
                       {{"id", "v4"}, {"code", 123}, {"is_active", "true"}},
                       voucherRow("v4", "123", "fixed", 0, 0, 0, nullptr, 0, 0, 0)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Voucher numbers are strict where product prices are lenient: the text "10" is refused. Using
// min_spend shows that a fallback key is checked as well as a first-choice one.
TEST_F(DatabaseCacheTest, VoucherNumberGivenAsTextIsRefusedAndNotWritten) {
    for (const char* key : {"discount_value", "min_spend", "max_discount", "max_uses"}) {
        JsonMap voucher = {{"id", "v1"}, {"code", "X"}};
        voucher[key] = "10";
        EXPECT_THROW(syncWait(db().cacheVoucher("biz", voucher)), RecordTypeError) << key;
    }
    EXPECT_TRUE(rows("SELECT * FROM vouchers_cache").empty());
}

TEST_F(DatabaseCacheTest, VoucherIsFoundByCodeInAnyCaseForItsBusinessWhileActive) {
    syncWait(db().cacheVoucher("biz", {{"id", "v1"}, {"code", "save10"}, {"discount_value", 5}}));
    syncWait(db().cacheVoucher("biz", {{"id", "v2"}, {"code", "OLD"}, {"is_active", false}}));

    // The code was given as "save10", is stored in upper case and is asked for as "Save10", so the
    // lookup has to fold case too.
    EXPECT_EQ(syncWait(db().lookupVoucherLocal("biz", "Save10", 100))->at("voucher_id"), "v1");
    EXPECT_FALSE(syncWait(db().lookupVoucherLocal("other", "SAVE10", 100)).has_value());
    EXPECT_FALSE(syncWait(db().lookupVoucherLocal("biz", "old", 100)).has_value());
    // The code must match whole; the beginning of one is not enough.
    EXPECT_FALSE(syncWait(db().lookupVoucherLocal("biz", "SAVE1", 100)).has_value());
}

}  // namespace

/*
 * Checks how a cached voucher is judged without the back office: each test caches a voucher
 * through the service and then looks it up by code and subtotal. A table of cases covers discount,
 * minimum, use limit and expiry, one voucher per case. Separate tests cover the exact map
 * returned, the uses held by queued sales, and an expiry that cannot be read. Expiry results
 * depend on the fixture's fixed clock, so the dates in the table must move with it.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "utils/failure.h"

namespace {

// The clock of the fixture stands at 2024-05-01 09:30:00 local time.
struct OfflineRuleCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    JsonMap voucher;
    double subtotal;
    // Empty means the voucher is refused, which differs from 0, an accepted voucher that takes
    // nothing off.
    std::optional<double> discount;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OfflineRuleCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class OfflineVoucherRuleTest : public DatabaseFixture,
                               public ::testing::WithParamInterface<OfflineRuleCase> {};

// Id and code are filled in here, so the table rows state only the rule they test. The voucher is
// cached as SAVE and looked up as save, so each accepted case also shows that letter case does not
// matter.
TEST_P(OfflineVoucherRuleTest, CachedVoucherGivesItsDiscountOrNone) {
    JsonMap voucher = GetParam().voucher;
    voucher["id"] = "v1";
    voucher["code"] = "SAVE";
    syncWait(db().cacheVoucher("biz", voucher));

    const std::optional<JsonMap> result =
        syncWait(db().lookupVoucherLocal("biz", "save", GetParam().subtotal));
    // Has to be an ASSERT: after a mismatch, the comparison below could read an expected discount
    // that is empty.
    ASSERT_EQ(result.has_value(), GetParam().discount.has_value());
    if (result) {
        EXPECT_DOUBLE_EQ(result->at("discount_amount").get<double>(), *GetParam().discount);
    }
}

// A cap of 0 stands for no cap, as the 150 percent case shows: it gives 150 on a subtotal of 100.
JsonMap percentage(double value, double cap = 0) {
    return {{"discount_type", "percentage"}, {"discount_value", value}, {"max_discount", cap}};
}

// A fixed 100 off plus one condition under test, so the outcome is either 100 or a refusal.
JsonMap fixedWith(const char* key, JsonMap value) {
    return {{"discount_type", "fixed"}, {"discount_value", 100}, {key, value}};
}

// Ten percent of 8000 is 800, cut to the cap of 500; of 3000 it is 300, under the cap. A fixed
// 2000 on 1500 is held to the subtotal, which a percentage is not. Rows without a discount type
// act as fixed. A use limit of 3 refuses at 3 counted uses and accepts at 2, and a limit of 0
// never refuses. A voucher expiring exactly at the clock's time still counts; one second earlier
// it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineVoucherRuleTest,
    ::testing::Values(
        OfflineRuleCase{"PercentageCapped", percentage(10, 500), 8000, 500},
        OfflineRuleCase{"PercentageUnderCap", percentage(10, 500), 3000, 300},
        OfflineRuleCase{"PercentageAboveSubtotalWithoutCap", percentage(150), 100, 150},
        // A negative value in the back office's row never raises the price.
        OfflineRuleCase{"NegativePercentage", percentage(-10), 1000, 0},
        OfflineRuleCase{
            "NegativeFixed", {{"discount_type", "fixed"}, {"discount_value", -500}}, 1000, 0},
        OfflineRuleCase{"FixedAboveSubtotal",
                        {{"discount_type", "fixed"}, {"discount_value", 2000}},
                        1500,
                        1500},
        OfflineRuleCase{"UnknownTypeActsFixed",
                        {{"discount_type", "bogus"}, {"discount_value", 2000}},
                        1500,
                        1500},
        OfflineRuleCase{"BelowMinimum", fixedWith("min_subtotal", 5000), 4999.99, std::nullopt},
        OfflineRuleCase{"AtMinimum", fixedWith("min_subtotal", 5000), 5000, 100},
        OfflineRuleCase{"UsesSpent",
                        {{"discount_value", 100}, {"max_uses", 3}, {"uses_count", 3}},
                        1000,
                        std::nullopt},
        OfflineRuleCase{
            "UsesLeft", {{"discount_value", 100}, {"max_uses", 3}, {"uses_count", 2}}, 1000, 100},
        OfflineRuleCase{"UnlimitedUses",
                        {{"discount_value", 100}, {"max_uses", 0}, {"uses_count", 99}},
                        1000,
                        100},
        OfflineRuleCase{"ExpiredOneSecondAgo", fixedWith("expires_at", "2024-05-01T09:29:59"), 1000,
                        std::nullopt},
        OfflineRuleCase{"ExpiresThisInstant", fixedWith("expires_at", "2024-05-01T09:30:00"), 1000,
                        100},
        OfflineRuleCase{"ExpiresInOneSecond", fixedWith("expires_at", "2024-05-01T09:30:01"), 1000,
                        100},
        OfflineRuleCase{"EmptyExpiry", fixedWith("expires_at", ""), 1000, 100},
        // A date alone is the start of that day.
        OfflineRuleCase{"ExpiredDate", fixedWith("expires_at", "2024-05-01"), 1000, std::nullopt},
        OfflineRuleCase{"FutureDate", fixedWith("expires_at", "2024-05-02"), 1000, 100},
        OfflineRuleCase{"ExpiredUtc", fixedWith("expires_at", "2020-01-01T00:00:00Z"), 1000,
                        std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

using OfflineVoucherTest = DatabaseFixture;

// The row uses voucher_id and voucher_code where the other tests use id and code, so both
// spellings must be understood. The code comes back in capitals whatever was cached or typed.
// Comparing the dumped text also fixes the order of the keys and the form 500.0, the cap applied
// to 10 percent of 8000.
TEST_F(OfflineVoucherTest, ValidationMapCarriesTheCachedVoucher) {
    syncWait(db().cacheVoucher("biz", {{"voucher_id", "v9"},
                                       {"voucher_code", "save10"},
                                       {"discount_type", "percentage"},
                                       {"discount_value", 10},
                                       {"max_discount", 500}}));

    const std::optional<JsonMap> result = syncWait(db().lookupVoucherLocal("biz", "Save10", 8000));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->dump(), R"json({"valid":true,"voucher_id":"v9","voucher_code":"SAVE10",)json"
                              R"json("discount_amount":500.0,"discount_type":"percentage",)json"
                              R"json("description":"Voucher SAVE10 (offline)"})json");
}

// The back office counts a use only once the sale reaches it: until then the uses of this
// terminal's queued sales count against the cached limit.
TEST_F(OfflineVoucherTest, QueuedUsesCountAgainstTheUseLimit) {
    struct Queued {
        const char* business;
        const char* voucherId;
        // Null for a sale that recorded only the code; such a sale must still count as a use.
        const char* voucherCode;
        bool sent;
    };
    struct Case {
        const char* name;
        // The uses the back office has already counted, cached as uses_count.
        int usesCounted;
        std::vector<Queued> queue;
        bool accepted;
    };
    const Queued mine{"biz", "v2", "LIMIT2", false};
    // The limit is 2, and the voucher is refused once counted and queued uses reach it: 0 + 1
    // passes, while 0 + 2 and 1 + 1 do not. In the last case only the first sale counts, since the
    // others belong to another business, use another voucher or have been sent, so 1 use leaves
    // room.
    const Case cases[] = {
        {"one use queued", 0, {mine}, true},
        {"two uses queued", 0, {mine, mine}, false},
        {"one counted, one queued", 1, {mine}, false},
        {"queued under its code alone", 0, {mine, {"biz", nullptr, "limit2", false}}, false},
        {"others' uses and sent ones",
         0,
         {mine,
          {"other_biz", "v2", "LIMIT2", false},
          {"biz", "v3", "OTHER", false},
          {"biz", "v2", "LIMIT2", true}},
         true},
    };
    // Runs on across the cases, because earlier sales stay in the table and ids must not repeat.
    int sale = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caching the same id again gives the voucher this case's count of uses.
        syncWait(db().cacheVoucher("biz", {{"id", "v2"},
                                           {"code", "LIMIT2"},
                                           {"discount_value", 200},
                                           {"max_uses", 2},
                                           {"uses_count", c.usesCounted}}));
        // Marks the sales of earlier cases as sent, so that their uses do not leak into this one.
        rows("UPDATE offline_sales SET synced = 1");
        for (const Queued& queued : c.queue) {
            const std::string id = std::to_string(++sale);
            JsonMap row = {{"id", id},
                           {"business_id", queued.business},
                           {"items_json", "[]"},
                           {"subtotal", 1000.0},
                           {"total", 800.0},
                           {"amount_paid", 800.0},
                           {"voucher_code", queued.voucherCode}};
            // Without an id the key is left out of the row altogether, leaving the code as the
            // only link to the voucher.
            if (queued.voucherId) {
                row["voucher_id"] = queued.voucherId;
            }
            syncWait(db().saveOfflineSale(row));
            if (queued.sent) {
                // Once sent, a sale's use is the back office's to count; counting it here as well
                // would charge it twice.
                syncWait(db().markSaleSynced(QString::fromStdString(id)));
            }
        }
        EXPECT_EQ(syncWait(db().lookupVoucherLocal("biz", "limit2", 1000)).has_value(), c.accepted);
    }
}

// Caching accepts the text as it is, and the lookup is what throws. An empty result would look
// like an ordinary refusal and hide the bad data.
TEST_F(OfflineVoucherTest, UnreadableExpiryIsReported) {
    syncWait(db().cacheVoucher("biz", {{"id", "v1"}, {"code", "X"}, {"expires_at", "soon"}}));
    EXPECT_THROW(syncWait(db().lookupVoucherLocal("biz", "X", 100)), Failure);
}

}  // namespace

/*
 * Checks the sandbox's sale endpoints from outside, over HTTP. Most tests build a valid sale with
 * saleRecord(), change the fields they care about, post it to checkout and compare the reply, or
 * what later reads return, with values worked out in the test. Each test gets its own fixture and
 * so its own sandbox process and data file, which is why receipt numbers start again at RCP-000001
 * and session counts cover only the test's own sales.
 */
#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using SalesTest = SandboxTest;

TEST_F(SalesTest, CheckoutAppliesVatAndAssignsReceiptNumbers) {
    // The price comes from the sandbox's own catalogue, so the expected amounts follow its data.
    const double price = product("prod_0001")["selling_price"].get<double>();
    Json sale = saleRecord({{"prod_0001", 2}}, "cash", 20000);
    // The discount and voucher go on top of the finished record; its subtotal stays the
    // undiscounted sum of the lines.
    sale["discount"] = 500.0;
    sale["voucher_id"] = "vch_save500";
    sale["voucher_code"] = "SAVE500";
    const Reply first = m_sandbox.post("/api/sales/checkout", sale);
    ASSERT_EQ(first.status, 200) << first.body;
    const double subtotal = price * 2;
    // VAT is charged on what is left after the discount. With a subtotal of 2500, for example,
    // 2000 is taxed at 7.5 percent, which gives 150 VAT and a total of 2150.
    const double vat = (subtotal - 500) * 7.5 / 100;
    EXPECT_NEAR(first.json["subtotal"].get<double>(), subtotal, 0.001);
    EXPECT_NEAR(first.json["discount"].get<double>(), 500, 0.001);
    EXPECT_NEAR(first.json["vat_rate"].get<double>(), 7.5, 1e-9);
    // The tolerance of half a cent leaves room for a server that rounds to cents, while the
    // expected value here is unrounded.
    EXPECT_NEAR(first.json["vat_amount"].get<double>(), vat, 0.005);
    EXPECT_NEAR(first.json["total"].get<double>(), subtotal - 500 + vat, 0.005);
    EXPECT_NEAR(first.json["change_due"].get<double>(), 20000 - (subtotal - 500 + vat), 0.005);
    EXPECT_EQ(first.json["receipt_number"], "RCP-000001");

    const Reply second =
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "card", 0));
    ASSERT_EQ(second.status, 200) << second.body;
    EXPECT_EQ(second.json["receipt_number"], "RCP-000002");
    // A card sale sent with nothing paid in cash must show no change, not a negative amount.
    EXPECT_EQ(second.json["change_due"], 0);
}

TEST_F(SalesTest, CheckoutLowersStock) {
    const double before = product("prod_0004")["stock_quantity"].get<double>();
    ASSERT_EQ(
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 3}}, "cash", 5000)).status,
        200);
    // product() asks the server again, so this compares the stock after the sale with the figure
    // read before it.
    EXPECT_DOUBLE_EQ(product("prod_0004")["stock_quantity"].get<double>(), before - 3);
}

TEST_F(SalesTest, OnlineSaleJoinsTheOpenShiftOfItsTill) {
    const std::string shiftId = openShift("till_1", 0);
    // The record carries no shift_id, so the sandbox has to find the open shift by the sale's
    // till.
    const Reply reply =
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "cash", 1000));
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["shift_id"], shiftId);
}

TEST_F(SalesTest, SessionsListNewestFirstWithDetail) {
    // An earlier sale is needed so that the order of the list can be seen.
    m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "cash", 1000));
    const Reply last = m_sandbox.post(
        "/api/sales/checkout", saleRecord({{"prod_0001", 2}, {"prod_0004", 3}}, "transfer", 0));
    ASSERT_EQ(last.status, 200) << last.body;

    const Reply list = m_sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}});
    ASSERT_EQ(list.status, 200);
    const Json& sessions = list.json["sessions"];
    ASSERT_EQ(sessions.size(), 2U);
    EXPECT_EQ(sessions[0]["receipt_number"], "RCP-000002");
    EXPECT_EQ(sessions[1]["receipt_number"], "RCP-000001");
    // item_count adds up quantities and does not count lines: 2 + 3 = 5.
    EXPECT_EQ(sessions[0]["item_count"], 5);
    EXPECT_EQ(sessions[0]["payment_method"], "transfer");
    EXPECT_EQ(sessions[0]["cashier_name"], kCashierName);
    EXPECT_EQ(sessions[0]["till_name"], "Till 1");
    EXPECT_TRUE(sessions[0]["sale_date"].is_string());

    // The id comes from the list, so this also checks that a listed session can be opened by that
    // id.
    const Reply detail =
        m_sandbox.get("/api/sales/by-session/" + sessions[0]["id"].get<std::string>());
    ASSERT_EQ(detail.status, 200) << detail.body;
    EXPECT_EQ(detail.json["session"]["receipt_number"], "RCP-000002");
    EXPECT_EQ(detail.json["session"]["total"], last.json["total"]);
    const Json& items = detail.json["items"];
    ASSERT_EQ(items.size(), 2U);
    // Lines come back in the order they were sent, so index 1 is the second line of the last sale.
    EXPECT_EQ(items[1]["product_id"], "prod_0004");
    EXPECT_EQ(items[1]["quantity"], 3);
    EXPECT_NEAR(items[1]["total_price"].get<double>(),
                3 * product("prod_0004")["selling_price"].get<double>(), 0.001);

    const Reply unknown = m_sandbox.get("/api/sales/by-session/sale_nothing");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.json["error"], "Sale not found");
}

TEST_F(SalesTest, CheckoutRefusals) {
    // Each case names one field to spoil in an otherwise valid sale and the status expected for
    // it, so a refusal can be traced to that field.
    struct Case {
        const char* label;
        const char* key;
        Json value;
        int status;
    };
    // Expects 400 for values that are wrong in themselves, 404 for references to things that do
    // not exist, and 409 for an offline shift the sandbox has not been told of.
    const Case cases[] = {
        {"no lines", "items", Json::array(), 400},
        {"unknown product", "items",
         Json::array({{{"product_id", "prod_none"}, {"quantity", 1}, {"unit_price", 10.0}}}), 404},
        {"zero quantity", "items",
         Json::array({{{"product_id", "prod_0004"}, {"quantity", 0}, {"unit_price", 10.0}}}), 400},
        {"unknown payment method", "payment_method", "cheque", 400},
        {"subtotal not matching lines", "subtotal", 1.0, 400},
        {"unknown cashier", "cashier_id", "staff_nobody", 404},
        {"unregistered offline shift", "shift_id", "offline_1714555800000", 409},
        {"unknown voucher", "voucher_code", "NOSUCH", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The record is built anew for every case, so one bad value does not carry over into the
        // next.
        Json sale = saleRecord({{"prod_0004", 1}}, "cash", 1000);
        // Assigning by key replaces a field that is there and adds one that is not; saleRecord()
        // sets neither shift_id nor voucher_code.
        sale[c.key] = c.value;
        const Reply reply = m_sandbox.post("/api/sales/checkout", sale);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_EQ(reply.json["success"], false);
        EXPECT_TRUE(reply.json["error"].is_string());
    }
    // No refused checkout may leave a sale behind, not even in part of the list.
    EXPECT_TRUE(m_sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}})
                    .json["sessions"]
                    .empty());
}

// The terminal sends the sum of its unrounded line totals; prices with three decimals make
// that differ from a sum of rounded lines by more than a cent.
TEST_F(SalesTest, SubtotalIsComparedUnroundedWithinDoubleNoise) {
    struct Case {
        const char* label;
        double sentSubtotal;
        int status;
    };
    // The exact sum is 30.375. Rounding each line first would give 3 * 10.13 = 30.39, more than a
    // cent away.
    const double exact = 10.125 + 10.125 + 10.125;
    for (const Case& c : {Case{"the unrounded sum", exact, 200},
                          Case{"the sum added in another order", 10.125 + (10.125 + 10.125), 200},
                          Case{"a cent away", exact + 0.01, 400}}) {
        SCOPED_TRACE(c.label);
        Json sale = saleRecord({{"prod_0001", 1}, {"prod_0002", 1}, {"prod_0003", 1}}, "card", 0);
        for (Json& line : sale["items"]) {
            // Replaces the catalogue price, which makes the subtotal from saleRecord() out of
            // date; it is overwritten below.
            line["unit_price"] = 10.125;
        }
        sale["subtotal"] = c.sentSubtotal;
        const Reply reply = m_sandbox.post("/api/sales/checkout", sale);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        if (c.status == 200) {
            // The comparison uses the unrounded 30.375, but the reply carries it rounded to cents.
            EXPECT_EQ(reply.json["subtotal"], 30.38);
        }
    }
}

TEST_F(SalesTest, QueuedSaleIsFiledUnderItsShiftAndRecordedOnce) {
    const std::string shiftId = openShift("till_2", 0);
    Json sale = saleRecord({{"prod_0004", 1}}, "cash", 1000);
    // Names the shift outright, as opposed to leaving the sandbox to find it by till.
    sale["shift_id"] = shiftId;
    sale["id"] = "1714552200123";
    sale["receipt_number"] = "OFFLINE-20240501-093000";
    const Reply first = m_sandbox.post("/api/sales/checkout", sale);
    // Posts the identical record a second time, as a terminal would after losing the first reply.
    // The repeat must succeed with the receipt number of the first sale and be marked as a
    // duplicate.
    const Reply again = m_sandbox.post("/api/sales/checkout", sale);
    ASSERT_EQ(first.status, 200) << first.body;
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(first.json["shift_id"], shiftId);
    EXPECT_EQ(first.json["offline_receipt_number"], "OFFLINE-20240501-093000");
    EXPECT_EQ(again.json["duplicate"], true);
    EXPECT_EQ(again.json["receipt_number"], first.json["receipt_number"]);
    // The duplicate flag alone would not prove it, so the list is checked to hold one sale.
    EXPECT_EQ(m_sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}})
                  .json["sessions"]
                  .size(),
              1U);
}

}  // namespace
}  // namespace sandbox_test

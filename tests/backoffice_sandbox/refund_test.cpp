/*
 * Sells goods through the sandbox back office over HTTP, posts refunds against those sales, and
 * checks the answers together with what was recorded, the stock, the shift's reconciliation and
 * the sales history. A test usually makes a sale, builds a refund from its receipt number and the
 * returned lines, changes the field it is about, and posts it with or without a key. The shift
 * opened for each test is the one its refunds name. Recorded refunds are read back through a
 * control route, so a refusal or a lost answer can be checked for what it left behind. Fixed
 * receipt and refund numbers in the expectations rely on each test starting with a fresh sandbox.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>

#include <sqlite3.h>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

struct Returned {
    std::string productId;
    int quantity = 0;
    double unitPrice = 0;
    // Taken off the line as a whole, not off each unit: two units at 3850 with a discount of 100
    // are worth 7600.
    double discount = 0;
};

// Empty for an answer without one, rather than a failed assertion inside the JSON library.
std::string errorOf(const Reply& reply) {
    // Reading a key with a default throws on anything that is not an object, so the kind is
    // checked first.
    const Json error = reply.json.is_object() ? reply.json.value("error", Json()) : Json();
    return error.is_string() ? error.get<std::string>() : "";
}

class RefundTest : public SandboxTest {
protected:
    // The base class is complete before this runs, so its sandbox can already take the request.
    // The float of 5000 is the starting point of the expected cash when the shift is closed.
    RefundTest() : m_shiftId(openShift("till_1", 5000)) {}

    static httplib::Headers keyed(const std::string& key) { return {{"Idempotency-Key", key}}; }

    double price(const std::string& productId) {
        return product(productId)["selling_price"].get<double>();
    }
    double stock(const std::string& productId) {
        return product(productId)["stock_quantity"].get<double>();
    }

    // The checkout's answer; the sale joins the shift open on its till.
    Json sell(const Json& sale) {
        // A failed sale throws, because the ASSERT macros can only be used in functions that
        // return nothing, and going on would test a refund of a sale that does not exist.
        const Reply reply = m_sandbox.post("/api/sales/checkout", sale);
        if (reply.status != 200) {
            throw std::runtime_error("checkout refused: " + reply.body);
        }
        return reply.json;
    }

    // Reads the product's present price, which is the price sold at as long as the test changes
    // neither prices nor the sale's line discount.
    Returned asSold(const std::string& productId, int quantity) {
        return {productId, quantity, price(productId), 0.0};
    }

    // A refund as a terminal posts it, paying back the returned lines' value as sold: no more
    // than their share of a sale with VAT.
    Json refundBody(const std::string& receipt, const std::vector<Returned>& lines,
                    const std::string& method = "cash", const std::string& tillId = "till_1") {
        Json items = Json::array();
        double total = 0;
        for (const Returned& line : lines) {
            items.push_back({{"product_id", line.productId},
                             {"product_name", "Returned goods"},
                             {"quantity", line.quantity},
                             {"unit_price", line.unitPrice},
                             {"discount", line.discount}});
            // Adds up the lines without VAT or a voucher's share. Tests about the exact amount
            // paid back overwrite the total afterwards.
            total += line.unitPrice * line.quantity - line.discount;
        }
        // The shift is the fixture's even when another till is named; the offline receipt tests
        // below depend on the sandbox accepting that pair.
        return Json{{"business_id", kBusinessId},
                    {"till_id", tillId},
                    {"shift_id", m_shiftId},
                    {"staff_id", kCashierId},
                    {"approver_id", nullptr},
                    {"original_receipt_number", receipt},
                    {"items", items},
                    {"refund_method", method},
                    {"total", total},
                    {"reason", "Damaged packaging"},
                    {"created_at", "2024-05-01T09:30:00.000"}};
    }

    Reply refund(const Json& body, const httplib::Headers& headers = {}) {
        return m_sandbox.post("/api/sales/refund", body, headers);
    }

    Json recordedRefunds() { return m_sandbox.get("/__control/refunds").json["refunds"]; }

    std::string m_shiftId;
};

TEST_F(RefundTest, WholeReturnIsRecordedNumberedAndRestocked) {
    // Read before the sale, so that selling and then returning everything has to bring both
    // figures back to where they started.
    const double milkStock = stock("prod_0001");
    const double tinStock = stock("prod_0004");
    const Json sale = sell(saleRecord({{"prod_0001", 2}, {"prod_0004", 3}}, "cash", 20000));
    Json body =
        refundBody(sale["receipt_number"], {asSold("prod_0001", 2), asSold("prod_0004", 3)});
    body["approver_id"] = "staff_amaka";
    // The terminal's own number does not replace the one the sandbox gives out; the answer carries
    // both.
    body["refund_number"] = "OFFLINE-RFD-20240501-093000";

    const Reply first = refund(body);

    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["success"], true);
    EXPECT_EQ(first.json["refund_number"], "RFD-000001");
    EXPECT_EQ(first.json["offline_refund_number"], "OFFLINE-RFD-20240501-093000");
    EXPECT_EQ(first.json["original_sale_id"], sale["sale_id"]);
    EXPECT_EQ(first.json["original_receipt_number"], sale["receipt_number"]);
    EXPECT_EQ(first.json["shift_id"], m_shiftId);
    EXPECT_EQ(first.json["refund_method"], "cash");
    // 2 at 3850 and 3 at 650 make 9650, the total the body asked for.
    EXPECT_DOUBLE_EQ(first.json["total"].get<double>(), 2 * price("prod_0001") + 3 * 650);
    EXPECT_DOUBLE_EQ(stock("prod_0001"), milkStock);
    EXPECT_DOUBLE_EQ(stock("prod_0004"), tinStock);

    const Json recorded = recordedRefunds();
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0]["approver_id"], "staff_amaka");
    EXPECT_EQ(recorded[0]["reason"], "Damaged packaging");
    EXPECT_EQ(recorded[0]["created_at"], "2024-05-01T09:30:00.000");
    // No key was sent, and that is recorded as null, not as an empty text.
    EXPECT_TRUE(recorded[0]["idempotency_key"].is_null());
    ASSERT_EQ(recorded[0]["items"].size(), 2U);
    EXPECT_EQ(recorded[0]["items"][1]["quantity"], 3);

    // A second refund, of another sale, shows that the numbers run on across sales.
    const Json other = sell(saleRecord({{"prod_0004", 1}}, "card", 0));
    EXPECT_EQ(
        refund(refundBody(other["receipt_number"], {asSold("prod_0004", 1)})).json["refund_number"],
        "RFD-000002");
}

TEST_F(RefundTest, PartReturnsAddUpToWhatWasSoldAndNoMore) {
    const std::string receipt =
        sell(saleRecord({{"prod_0004", 3}}, "cash", 5000))["receipt_number"];
    struct Step {
        int quantity;
        int status;
        const char* error;
    };
    // Three tins are sold. Returning 1 leaves 2, so 3 are refused; the refusal uses up nothing, so
    // the 2 can still be returned, after which even 1 is too many. The steps build on each other
    // and cannot be reordered.
    const Step steps[] = {
        {1, 200, nullptr},
        {3, 409, "Only 2 of Evaporated Milk 160g can still be returned on sale RCP-000001"},
        {2, 200, nullptr},
        {1, 409, "Every Evaporated Milk 160g of sale RCP-000001 has been returned already"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("returning " + std::to_string(step.quantity));
        const Reply reply = refund(refundBody(receipt, {asSold("prod_0004", step.quantity)}));
        EXPECT_EQ(reply.status, step.status) << reply.body;
        if (step.error) {
            EXPECT_EQ(errorOf(reply), step.error);
        }
    }
    // The two accepted steps, 1 and 2 tins; the refused ones left no record.
    EXPECT_EQ(recordedRefunds().size(), 2U);
}

TEST_F(RefundTest, SameProductTwiceInOneRefundCountsOnce) {
    const std::string receipt =
        sell(saleRecord({{"prod_0004", 2}}, "cash", 5000))["receipt_number"];
    // Either line alone would fit the 2 tins sold. Only their sum of 3 is too many, so the lines
    // have to be added up by product before they are compared with the sale.
    const Reply reply =
        refund(refundBody(receipt, {asSold("prod_0004", 2), asSold("prod_0004", 1)}));
    EXPECT_EQ(reply.status, 409) << reply.body;
    EXPECT_TRUE(recordedRefunds().empty());
}

// A returned unit pays back its share of what the customer paid: its line's value times the
// sale's total over its subtotal, which carries the voucher's share and the VAT.
TEST_F(RefundTest, PaidBackAtMostTheUnitsShareOfWhatWasPaid) {
    struct Case {
        const char* label;
        bool voucher;
        int units;
        // Over the share of the returned units.
        double extra;
        int status;
    };
    // Each case makes its own sale, so nothing paid back in one lowers the limit of the next. The
    // pairs stand on both sides of the limit: the exact share passes, and 0.01 more is refused.
    const Case cases[] = {
        {"with a voucher, the unit's share", true, 1, 0, 200},
        {"with a voucher, a cent more than the share", true, 1, 0.01, 409},
        {"with VAT, the unit's share is more than its price", false, 1, 0, 200},
        {"with VAT, a cent more than the share", false, 1, 0.01, 409},
        {"the whole sale, its total", false, 2, 0, 200},
        {"less than the share", true, 2, -100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json sale = saleRecord({{"prod_0001", 2}}, "cash", 20000);
        // The line's discount covers both units, so the subtotal has to be lowered with it: 7700
        // less 100 is 7600.
        sale["items"][0]["discount"] = 100.0;
        sale["subtotal"] = 2 * 3850.0 - 100;
        if (c.voucher) {
            sale["discount"] = 1000.0;
            sale["voucher_id"] = "vch_big5000";
            sale["voucher_code"] = "BIG5000";
        }
        const Json sold = sell(sale);
        // Taken from the sandbox's own figures, so the test needs to know neither the VAT rate nor
        // how the voucher is applied.
        const double paidPart = sold["total"].get<double>() / sold["subtotal"].get<double>();
        // One unit is worth 7600 / 2 = 3800 of the subtotal; the factor turns that into what the
        // customer paid for it.
        const double share = (2 * 3850.0 - 100) / 2 * c.units * paidPart;
        // The line's discount of 100 is split as 50 a unit, so the returned line is worth the same
        // 3800 a unit as the share worked out above.
        Json body =
            refundBody(sold["receipt_number"], {{"prod_0001", c.units, 3850.0, 50.0 * c.units}});
        body["total"] = share + c.extra;

        const Reply reply = refund(body);

        EXPECT_EQ(reply.status, c.status) << reply.body;
        if (c.status == 409) {
            // Searching backwards from position 0 can only match at the start, so 0 means the text
            // begins with these words.
            EXPECT_EQ(errorOf(reply).rfind("At most ", 0), 0U) << reply.body;
        }
    }
}

// Each refund is stored to the hundredth: part returns that pay back exactly their shares add
// up to the sale's total, and the last one is not refused for the rounding of the first ones.
TEST_F(RefundTest, PartReturnsPayBackTheWholeTotal) {
    // Three units at 3850 less 100 do not split into equal whole hundredths, and neither need the
    // total paid.
    Json sale = saleRecord({{"prod_0001", 3}}, "cash", 20000);
    sale["items"][0]["discount"] = 100.0;
    sale["subtotal"] = 3 * 3850.0 - 100;
    const Json sold = sell(sale);
    const double unitShare = sold["total"].get<double>() / 3;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Json body = refundBody(sold["receipt_number"], {{"prod_0001", 1, 3850.0, 0.0}});
        // Not rounded here, so that rounding is left to the sandbox.
        body["total"] = unitShare;
        EXPECT_EQ(refund(body).status, 200);
    }
    double paidBack = 0;
    for (const Json& recorded : recordedRefunds()) {
        paidBack += recorded["total"].get<double>();
    }
    // Dividing by three can leave each stored share a third of a hundredth off, which adds up to
    // 0.01: a total of 100.00 would be stored as three times 33.33, or 99.99. The extra 0.001 is
    // room for the error of adding doubles.
    EXPECT_NEAR(paidBack, sold["total"].get<double>(), 0.011);
}

TEST_F(RefundTest, RefusalsRecordNothing) {
    const Json sale = sell(saleRecord({{"prod_0004", 2}}, "cash", 5000));
    const std::string receipt = sale["receipt_number"];
    // Read after the sale, so any restocking by a refused refund would show as a difference.
    const double tinStock = stock("prod_0004");
    struct Case {
        const char* label;
        // Changes a body that would be accepted as it stands, so the refusal comes from this
        // change.
        std::function<void(Json&)> change;
        int status;
    };
    const Case cases[] = {
        {"no body fields", [](Json& b) { b = Json::object(); }, 400},
        {"no reason", [](Json& b) { b.erase("reason"); }, 400},
        {"till as a number", [](Json& b) { b["till_id"] = 1; }, 400},
        {"total as text", [](Json& b) { b["total"] = "1300"; }, 400},
        {"unknown refund method", [](Json& b) { b["refund_method"] = "voucher"; }, 400},
        {"zero quantity", [](Json& b) { b["items"][0]["quantity"] = 0; }, 400},
        {"fractional quantity", [](Json& b) { b["items"][0]["quantity"] = 1.5; }, 400},
        {"no lines", [](Json& b) { b["items"] = Json::array(); }, 400},
        {"total of nothing", [](Json& b) { b["total"] = 0.0; }, 400},
        {"total below nothing", [](Json& b) { b["total"] = -650.0; }, 400},
        {"discount above the price",
         [](Json& b) {
             // The total follows the line's value, 650 less 2000, so the two still agree with each
             // other.
             b["items"][0]["discount"] = 2000.0;
             b["total"] = 650.0 - 2000.0;
         },
         400},
        {"created_at not a local time", [](Json& b) { b["created_at"] = "yesterday"; }, 400},
        {"approver as a number", [](Json& b) { b["approver_id"] = 7; }, 400},
        {"unknown business", [](Json& b) { b["business_id"] = "biz_nobody"; }, 404},
        {"unknown staff", [](Json& b) { b["staff_id"] = "staff_nobody"; }, 404},
        {"deactivated staff", [](Json& b) { b["staff_id"] = "staff_ngozi"; }, 403},
        {"unknown approver", [](Json& b) { b["approver_id"] = "staff_nobody"; }, 404},
        {"unknown till", [](Json& b) { b["till_id"] = "till_9"; }, 404},
        {"unregistered offline shift", [](Json& b) { b["shift_id"] = "offline_1714555800000"; },
         409},
        {"unknown receipt", [](Json& b) { b["original_receipt_number"] = "RCP-999999"; }, 404},
        {"product not on the sale",
         [](Json& b) {
             // The price stays that of the tin, so the line still agrees with the total of 650 and
             // only the product is wrong.
             b["items"][0]["product_id"] = "prod_0001";
             b["items"][0]["unit_price"] = 650.0;
         },
         409},
        {"more than was sold",
         [](Json& b) {
             // 2 were sold. The total is raised to 3 times 650 to match the quantity.
             b["items"][0]["quantity"] = 3;
             b["total"] = 1950.0;
         },
         409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json body = refundBody(receipt, {asSold("prod_0004", 1)});
        c.change(body);
        // Each case has its own key; a shared one could bring back an earlier answer instead of
        // judging this body.
        const Reply reply = refund(body, keyed(std::string("key ") + c.label));
        EXPECT_EQ(reply.status, c.status) << reply.body;
        // A missing success field becomes null, which fails the comparison instead of throwing.
        EXPECT_EQ(reply.json.value("success", Json()), false);
        EXPECT_FALSE(errorOf(reply).empty());
    }
    EXPECT_TRUE(recordedRefunds().empty());
    EXPECT_DOUBLE_EQ(stock("prod_0004"), tinStock);
    // Refused posts kept none of their keys: the last one goes through once its fault is gone.
    const Reply again =
        refund(refundBody(receipt, {asSold("prod_0004", 1)}), keyed("key more than was sold"));
    EXPECT_EQ(again.status, 200) << again.body;
}

// Rows the demo has no way to make: a second business with its own staff and till.
void addSecondBusiness(const std::string& dataFile) {
    // Writes straight to the database file while the sandbox is running on it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile.c_str(), &db), SQLITE_OK);
    // Waits up to ten seconds for a lock the sandbox may hold, instead of failing at once as busy.
    sqlite3_busy_timeout(db, 10000);
    char* error = nullptr;
    // The rows name no columns, so the values have to follow the order and number of the columns
    // in each table; a change to the schema has to be made here as well.
    const int rc = sqlite3_exec(
        db,
        "INSERT INTO businesses VALUES ('biz_corner', 'Corner Shop', 'corner@shop.example',"
        " 'Lagos', '0800', 'Ada', 'NGN', 0, 0);"
        "INSERT INTO staff VALUES ('staff_ada', 'biz_corner', 'Ada Eke', 'manager', 'x', 1, 0,"
        " NULL, NULL);"
        "INSERT INTO tills VALUES ('till_corner', 'biz_corner', 'Counter', 1, 1, 0, NULL, NULL);",
        nullptr, nullptr, &error);
    // The message stays null on success, and a string must not be built from null. It is copied
    // before SQLite's own buffer is freed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Comes last because a failed assertion returns at once and would skip freeing the message and
    // closing the connection.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

TEST_F(RefundTest, SaleOfAnotherBusinessIsNotFound) {
    const std::string receipt =
        sell(saleRecord({{"prod_0004", 1}}, "cash", 5000))["receipt_number"];
    // An assertion that fails inside the helper only leaves the helper; this wrapper ends the test
    // too.
    ASSERT_NO_FATAL_FAILURE(addSecondBusiness(m_dir.file("sandbox.db")));
    const Reply opened = m_sandbox.post("/api/cash-shifts/open", {{"business_id", "biz_corner"},
                                                                  {"till_id", "till_corner"},
                                                                  {"staff_id", "staff_ada"},
                                                                  {"opening_float", 0}});
    ASSERT_EQ(opened.status, 200) << opened.body;
    Json body = refundBody(receipt, {asSold("prod_0004", 1)}, "cash", "till_corner");
    // Business, staff, till and shift all belong together now, so the only thing that does not fit
    // is the receipt of the first business.
    body["business_id"] = "biz_corner";
    body["staff_id"] = "staff_ada";
    body["shift_id"] = opened.json["shift_id"];

    const Reply reply = refund(body);

    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_EQ(errorOf(reply), "Sale " + receipt + " not found");
    EXPECT_TRUE(recordedRefunds().empty());
}

// Offline receipt numbers are the second a sale was made: two tills can share one.
TEST_F(RefundTest, OfflineReceiptNumberFindsTheSaleAndTheTillBreaksATie) {
    const std::string offline = "OFFLINE-20240501-093000";
    // Five tins each, so that the refunds below never run out of units and a 409 can only come
    // from the receipt number.
    const auto sellOffline = [&](const std::string& tillId) {
        Json sale = saleRecord({{"prod_0004", 5}}, "cash", 5000, tillId);
        sale["receipt_number"] = offline;
        return sell(sale);
    };
    const Json atTill1 = sellOffline("till_1");
    // While a single sale has the number, the till does not matter: till_2 can refund what till_1
    // sold.
    const Reply only = refund(refundBody(offline, {asSold("prod_0004", 1)}, "cash", "till_2"));
    ASSERT_EQ(only.status, 200) << only.body;
    EXPECT_EQ(only.json["original_sale_id"], atTill1["sale_id"]);
    EXPECT_EQ(only.json["original_receipt_number"], atTill1["receipt_number"]);

    const Json atTill2 = sellOffline("till_2");
    struct Case {
        const char* tillId;
        int status;
        Json saleId;
    };
    // With one sale at each of two tills, the refund's own till decides. till_3 sold neither, so
    // nothing breaks the tie and the refund is refused, with no sale id in the answer.
    for (const Case& c : {Case{"till_1", 200, atTill1["sale_id"]},
                          Case{"till_2", 200, atTill2["sale_id"]}, Case{"till_3", 409, nullptr}}) {
        SCOPED_TRACE(c.tillId);
        const Reply reply = refund(refundBody(offline, {asSold("prod_0004", 1)}, "cash", c.tillId));
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_EQ(reply.json.value("original_sale_id", Json(nullptr)), c.saleId);
    }

    // Now till_1 has sold two of the three sales under this number, so its name no longer settles
    // which one is meant.
    sellOffline("till_1");
    const Reply tied = refund(refundBody(offline, {asSold("prod_0004", 1)}, "cash", "till_1"));
    EXPECT_EQ(tied.status, 409) << tied.body;
    EXPECT_EQ(errorOf(tied),
              "Receipt " + offline +
                  " names 3 sales of this business and the refund's till till_1 sold 2 of them: "
                  "the sale cannot be told");
}

TEST_F(RefundTest, RepeatedKeyGetsTheFirstAnswerAndRecordsOnce) {
    const std::string receipt =
        sell(saleRecord({{"prod_0004", 3}}, "cash", 5000))["receipt_number"];
    const Json body = refundBody(receipt, {asSold("prod_0004", 1)});
    const double tinStock = stock("prod_0004");

    const Reply first = refund(body, keyed("refund-1"));
    const Reply again = refund(body, keyed("refund-1"));

    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(again.status, 200);
    // The bodies are compared as text: the repeat gets the stored answer, with the same refund
    // number, and not a newly made one.
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(recordedRefunds().size(), 1U);
    EXPECT_EQ(recordedRefunds()[0]["idempotency_key"], "refund-1");
    // One tin came back, not two, so the repeat did not restock either.
    EXPECT_DOUBLE_EQ(stock("prod_0004"), tinStock + 1);
    // The same body under a new key is a new refund. It returns the second of the three tins.
    EXPECT_EQ(refund(body, keyed("refund-2")).json["refund_number"], "RFD-000002");

    // A key names one operation: a sale's key is no refund's, nor the other way round.
    const Json sale = saleRecord({{"prod_0004", 1}}, "cash", 5000);
    ASSERT_EQ(m_sandbox.post("/api/sales/checkout", sale, keyed("sale-key")).status, 200);
    // One tin could still be returned, so it is the key and not the quantity that is refused here.
    EXPECT_EQ(refund(body, keyed("sale-key")).status, 409);
    EXPECT_EQ(m_sandbox.post("/api/sales/checkout", sale, keyed("refund-1")).status, 409);
    // Still the refunds of refund-1 and refund-2; neither clash of keys recorded another.
    EXPECT_EQ(recordedRefunds().size(), 2U);
}

TEST_F(RefundTest, WithheldAnswerLeavesTheRefundRecordedOnceUnderItsKey) {
    const std::string receipt =
        sell(saleRecord({{"prod_0004", 3}}, "cash", 5000))["receipt_number"];
    const Json body = refundBody(receipt, {asSold("prod_0004", 1)});
    // With this fault the sandbox carries out the refund but keeps its answer back, as when a
    // connection is lost after the work is done.
    ASSERT_EQ(
        m_sandbox
            .post("/__control/faults", {{"mode", "withhold"}, {"path_prefix", "/api/sales/refund"}})
            .status,
        200);

    const Reply lost = refund(body, keyed("refund-withheld"));
    // Status 0 stands for no answer at all. The terminal cannot tell from it whether the refund
    // was made, which is why the key has to.
    EXPECT_EQ(lost.status, 0);
    ASSERT_EQ(recordedRefunds().size(), 1U);

    // Gets through without the fault being cleared, and has to describe the refund already
    // recorded: its number and id are compared with the record, since there is no first answer to
    // compare with.
    const Reply repeat = refund(body, keyed("refund-withheld"));
    ASSERT_EQ(repeat.status, 200) << repeat.body;
    EXPECT_EQ(repeat.json["refund_number"], recordedRefunds()[0]["refund_number"]);
    EXPECT_EQ(repeat.json["refund_id"], recordedRefunds()[0]["id"]);
    EXPECT_EQ(refund(body, keyed("refund-withheld")).body, repeat.body);
    EXPECT_EQ(recordedRefunds().size(), 1U);
}

TEST_F(RefundTest, CashRefundsLeaveTheExpectedCashCardRefundsDoNot) {
    // The three refunds below give back one milk in cash, one tin to the card and one tin in cash.
    const Json cashSale = sell(saleRecord({{"prod_0001", 2}}, "cash", 20000));
    const Json cardSale = sell(saleRecord({{"prod_0004", 2}}, "card", 0));
    ASSERT_EQ(refund(refundBody(cashSale["receipt_number"], {asSold("prod_0001", 1)})).status, 200);
    ASSERT_EQ(
        refund(refundBody(cardSale["receipt_number"], {asSold("prod_0004", 1)}, "card")).status,
        200);
    // Cash paid back for a card sale leaves the drawer all the same.
    ASSERT_EQ(refund(refundBody(cardSale["receipt_number"], {asSold("prod_0004", 1)})).status, 200);

    const Reply closed =
        m_sandbox.post("/api/cash-shifts/close",
                       {{"shift_id", m_shiftId}, {"closing_count", 10000}, {"notes", nullptr}});

    ASSERT_EQ(closed.status, 200) << closed.body;
    const Json& recon = closed.json["reconciliation"];
    const double cashTotal = cashSale["total"].get<double>();
    // The milk at 3850 and the tin paid back in cash at 650 make 4500. The tin refunded to the
    // card is left out, and how the tin was first paid for plays no part.
    const double cashRefunds = 3850 + 650;
    EXPECT_DOUBLE_EQ(recon["cash_refunds"].get<double>(), cashRefunds);
    EXPECT_NEAR(recon["expected_cash"].get<double>(), 5000 + cashTotal - cashRefunds, 0.001);
    // Counted cash less expected cash, so a surplus is positive and a shortage negative.
    EXPECT_NEAR(recon["discrepancy"].get<double>(), 10000 - (5000 + cashTotal - cashRefunds),
                0.001);
    EXPECT_NEAR(recon["cash_sales"].get<double>(), cashTotal, 0.001);
    // Refunds do not lower the sales figures: both sales count in full, and the transaction count
    // of 2 leaves out the three refunds.
    EXPECT_NEAR(recon["total_sales"].get<double>(), cashTotal + cardSale["total"].get<double>(),
                0.001);
    EXPECT_EQ(recon["transaction_count"], 2);
}

TEST_F(RefundTest, HistoryShowsWhatWasReturnedOfEachLine) {
    // The same product on two lines is returned from its first line first.
    const Json sale =
        sell(saleRecord({{"prod_0004", 2}, {"prod_0001", 1}, {"prod_0004", 3}}, "cash", 20000));
    const Json untouched = sell(saleRecord({{"prod_0004", 1}}, "card", 0));
    // Asks for 3 tins without naming a line; the sale has 2 on its first line and 3 on its last.
    ASSERT_EQ(refund(refundBody(sale["receipt_number"], {asSold("prod_0004", 3)})).status, 200);

    const Reply list = m_sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}});
    ASSERT_EQ(list.status, 200) << list.body;
    ASSERT_EQ(list.json["sessions"].size(), 2U);
    // The newest sale comes first, so the sale with the refund is at index 1.
    EXPECT_EQ(list.json["sessions"][0]["id"], untouched["sale_id"]);
    EXPECT_EQ(list.json["sessions"][0]["refunded_total"], 0);
    EXPECT_DOUBLE_EQ(list.json["sessions"][1]["refunded_total"].get<double>(), 3 * 650);
    // The sale keeps its original total; what was paid back stands beside it in a field of its
    // own.
    EXPECT_EQ(list.json["sessions"][1]["total"], sale["total"]);

    const Reply detail =
        m_sandbox.get("/api/sales/by-session/" + sale["sale_id"].get<std::string>());
    ASSERT_EQ(detail.status, 200) << detail.body;
    EXPECT_DOUBLE_EQ(detail.json["session"]["refunded_total"].get<double>(), 3 * 650);
    const Json& items = detail.json["items"];
    ASSERT_EQ(items.size(), 3U);
    struct Line {
        int quantity;
        int returned;
    };
    // The first line gives both of its tins and the last line the one still needed; the milk
    // between them is untouched.
    const Line expected[] = {{2, 2}, {1, 0}, {3, 1}};
    // The size was asserted above, so the index stays within the expected lines.
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(items[i]["quantity"], expected[i].quantity);
        EXPECT_EQ(items[i]["returned_quantity"], expected[i].returned);
        EXPECT_TRUE(items[i]["total_price"].is_number());
    }
}

TEST(RefundOptionTest, NoRefundsMakesTheRouteUnknown) {
    TempDir dir;
    SandboxProcess sandbox(dir.file("data.db"), {"--no-refunds"});
    // An empty body would get a 400 if the route were there, as the refusals above show, so the
    // 404 is about the route itself.
    const Reply reply = sandbox.post("/api/sales/refund", Json::object());
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(errorOf(reply), "Not found: POST /api/sales/refund");
    // The option takes away the refund route only; the sales history still answers.
    EXPECT_EQ(sandbox.get("/api/sales/sessions", {{"business_id", kBusinessId}}).status, 200);
}

}  // namespace
}  // namespace sandbox_test

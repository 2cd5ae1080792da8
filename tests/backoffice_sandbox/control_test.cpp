/*
 * Tests the control endpoints that make the sandbox misbehave on purpose and report what it
 * received. A test arms a fault with a POST to /__control/faults, sends ordinary API requests, and
 * checks which of them are hit and how the client sees it. Requests and sales are then read back
 * through /__control/requests and /__control/sales. Log entries and armed faults live in the
 * sandbox process, so tests that count requests clear the log first.
 */
#include <chrono>
#include <future>

#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using ControlTest = SandboxTest;

// Holds nothing but the business id, so it also serves the profile request below.
const httplib::Params kVatQuery = {{"business_id", kBusinessId}};

TEST_F(ControlTest, UnknownRouteAnswersJson404AndIsLogged) {
    const Reply reply = m_sandbox.get("/api/no/such/route");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json["success"], false);
    EXPECT_TRUE(reply.json["error"].is_string());
    const Json requests = m_sandbox.get("/__control/requests").json["requests"];
    ASSERT_FALSE(requests.empty());
    // The last entry is the unknown route and not this read of the log, so reading it does not add
    // an entry ahead of its own answer.
    EXPECT_EQ(requests.back()["path"], "/api/no/such/route");
}

TEST_F(ControlTest, StatusFaultStrikesMatchingPathsForItsCount) {
    ASSERT_EQ(m_sandbox
                  .post("/__control/faults", {{"mode", "status"},
                                              {"count", 2},
                                              {"path_prefix", "/api/business"},
                                              {"status", 503},
                                              {"body", R"({"success":false,"error":"Down"})"}})
                  .status,
              200);
    // Outside the prefix, so it is answered normally and must not use up one of the two strikes:
    // both VAT requests below are still hit, and the third gets through.
    EXPECT_EQ(m_sandbox.get("/api/settings/profile", kVatQuery).status, 200);
    for (int i = 0; i < 2; ++i) {
        const Reply faulted = m_sandbox.get("/api/business/vat", kVatQuery);
        EXPECT_EQ(faulted.status, 503);
        EXPECT_EQ(faulted.json["error"], "Down");
    }
    EXPECT_EQ(m_sandbox.get("/api/business/vat", kVatQuery).status, 200);
}

TEST_F(ControlTest, HtmlFaultAnswersAPage) {
    m_sandbox.post("/__control/faults", {{"mode", "html"}, {"status", 200}});
    const Reply reply = m_sandbox.get("/api/business/vat", kVatQuery);
    EXPECT_EQ(reply.status, 200);
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // body begins with the doctype.
    EXPECT_EQ(reply.body.rfind("<!DOCTYPE html>", 0), 0U);
}

TEST_F(ControlTest, DropFaultClosesTheConnectionWithoutAnswer) {
    m_sandbox.post("/__control/faults", {{"mode", "drop"}, {"path_prefix", "/api/sales"}});
    const Reply dropped =
        m_sandbox.post("/api/sales/checkout", saleRecord({{"prod_0004", 1}}, "cash", 1000));
    // The helper reports status 0 when no HTTP answer came, which sets a dropped connection apart
    // from any error status.
    EXPECT_EQ(dropped.status, 0);
    // This path does not match the prefix, and its answer shows that the sandbox is still running
    // after the drop.
    EXPECT_EQ(m_sandbox.get("/api/business/vat", kVatQuery).status, 200);
}

TEST_F(ControlTest, SlowFaultOutlastsAShortClientLimit) {
    m_sandbox.post("/__control/faults", {{"mode", "slow"}, {"delay_ms", 1500}});
    httplib::Client impatient("127.0.0.1", m_sandbox.port());
    // Well below the 1500 ms delay, so the client gives up first; the helper's request afterwards
    // still gets its 200.
    impatient.set_read_timeout(std::chrono::milliseconds(300));
    EXPECT_FALSE(impatient.Get("/api/business/vat?business_id=biz_freshmart"));
    EXPECT_EQ(m_sandbox.get("/api/business/vat", kVatQuery).status, 200);
}

TEST_F(ControlTest, HeldFaultWaitsForTheFirstReleaseAfterItWasArmed) {
    // Armed twice below. The "held" field in the body marks an answer as coming from the fault,
    // since the status 200 alone would look like a normal one.
    const Json held = {{"mode", "status"},
                       {"status", 200},
                       {"hold", true},
                       {"path_prefix", "/api/business/vat"},
                       {"body", R"({"success":true,"held":true})"}};
    // Released before its request came: the request is not held at all (a client with a
    // limit fails the test instead of hanging it).
    m_sandbox.post("/__control/faults", held);
    m_sandbox.post("/__control/faults/release", Json::object());
    httplib::Client client("127.0.0.1", m_sandbox.port());
    client.set_read_timeout(std::chrono::seconds(60));
    const auto early = client.Get("/api/business/vat?business_id=biz_freshmart");
    ASSERT_TRUE(early);
    EXPECT_EQ(Json::parse(early->body)["held"], true);

    // Armed after that release, the next one waits for a release of its own.
    m_sandbox.post("/__control/requests/clear", Json::object());
    m_sandbox.post("/__control/faults", held);
    // The request blocks until the release, so it runs on a thread of its own while this one uses
    // m_sandbox. The future is declared after client and destroyed before it, and its destructor
    // waits for the task, so the client outlives its use.
    std::future<httplib::Result> waiting = std::async(std::launch::async, [&] {
        return client.Get("/api/business/vat?business_id=biz_freshmart");
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls until the request is logged, which happens on arrival and before it is answered. Each
    // pass is a full round trip to the sandbox, and the deadline ends the loop if the request
    // never arrives.
    while (m_sandbox.get("/__control/requests").json["requests"].empty() &&
           std::chrono::steady_clock::now() < deadline) {
    }
    // A zero wait just asks whether the answer is there; timeout means that the request is still
    // held.
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    m_sandbox.post("/__control/faults/release", Json::object());
    const httplib::Result late = waiting.get();
    ASSERT_TRUE(late);
    EXPECT_EQ(Json::parse(late->body)["held"], true);
}

TEST_F(ControlTest, MalformedFaultIsRefused) {
    EXPECT_EQ(m_sandbox.post("/__control/faults", {{"mode", "explode"}}).status, 400);
    EXPECT_EQ(m_sandbox.post("/__control/faults", {{"mode", "status"}, {"count", 0}}).status, 400);
    EXPECT_EQ(m_sandbox.post("/__control/faults", {{"mode", "silent"}, {"count", 0}}).status, 400);
    // The prefixes to leave out are refused when given as a bare string.
    EXPECT_EQ(m_sandbox.post("/__control/faults", {{"mode", "silent"}, {"except_prefixes", "/api"}})
                  .status,
              400);
    // A refused fault must leave nothing armed, or it would hit later requests.
    EXPECT_TRUE(m_sandbox.get("/__control/faults").json["faults"].empty());
}

TEST_F(ControlTest, RequestLogShowsWhatArrived) {
    m_sandbox.post("/__control/requests/clear", Json::object());
    m_sandbox.get("/api/products", {{"business_id", kBusinessId}, {"search", "rice"}});
    m_sandbox.post("/api/vouchers/validate",
                   {{"business_id", kBusinessId}, {"code", "SAVE500"}, {"subtotal", 1500.0}});

    const Json requests = m_sandbox.get("/__control/requests").json["requests"];
    // Exactly the two API requests count; fetching the log does not show up in it.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["path"], "/api/products");
    EXPECT_EQ(requests[0]["query"]["search"], "rice");
    EXPECT_EQ(requests[1]["method"], "POST");
    // The raw text is kept as it arrived, with 1500.0 still carrying its decimal, next to the
    // parsed form checked below.
    EXPECT_EQ(requests[1]["body"],
              R"({"business_id":"biz_freshmart","code":"SAVE500","subtotal":1500.0})");
    EXPECT_EQ(requests[1]["json"]["code"], "SAVE500");

    m_sandbox.post("/__control/requests/clear", Json::object());
    EXPECT_TRUE(m_sandbox.get("/__control/requests").json["requests"].empty());
}

TEST_F(ControlTest, SalesListShowsEveryRecordedSaleWithItsKeyAmountsAndLines) {
    Json keyed = saleRecord({{"prod_0004", 2}, {"prod_0001", 1}}, "cash", 100000);
    keyed["customer_name"] = "Keyed";
    const Json keyedAnswer =
        m_sandbox.post("/api/sales/checkout", keyed, {{"Idempotency-Key", "key-a"}}).json;
    // The same key again: three checkouts are posted in all, yet the list must hold two sales.
    m_sandbox.post("/api/sales/checkout", keyed, {{"Idempotency-Key", "key-a"}});
    Json plain = saleRecord({{"prod_0001", 3}}, "card", 0);
    plain["discount"] = 500.0;
    plain["voucher_id"] = "vch_save500";
    plain["voucher_code"] = "SAVE500";
    m_sandbox.post("/api/sales/checkout", plain);

    const Json sales = m_sandbox.get("/__control/sales").json["sales"];

    ASSERT_EQ(sales.size(), 2U);
    // Sales are listed in the order in which they were recorded, so the keyed one comes first.
    EXPECT_EQ(sales[0]["id"], keyedAnswer["sale_id"]);
    EXPECT_EQ(sales[0]["idempotency_key"], "key-a");
    EXPECT_EQ(sales[0]["customer_name"], "Keyed");
    EXPECT_EQ(sales[0]["payment_method"], "cash");
    EXPECT_DOUBLE_EQ(sales[0]["subtotal"].get<double>(), keyed["subtotal"].get<double>());
    // Compared with the total the sandbox answered, while the subtotal above is compared with what
    // was sent.
    EXPECT_DOUBLE_EQ(sales[0]["total"].get<double>(), keyedAnswer["total"].get<double>());
    EXPECT_DOUBLE_EQ(sales[0]["amount_paid"].get<double>(), 100000);
    ASSERT_EQ(sales[0]["items"].size(), 2U);
    EXPECT_EQ(sales[0]["items"][0]["product_id"], "prod_0004");
    EXPECT_EQ(sales[0]["items"][0]["quantity"], 2);
    EXPECT_EQ(sales[0]["items"][1]["product_id"], "prod_0001");
    EXPECT_DOUBLE_EQ(sales[0]["items"][1]["unit_price"].get<double>(),
                     product("prod_0001")["selling_price"].get<double>());

    // A sale posted without the header still has the field, with null in it.
    EXPECT_TRUE(sales[1]["idempotency_key"].is_null());
    EXPECT_EQ(sales[1]["payment_method"], "card");
    EXPECT_DOUBLE_EQ(sales[1]["discount"].get<double>(), 500);
    EXPECT_EQ(sales[1]["voucher_code"], "SAVE500");
    ASSERT_EQ(sales[1]["items"].size(), 1U);
    EXPECT_EQ(sales[1]["items"][0]["quantity"], 3);
}

}  // namespace
}  // namespace sandbox_test

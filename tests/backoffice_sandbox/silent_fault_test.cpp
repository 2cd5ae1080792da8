/*
 * Checks that a sandbox told to go silent on some paths holds the matching connections open
 * without sending a byte, and closes them once the faults are cleared or the process stops. Each
 * test arms a fault through the control endpoints, sends the requests to be held as RawRequest
 * objects and polls the request log to learn that the hold has begun. Requests that should be
 * answered go through the fixture's client. The order matters: arm, send, wait for the log, clear
 * or stop, and only then read the held connections to their end.
 */
#include <memory>
#include <thread>

#include "raw_request.h"
#include "sandbox_process.h"

namespace sandbox_test {
namespace {

using SilentFaultTest = SandboxTest;

const httplib::Params kBusiness = {{"business_id", kBusinessId}};

// How long a held exchange may take to end on a loaded machine; no answer is timed by it.
constexpr std::chrono::seconds kPatience(30);

Json requestLog(SandboxProcess& sandbox) {
    // Copied out of the temporary Reply, so callers may iterate or index it afterwards. Without a
    // JSON answer the result is null, which iterates as empty, and polling simply goes on.
    return sandbox.get("/__control/requests").json["requests"];
}

// The log shows a silenced request only once its connection is held.
bool waitForSilenced(SandboxProcess& sandbox, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        std::size_t silenced = 0;
        for (const Json& entry : requestLog(sandbox)) {
            // Each log entry has to carry "silenced", since operator[] on a const Json does not
            // add a missing key.
            silenced += entry["silenced"] == true ? 1 : 0;
        }
        // The count covers the whole log since it was last cleared, so callers pass the number
        // held so far, not the number newly sent.
        if (silenced >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void expectClosedWithoutAnswer(RawRequest& held) {
    // Both checks are needed: an empty text alone would also fit a connection that is still open
    // when the patience runs out.
    const RawRequest::Ending ending = held.readToEnd(kPatience);
    EXPECT_TRUE(ending.closedByServer);
    EXPECT_EQ(ending.received, "");
}

std::size_t salesRecorded(SandboxProcess& sandbox) {
    // Reads a path outside the checkout prefix, so it still answers while the checkout is
    // silenced.
    return sandbox.get("/api/sales/sessions", kBusiness).json["sessions"].size();
}

TEST_F(SilentFaultTest, SilencedCheckoutIsHeldUnrecordedUntilTheFaultIsCleared) {
    openShift("till_1", 0);
    const Json sale = saleRecord({{"prod_0004", 1}}, "cash", 1000);
    const Reply armed = m_sandbox.post(
        "/__control/faults", {{"mode", "silent"}, {"path_prefix", "/api/sales/checkout"}});
    ASSERT_EQ(armed.status, 200) << armed.body;
    // No count was given, so the fault has no limit and lasts until it is cleared.
    EXPECT_TRUE(armed.json["fault"]["count"].is_null());

    // The fixture's post() waits for a reply, which would block the test here; a RawRequest lets
    // it go on while the exchange is held.
    RawRequest held(m_sandbox.port(), "POST", "/api/sales/checkout", sale.dump());
    ASSERT_TRUE(waitForSilenced(m_sandbox, 1));
    // The checkout is the last entry because only control requests have followed it, and those are
    // not logged.
    const Json logged = requestLog(m_sandbox).back();
    EXPECT_EQ(logged["path"], "/api/sales/checkout");
    EXPECT_EQ(logged["json"], sale);

    EXPECT_EQ(m_sandbox.get("/api/business/vat", kBusiness).status, 200);
    EXPECT_EQ(salesRecorded(m_sandbox), 0U);
    EXPECT_EQ(m_sandbox.get("/__control/faults").json["faults"].size(), 1U);
    EXPECT_TRUE(held.unanswered());

    ASSERT_EQ(m_sandbox.post("/__control/faults/clear", Json::object()).status, 200);
    expectClosedWithoutAnswer(held);
    // Clearing drops the held sale instead of running it late. The same sale posted again must
    // therefore bring the count to 1, not 2.
    EXPECT_EQ(salesRecorded(m_sandbox), 0U);
    EXPECT_EQ(m_sandbox.post("/api/sales/checkout", sale).status, 200);
    EXPECT_EQ(salesRecorded(m_sandbox), 1U);
}

struct Probe {
    std::string method;
    std::string path;
    // The expected outcome, which also decides how the probe is sent: held on its own connection,
    // or answered through the client.
    bool silenced;
};

struct SilenceCase {
    const char* name;
    std::vector<Json> faults;
    std::vector<Probe> probes;  // sent in order
};

TEST_F(SilentFaultTest, SilencesOnlyThePathsItIsArmedFor) {
    // Shift, sale and barcode are prepared before any fault is armed, so the preparation cannot
    // run into a silenced path.
    openShift("till_1", 0);
    const Json sale = saleRecord({{"prod_0004", 1}}, "cash", 1000);
    const std::string scan =
        "/api/inventory/barcode/" + product("prod_0010")["barcode"].get<std::string>();
    // With a count of 2, the first two matching requests are held and the third gets its 200. With
    // except_prefixes the match is turned round: /api/sales/sessions is held because it starts
    // with neither exception.
    const std::vector<SilenceCase> cases = {
        {"one prefix, until cleared",
         {{{"mode", "silent"}, {"path_prefix", "/api/products"}}},
         {{"GET", "/api/products", true},
          {"GET", "/api/business/vat", false},
          {"GET", "/api/products", true}}},
        {"several prefixes, one fault each",
         {{{"mode", "silent"}, {"path_prefix", "/api/products"}},
          {{"mode", "silent"}, {"path_prefix", "/api/inventory"}}},
         {{"GET", "/api/products", true},
          {"GET", scan, true},
          {"POST", "/api/sales/checkout", false}}},
        {"all paths but some",
         {{{"mode", "silent"}, {"except_prefixes", {"/api/sales/checkout", "/api/business"}}}},
         {{"GET", "/api/products", true},
          {"GET", "/api/business/vat", false},
          {"POST", "/api/sales/checkout", false},
          {"GET", "/api/sales/sessions", true}}},
        {"a count given",
         {{{"mode", "silent"}, {"path_prefix", "/api/business"}, {"count", 2}}},
         {{"GET", "/api/business/vat", true},
          {"GET", "/api/business/vat", true},
          {"GET", "/api/business/vat", false}}},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the log afresh for each case, so that the silenced count and the indexes below
        // match this case's probes alone.
        m_sandbox.post("/__control/requests/clear", Json::object());
        for (const Json& fault : c.faults) {
            ASSERT_EQ(m_sandbox.post("/__control/faults", fault).status, 200);
        }
        std::vector<std::unique_ptr<RawRequest>> held;
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(probe.method + " " + probe.path);
            // The raw request needs its query written into the target, yet the log is expected to
            // show the path without it.
            const std::string target = probe.path + "?business_id=" + kBusinessId;
            if (probe.silenced) {
                held.push_back(
                    std::make_unique<RawRequest>(m_sandbox.port(), probe.method, target));
                // Waiting after each send keeps the log in probe order. In the first case this
                // waits for 1 after the first probe and for 2 after the third.
                ASSERT_TRUE(waitForSilenced(m_sandbox, held.size()));
            } else {
                const Reply reply = probe.method == "POST" ? m_sandbox.post(probe.path, sale)
                                                           : m_sandbox.get(probe.path, kBusiness);
                EXPECT_EQ(reply.status, 200) << reply.body;
            }
        }
        const Json log = requestLog(m_sandbox);
        ASSERT_EQ(log.size(), c.probes.size());
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i]["path"], c.probes[i].path);
            EXPECT_EQ(log[i]["silenced"], c.probes[i].silenced);
        }
        // Ends this case's faults before the next case arms its own, and releases the held
        // connections that are read next.
        ASSERT_EQ(m_sandbox.post("/__control/faults/clear", Json::object()).status, 200);
        for (const auto& request : held) {
            expectClosedWithoutAnswer(*request);
        }
    }
}

TEST_F(SilentFaultTest, ControlEndpointsAnswerWhileMoreRequestsAreHeldThanTheServerHasWorkers) {
    // Well above the sandbox's worker pool and httplib's default one.
    constexpr std::size_t kHeld = 40;
    ASSERT_EQ(
        m_sandbox.post("/__control/faults", {{"mode", "silent"}, {"path_prefix", "/api/products"}})
            .status,
        200);
    std::vector<std::unique_ptr<RawRequest>> held;
    while (held.size() < kHeld) {
        held.push_back(std::make_unique<RawRequest>(m_sandbox.port(), "GET",
                                                    "/api/products?business_id=biz_freshmart"));
        // Sent one at a time, so a failure tells how many connections were held before the sandbox
        // stopped keeping up.
        ASSERT_TRUE(waitForSilenced(m_sandbox, held.size())) << held.size() << " sent";
    }

    EXPECT_EQ(m_sandbox.get("/__control/faults").json["faults"].size(), 1U);
    EXPECT_EQ(m_sandbox.get("/api/business/vat", kBusiness).status, 200);
    ASSERT_EQ(m_sandbox.post("/__control/faults/clear", Json::object()).status, 200);
    for (const auto& request : held) {
        expectClosedWithoutAnswer(*request);
    }
    EXPECT_EQ(m_sandbox.get("/api/products", kBusiness).status, 200);
}

TEST_F(SilentFaultTest, StopsPromptlyWhileRequestsAreHeld) {
    // Without a prefix the fault covers the VAT path too, but the control endpoints must still
    // answer or the wait below could not succeed.
    ASSERT_EQ(m_sandbox.post("/__control/faults", {{"mode", "silent"}}).status, 200);
    RawRequest held(m_sandbox.port(), "GET", "/api/business/vat?business_id=biz_freshmart");
    ASSERT_TRUE(waitForSilenced(m_sandbox, 1));
    // An exit status of 0 means the sandbox ended normally by itself, although one exchange was
    // still open.
    EXPECT_EQ(m_sandbox.stop(), 0);
    expectClosedWithoutAnswer(held);
}

}  // namespace
}  // namespace sandbox_test

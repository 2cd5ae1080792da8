#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "json_http.h"
#include "router.h"
#include "silenced_connections.h"

namespace sandbox {

// One armed fault: it strikes the next `remaining` requests whose path starts with
// pathPrefix and with none of exceptPrefixes.
struct Fault {
    // Withhold runs the route and then keeps its answer back: delayMs late, or never (the
    // connection is closed) when delayMs is 0. Silent runs no route and never answers: the
    // connection is held open until the faults are cleared.
    enum class Mode { Slow, Drop, Html, Status, Withhold, Silent };
    Mode mode = Mode::Status;
    // None for a fault that lasts until cleared.
    std::optional<int> remaining = 1;
    std::string pathPrefix;
    std::vector<std::string> exceptPrefixes;
    int delayMs = 0;
    int status = 500;
    std::string body;
    std::string contentType = "application/json";
    // The request waits, before the fault acts, until the faults are released or cleared: a
    // test decides when the answer comes.
    bool hold = false;
    // How many releases there had been when the fault was armed: a release that comes before
    // its request does lets the request through, so a test need not race its own request.
    std::uint64_t armedAfterReleases = 0;
};

// Reads a fault from the control request body; throws Refusal when it is malformed.
Fault faultFromJson(const Json& body);
Json faultJson(const Fault& fault);

class FaultInjector {
public:
    void arm(const Fault& fault);
    // Disarms every fault, closes the connections that silent faults hold and lets held
    // requests go on.
    void clear();
    // Lets every request held so far go on, and those of held faults armed so far when they come.
    void release();
    // Blocks the calling worker until a release or clear that came after `fault` was armed.
    void waitForRelease(const Fault& fault);
    Json list() const;

    // Uses up one strike of the first armed fault that matches the request's path. A silent
    // fault takes the connection here, under the lock that clear() takes, so that a clear
    // never misses a connection on its way to being held.
    std::optional<Fault> take(const httplib::Request& req);

    // Carries out the fault on this exchange before its route: answered, or the route is to
    // run, with what is left of the fault to do after it.
    static GateOutcome apply(const Fault& fault, const httplib::Request& req,
                             httplib::Response& res);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::uint64_t m_releases = 0;
    std::deque<Fault> m_faults;
    SilencedConnections m_silenced;
};

}  // namespace sandbox

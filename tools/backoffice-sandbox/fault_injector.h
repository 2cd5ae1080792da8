#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include <httplib.h>

#include "json_http.h"
#include "router.h"

namespace sandbox {

// One armed fault: it strikes the next `remaining` requests whose path starts with
// pathPrefix.
struct Fault {
    // Withhold runs the route and then keeps its answer back: delayMs late, or never (the
    // connection is closed) when delayMs is 0.
    enum class Mode { Slow, Drop, Html, Status, Withhold };
    Mode mode = Mode::Status;
    int remaining = 1;
    std::string pathPrefix;
    int delayMs = 0;
    int status = 500;
    std::string body;
    std::string contentType = "application/json";
};

// Reads a fault from the control request body; throws Refusal when it is malformed.
Fault faultFromJson(const Json& body);
Json faultJson(const Fault& fault);

class FaultInjector {
public:
    void arm(const Fault& fault);
    void clear();
    Json list() const;

    // Uses up one strike of the first armed fault that matches the path.
    std::optional<Fault> take(const std::string& path);

    // Carries out the fault on this exchange before its route: answered, or the route is to
    // run, with what is left of the fault to do after it.
    static GateOutcome apply(const Fault& fault, const httplib::Request& req,
                             httplib::Response& res);

private:
    mutable std::mutex m_mutex;
    std::deque<Fault> m_faults;
};

}  // namespace sandbox

/*
 * Turns a control request into an armed fault and makes later requests suffer it. faultFromJson
 * checks the JSON and fills in defaults that depend on the mode, arm() queues the result, take()
 * picks and counts down the first match for a request, and apply() acts on the copy that take()
 * returned. The queue, the release counter and the silenced connections share one mutex, while
 * apply() works without it, so its sleeps do not block other requests or a clear.
 */
#include "fault_injector.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/socket.h>

#include "connection_socket.h"

namespace sandbox {

namespace {

constexpr const char* kHtmlPage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1><p>The upstream server is unavailable.</p></body></html>\n";

// The names must stay the ones faultFromJson accepts, so that a listed fault can be armed again as
// it was printed.
const char* modeName(Fault::Mode mode) {
    switch (mode) {
        case Fault::Mode::Slow:
            return "slow";
        case Fault::Mode::Drop:
            return "drop";
        case Fault::Mode::Html:
            return "html";
        case Fault::Mode::Status:
            return "status";
        case Fault::Mode::Withhold:
            return "withhold";
        case Fault::Mode::Silent:
            return "silent";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "status";
}

// Absent and null both give the fallback, which is not range-checked. A fraction such as 2.0 is
// refused because it is not stored as an integer.
int intField(const Json& body, const std::string& key, int fallback, int low, int high) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return fallback;
    }
    // The range is tested at 64 bits before the value is narrowed to int, so a number too large
    // for int is refused instead of wrapping into the range.
    if (!it->is_number_integer() || it->get<std::int64_t>() < low ||
        it->get<std::int64_t>() > high) {
        throw Refusal(400, key + " must be a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high));
    }
    return it->get<int>();
}

// The client sees the connection close before any answer byte.
void dropConnection(const httplib::Request& req) {
    // The socket is shut down but not closed: the descriptor still belongs to the HTTP server, and
    // closing it here could let its number be reused while the server still holds it. A negative
    // descriptor leaves nothing to do.
    const int socket = connectionSocket(req);
    if (socket >= 0) {
        shutdown(socket, SHUT_RDWR);
    }
}

// A silent fault lasts until cleared unless given a count.
std::optional<int> strikes(const Json& body, Fault::Mode mode) {
    const auto it = body.find("count");
    if (mode == Fault::Mode::Silent && (it == body.end() || it->is_null())) {
        return std::nullopt;
    }
    // The lower bound of 1 matters to take(), which removes a fault when its count reaches exactly
    // 0; a count starting at 0 would go to -1 and never expire.
    return intField(body, "count", 1, 1, 1000000);
}

// One item that is not a text refuses the whole list; an empty list is accepted and means the same
// as an absent one.
std::vector<std::string> textList(const Json& body, const std::string& key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return {};
    }
    const auto notText = [](const Json& item) { return !item.is_string(); };
    if (!it->is_array() || std::any_of(it->begin(), it->end(), notText)) {
        throw Refusal(400, key + " must be a list of texts");
    }
    return it->get<std::vector<std::string>>();
}

bool startsWith(const std::string& path, const std::string& prefix) {
    return path.rfind(prefix, 0) == 0;
}

// Prefixes are compared as plain characters, not path segments. With prefix "/api" and exception
// "/api/health", "/api/sales" is struck while "/api/health" and "/api/healthz" are spared. An
// empty pathPrefix matches every path.
bool strikesPath(const Fault& fault, const std::string& path) {
    if (!startsWith(path, fault.pathPrefix)) {
        return false;
    }
    return std::none_of(fault.exceptPrefixes.begin(), fault.exceptPrefixes.end(),
                        [&path](const std::string& prefix) { return startsWith(path, prefix); });
}

}  // namespace

// The mode is settled first because the defaults for count, delay, status, body and content type
// depend on it. armedAfterReleases is not read from the body: arm() sets it.
Fault faultFromJson(const Json& body) {
    Fault fault;
    const std::string mode = requiredText(body, "mode");
    if (mode == "slow") {
        fault.mode = Fault::Mode::Slow;
    } else if (mode == "drop") {
        fault.mode = Fault::Mode::Drop;
    } else if (mode == "html") {
        fault.mode = Fault::Mode::Html;
    } else if (mode == "status") {
        fault.mode = Fault::Mode::Status;
    } else if (mode == "withhold") {
        fault.mode = Fault::Mode::Withhold;
    } else if (mode == "silent") {
        fault.mode = Fault::Mode::Silent;
    } else {
        throw Refusal(400, "mode must be slow, drop, html, status, withhold or silent");
    }
    fault.remaining = strikes(body, fault.mode);
    if (const auto hold = body.find("hold"); hold != body.end() && !hold->is_null()) {
        if (!hold->is_boolean()) {
            throw Refusal(400, "hold must be true or false");
        }
        fault.hold = hold->get<bool>();
    }
    fault.pathPrefix = optionalText(body, "path_prefix").value_or("");
    fault.exceptPrefixes = textList(body, "except_prefixes");
    // Only a slow fault waits by default, for one second; the longest delay accepted is ten
    // minutes.
    fault.delayMs =
        intField(body, "delay_ms", fault.mode == Fault::Mode::Slow ? 1000 : 0, 0, 600000);
    fault.status = intField(body, "status", fault.mode == Fault::Mode::Html ? 502 : 500, 100, 599);
    if (fault.mode == Fault::Mode::Html) {
        fault.body = optionalText(body, "body").value_or(kHtmlPage);
        fault.contentType = optionalText(body, "content_type").value_or("text/html");
    } else {
        fault.body = optionalText(body, "body")
                         .value_or(Json{{"success", false}, {"error", "Injected failure"}}.dump());
        fault.contentType = optionalText(body, "content_type").value_or("application/json");
    }
    return fault;
}

Json faultJson(const Fault& fault) {
    return Json{{"mode", modeName(fault.mode)},
                {"count", fault.remaining ? Json(*fault.remaining) : Json(nullptr)},
                {"path_prefix", fault.pathPrefix},
                {"except_prefixes", fault.exceptPrefixes},
                {"delay_ms", fault.delayMs},
                {"status", fault.status},
                {"body", fault.body},
                {"content_type", fault.contentType},
                {"hold", fault.hold}};
}

void FaultInjector::arm(const Fault& fault) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.push_back(fault);
    // The stamp is taken under the same lock as the push, so a release falls either wholly before
    // the arming or wholly after it.
    m_faults.back().armedAfterReleases = m_releases;
}

void FaultInjector::clear() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.clear();
    m_silenced.release();
    // Counting a release here also frees requests whose fault take() has already removed from the
    // queue, as they wait on the counter and not on the queue.
    ++m_releases;
    m_released.notify_all();
}

void FaultInjector::release() {
    std::lock_guard<std::mutex> guard(m_mutex);
    ++m_releases;
    m_released.notify_all();
}

void FaultInjector::waitForRelease(const Fault& fault) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A counter is compared instead of a flag, so a release is not lost when it comes early. A
    // fault armed at 3 releases passes at once if the counter is already 4, while one armed at 4
    // waits for the fifth. The wait gives up the mutex while it sleeps, which lets release() and
    // clear() get in.
    m_released.wait(lock, [&] { return m_releases != fault.armedAfterReleases; });
}

Json FaultInjector::list() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    Json list = Json::array();
    for (const Fault& fault : m_faults) {
        list.push_back(faultJson(fault));
    }
    return list;
}

// Faults are tried in the order they were armed, and at most one strikes a request, so a later
// match waits until the earlier ones are used up.
std::optional<Fault> FaultInjector::take(const httplib::Request& req) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!strikesPath(*it, req.path)) {
            continue;
        }
        // Copied before the countdown, because erase() destroys the queued fault. The copy
        // therefore shows the count before this strike: with 2 remaining, the first request gets a
        // copy saying 2 and leaves 1, and the second gets 1 and removes the fault.
        Fault fault = *it;
        if (it->remaining && --*it->remaining == 0) {
            m_faults.erase(it);
        }
        if (fault.mode == Fault::Mode::Silent) {
            m_silenced.hold(req);
        }
        return fault;
    }
    return std::nullopt;
}

GateOutcome FaultInjector::apply(const Fault& fault, const httplib::Request& req,
                                 httplib::Response& res) {
    // Handled before the shared delay below, since this delay belongs after the route has run.
    // delayMs is captured by value because the callback may outlive the fault it came from.
    if (fault.mode == Fault::Mode::Withhold) {
        const int delayMs = fault.delayMs;
        return GateOutcome{false, [delayMs](const httplib::Request& done, httplib::Response&) {
                               if (delayMs > 0) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                               } else {
                                   dropConnection(done);
                               }
                           }};
    }
    // The delay also applies to drop, html and status faults, which then act late. A silent fault
    // skips it, so the worker is not kept asleep.
    if (fault.delayMs > 0 && fault.mode != Fault::Mode::Silent) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    }
    switch (fault.mode) {
        case Fault::Mode::Slow:
        case Fault::Mode::Withhold:
            return GateOutcome{};
        case Fault::Mode::Silent:
            // take() already holds the connection: whatever the worker answers goes nowhere.
            return GateOutcome{true, {}};
        case Fault::Mode::Drop:
            dropConnection(req);
            res.status = 500;
            return GateOutcome{true, {}};
        case Fault::Mode::Html:
        case Fault::Mode::Status:
            res.status = fault.status;
            res.set_content(fault.body, fault.contentType.c_str());
            return GateOutcome{true, {}};
    }
    return GateOutcome{};
}

}  // namespace sandbox

#include "fault_injector.h"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox {

namespace {

constexpr const char* kHtmlPage =
    "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
    "<body><h1>Bad Gateway</h1><p>The upstream server is unavailable.</p></body></html>\n";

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
    }
    return "status";
}

int intField(const Json& body, const std::string& key, int fallback, int low, int high) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_number_integer() || it->get<std::int64_t>() < low ||
        it->get<std::int64_t>() > high) {
        throw Refusal(400, key + " must be a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high));
    }
    return it->get<int>();
}

std::uint16_t portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return 0;
}

// httplib does not hand its socket to handlers; the connection is found among the open
// descriptors by its two port numbers and shut down, so the client sees the connection
// close before any answer byte.
void dropConnection(const httplib::Request& req) {
    const long maxFd = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < maxFd && fd < 65536; ++fd) {
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            continue;
        }
        if (portOf(local) == req.local_port && portOf(peer) == req.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

}  // namespace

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
    } else {
        throw Refusal(400, "mode must be slow, drop, html, status or withhold");
    }
    fault.remaining = intField(body, "count", 1, 1, 1000000);
    fault.pathPrefix = optionalText(body, "path_prefix").value_or("");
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
    return Json{{"mode", modeName(fault.mode)},     {"count", fault.remaining},
                {"path_prefix", fault.pathPrefix},  {"delay_ms", fault.delayMs},
                {"status", fault.status},           {"body", fault.body},
                {"content_type", fault.contentType}};
}

void FaultInjector::arm(const Fault& fault) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.push_back(fault);
}

void FaultInjector::clear() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.clear();
}

Json FaultInjector::list() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    Json list = Json::array();
    for (const Fault& fault : m_faults) {
        list.push_back(faultJson(fault));
    }
    return list;
}

std::optional<Fault> FaultInjector::take(const std::string& path) {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (path.rfind(it->pathPrefix, 0) != 0) {
            continue;
        }
        Fault fault = *it;
        if (--it->remaining == 0) {
            m_faults.erase(it);
        }
        return fault;
    }
    return std::nullopt;
}

GateOutcome FaultInjector::apply(const Fault& fault, const httplib::Request& req,
                                 httplib::Response& res) {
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
    if (fault.delayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    }
    switch (fault.mode) {
        case Fault::Mode::Slow:
        case Fault::Mode::Withhold:
            return GateOutcome{};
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

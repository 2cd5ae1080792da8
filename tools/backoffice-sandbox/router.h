#pragma once

#include <functional>
#include <string>

#include <httplib.h>

#include "json_http.h"

namespace sandbox {

// What the gate made of a request: answered it itself, or let the route run, with a step to
// take after the route has answered (an armed fault that withholds the answer).
struct GateOutcome {
    bool answered = false;
    std::function<void(const httplib::Request&, httplib::Response&)> afterRoute;
};

// Registers JSON routes. Every request passes the gate first (the request journal and
// armed faults).
class Router {
public:
    using Gate = std::function<GateOutcome(const httplib::Request&, httplib::Response&)>;

    Router(httplib::Server& server, Gate gate) : m_server(server), m_gate(std::move(gate)) {}

    void get(const std::string& pattern, JsonHandler handler);
    void post(const std::string& pattern, JsonHandler handler);

private:
    httplib::Server::Handler wrap(JsonHandler handler) const;

    httplib::Server& m_server;
    Gate m_gate;
};

}  // namespace sandbox

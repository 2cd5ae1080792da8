#pragma once

#include <functional>
#include <string>

#include <httplib.h>

#include "json_http.h"

namespace sandbox {

// Registers JSON routes. Every request passes the gate first (the request journal and
// armed faults); the gate returns true when it has answered the request itself.
class Router {
public:
    using Gate = std::function<bool(const httplib::Request&, httplib::Response&)>;

    Router(httplib::Server& server, Gate gate) : m_server(server), m_gate(std::move(gate)) {}

    void get(const std::string& pattern, JsonHandler handler);
    void post(const std::string& pattern, JsonHandler handler);

private:
    httplib::Server::Handler wrap(JsonHandler handler) const;

    httplib::Server& m_server;
    Gate m_gate;
};

}  // namespace sandbox

#pragma once

#include <vector>

#include <httplib.h>

namespace sandbox {

// Connections a silent fault took away from httplib: nothing more is read from them and they
// get no answer until release() closes them. Not locked: the fault injector serialises calls.
class SilencedConnections {
public:
    SilencedConnections() = default;
    ~SilencedConnections();
    SilencedConnections(const SilencedConnections&) = delete;
    SilencedConnections& operator=(const SilencedConnections&) = delete;

    // Keeps the request's connection open under a descriptor of its own and puts /dev/null
    // under the worker's descriptor: the worker's answer goes nowhere, the worker closes that
    // stand-in and is free at once, so held requests never starve the control endpoints.
    // Throws std::runtime_error when the connection cannot be taken.
    void hold(const httplib::Request& req);
    // Closes every held connection: its client sees the end of it without an answer.
    void release();

private:
    std::vector<int> m_sockets;
};

}  // namespace sandbox

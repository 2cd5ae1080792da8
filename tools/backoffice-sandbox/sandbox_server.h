#pragma once

#include <memory>
#include <optional>
#include <string>

#include <httplib.h>

#include "business_routes.h"
#include "fault_injector.h"
#include "request_journal.h"
#include "sandbox_store.h"

namespace sandbox {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    bool allowFaults = false;
    // Answers go out as they are, whatever encodings the client accepts.
    bool uncompressed = false;
    AppRelease release;
    // False plays a back office that takes no returns: /api/sales/refund is an unknown route.
    bool refunds = true;
};

class SandboxServer {
public:
    SandboxServer(SandboxStore& store, const ServerOptions& options);
    // Serves through the given server instead of one made from the options' TLS settings,
    // which lets a test pass requests to the routes without a socket.
    SandboxServer(SandboxStore& store, const ServerOptions& options,
                  std::unique_ptr<httplib::Server> server);

    // Binds the listening socket; returns the port (useful when 0 was asked for).
    int bind();
    // Serves until stop(); call from the serving thread.
    bool serve();
    void stop();

private:
    void registerRoutes();

    SandboxStore& m_store;
    ServerOptions m_options;
    std::unique_ptr<httplib::Server> m_server;
    FaultInjector m_faults;
    RequestJournal m_journal;
};

}  // namespace sandbox

#include "sandbox_server.h"

#include <stdexcept>
#include <utility>

#include "auth_routes.h"
#include "catalogue_routes.h"
#include "control_routes.h"
#include "json_http.h"
#include "refund_routes.h"
#include "router.h"
#include "sales_routes.h"
#include "till_routes.h"

namespace sandbox {

namespace {

// Slow-answer faults park a worker each; enough workers keep other requests flowing.
constexpr std::size_t kWorkerThreads = 16;

std::unique_ptr<httplib::Server> makeServer(const ServerOptions& options) {
    if (options.tlsCert.has_value() != options.tlsKey.has_value()) {
        throw std::runtime_error("--tls-cert and --tls-key go together");
    }
    if (!options.tlsCert) {
        return std::make_unique<httplib::Server>();
    }
    auto server =
        std::make_unique<httplib::SSLServer>(options.tlsCert->c_str(), options.tlsKey->c_str());
    if (!server->is_valid()) {
        throw std::runtime_error("cannot load the TLS certificate or key");
    }
    return server;
}

}  // namespace

SandboxServer::SandboxServer(SandboxStore& store, const ServerOptions& options)
    : SandboxServer(store, options, makeServer(options)) {}

SandboxServer::SandboxServer(SandboxStore& store, const ServerOptions& options,
                             std::unique_ptr<httplib::Server> server)
    : m_store(store), m_options(options), m_server(std::move(server)) {
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // Short keep-alive so that a stop does not wait long on idle client connections.
    m_server->set_keep_alive_timeout(2);
    // httplib writes an answer's head and body separately; without this the body waits for
    // the client's delayed acknowledgement of the head (about 40 ms on Linux).
    m_server->set_tcp_nodelay(true);
    if (m_options.uncompressed) {
        // The HTTP library compresses whatever the client accepts, brotli at its default
        // quality: minutes for a catalogue of 100,000 products. The request is the server's
        // own, not const; only its handlers see it as such.
        m_server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    registerRoutes();
}

void SandboxServer::registerRoutes() {
    Router::Gate gate;
    if (m_options.allowFaults) {
        // Logged once the fault is taken: a request seen silenced in the log is already held.
        gate = [this](const httplib::Request& req, httplib::Response& res) {
            const auto fault = m_faults.take(req);
            m_journal.record(req, fault && fault->mode == Fault::Mode::Silent);
            if (!fault) {
                return GateOutcome{};
            }
            // A held withhold runs the route first: the sale is recorded, its answer waits.
            if (fault->hold && fault->mode == Fault::Mode::Withhold) {
                return GateOutcome{
                    false, [this, held = *fault](const httplib::Request&, httplib::Response&) {
                        m_faults.waitForRelease(held);
                    }};
            }
            if (fault->hold) {
                m_faults.waitForRelease(*fault);
            }
            return FaultInjector::apply(*fault, req, res);
        };
        Router control(*m_server, nullptr);
        registerControlRoutes(control, m_faults, m_journal, m_store);
    }
    Router api(*m_server, gate);
    registerAuthRoutes(api, m_store);
    registerBusinessRoutes(api, m_store, m_options.release);
    registerTillRoutes(api, m_store);
    registerCatalogueRoutes(api, m_store);
    registerSalesRoutes(api, m_store);
    if (m_options.refunds) {
        registerRefundRoutes(api, m_store);
    }
    // httplib calls this for every answer of 400 or more; a route that was not found, or a
    // request it could not read, arrives here without a body. Unknown routes are logged too:
    // a wrong path is exactly what a terminal test wants to see. Nothing may throw here: this
    // runs outside httplib's own exception handling.
    m_server->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) {
            return;
        }
        try {
            if (res.status == 404) {
                if (m_options.allowFaults && req.path.rfind("/__control", 0) != 0) {
                    m_journal.record(req, false);
                }
                sendRefusal(res, 404, "Not found: " + req.method + " " + req.path);
            } else {
                sendRefusal(res, res.status,
                            "Request not understood (status " + std::to_string(res.status) + ")");
            }
        } catch (const std::exception&) {
            res.set_content(R"({"success":false,"error":"Internal server error"})",
                            "application/json");
        }
    });
    m_server->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            sendRefusal(res, 500, "Internal server error");
        });
}

int SandboxServer::bind() {
    if (m_options.port == 0) {
        const int port = m_server->bind_to_any_port(m_options.host);
        if (port < 0) {
            throw std::runtime_error("cannot bind to " + m_options.host);
        }
        return port;
    }
    if (!m_server->bind_to_port(m_options.host, m_options.port)) {
        throw std::runtime_error("cannot bind to " + m_options.host + ":" +
                                 std::to_string(m_options.port));
    }
    return m_options.port;
}

bool SandboxServer::serve() {
    return m_server->listen_after_bind();
}

void SandboxServer::stop() {
    m_server->stop();
}

}  // namespace sandbox

/*
 * Wraps a JSON handler for httplib: the gate goes first, then the handler's result or exception
 * becomes the answer, then any step the gate left behind runs.
 */
#include "router.h"

namespace sandbox {

void Router::get(const std::string& pattern, JsonHandler handler) {
    m_server.Get(pattern, wrap(std::move(handler)));
}

void Router::post(const std::string& pattern, JsonHandler handler) {
    m_server.Post(pattern, wrap(std::move(handler)));
}

httplib::Server::Handler Router::wrap(JsonHandler handler) const {
    // The gate is captured by value because the routes outlive the Router that registered them.
    return [gate = m_gate, handler = std::move(handler)](const httplib::Request& req,
                                                         httplib::Response& res) {
        GateOutcome outcome;
        if (gate) {
            outcome = gate(req, res);
            if (outcome.answered) {
                return;
            }
        }
        try {
            sendJson(res, 200, handler(req));
        } catch (const Refusal& refusal) {
            sendRefusal(res, refusal.status(), refusal.what());
        } catch (const std::exception& error) {
            sendRefusal(res, 500, std::string("Internal server error: ") + error.what());
        }
        // Reached after a refusal or a 500 as well.
        if (outcome.afterRoute) {
            outcome.afterRoute(req, res);
        }
    };
}

}  // namespace sandbox

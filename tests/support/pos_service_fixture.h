#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "models/cart_item.h"
#include "models/product.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/demo_sale.h"
#include "support/sandbox_server.h"
#include "utils/failure.h"
#include "utils/json_map.h"

// Compiled into each test program: the sandbox's path is known only there. The counter's
// budgets are longer than the request limit: these tests see the back office's own answers,
// however slow.
inline Config posTestConfig(const QString& baseUrl) {
    using namespace std::chrono_literals;
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    config.lookupBudget = 1h;
    config.checkoutBudget = 1h;
    return config;
}

// A PosService talking to a fresh sandbox back office over loopback, with the database in a
// temporary folder and the clock standing at 2024-05-01 09:30:00.
class PosServiceFixture : public DatabaseFixture {
public:
protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kNoInternet =
        QStringLiteral("No internet connection. Please check your network and try again.");

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_sandbox.clearReceivedRequests();
    }

    // The received requests to the path as the sandbox logged them, oldest first.
    std::vector<JsonMap> requestsTo(const std::string& path) {
        std::vector<JsonMap> found;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    // The JSON bodies of the received requests to the path, oldest first.
    std::vector<JsonMap> bodiesSentTo(const std::string& path) {
        std::vector<JsonMap> bodies;
        for (const JsonMap& request : requestsTo(path)) {
            bodies.push_back(JsonMap::parse(request.at("body").get<std::string>()));
        }
        return bodies;
    }

    // The "Idempotency-Key" of every checkout post received, null where it had none.
    std::vector<JsonMap> checkoutKeys() {
        std::vector<JsonMap> keys;
        for (const JsonMap& request : requestsTo("/api/sales/checkout")) {
            keys.push_back(request.at("idempotency_key"));
        }
        return keys;
    }

    // The sales the sandbox recorded for the demo business, newest first, as its history
    // lists them.
    std::vector<JsonMap> recordedSales() {
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"), kBusiness});
        const JsonMap answer = syncWait(m_api.get(QStringLiteral("/sales/sessions"), params));
        const JsonMap& sessions = answer.at("sessions");
        return std::vector<JsonMap>(sessions.begin(), sessions.end());
    }

    // A product of the demo catalogue as the back office lists it, after a catalogue refresh.
    Product demoProduct(const char* id) {
        if (syncWait(db().getCachedProductCount(kBusiness)) == 0) {
            EXPECT_GT(syncWait(m_service.syncProductCache(kBusiness)), 0);
        }
        const std::vector<JsonMap> found =
            rows(std::string("SELECT * FROM products_cache WHERE id = '") + id + "'");
        EXPECT_EQ(found.size(), 1U) << id;
        return found.empty() ? Product{} : Product::fromMap(found[0]);
    }

    std::int64_t unsyncedCount() { return syncWait(db().getUnsyncedCount()); }

    // A fault answering the next request under the path with the status and JSON body.
    void answerNext(const char* pathPrefix, int status, const char* body) {
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", pathPrefix},
                               {"status", status},
                               {"body", body},
                               {"content_type", "application/json"}});
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config{posTestConfig(m_sandbox.baseUrl())};
    ApiService m_api{m_config};
    BackOfficeStatus m_backOffice{m_api};
    PosService m_service{m_api, db(), m_backOffice, m_config};
};

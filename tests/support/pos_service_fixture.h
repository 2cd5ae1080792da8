#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/api_service.h"
#include "services/pos_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/sandbox_server.h"
#include "utils/failure.h"
#include "utils/json_map.h"

// Compiled into each test program: the sandbox's path is known only there.
inline Config posTestConfig(const QString& baseUrl) {
    using namespace std::chrono_literals;
    Config config;
    config.baseUrl = baseUrl;
    config.requestTimeout = 10s;
    return config;
}

// A PosService talking to a fresh sandbox back office over loopback, with the database in a
// temporary folder and the clock standing at 2024-05-01 09:30:00.
class PosServiceFixture : public DatabaseFixture {
public:
    PosServiceFixture() : m_api(posTestConfig(m_sandbox.baseUrl())) {}

protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kNoInternet =
        QStringLiteral("No internet connection. Please check your network and try again.");

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_sandbox.clearReceivedRequests();
    }

    // The JSON bodies of the received requests to the path, oldest first.
    std::vector<JsonMap> bodiesSentTo(const std::string& path) {
        std::vector<JsonMap> bodies;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == path) {
                bodies.push_back(JsonMap::parse(request.at("body").get<std::string>()));
            }
        }
        return bodies;
    }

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
    ApiService m_api;
    PosService m_service{m_api};
};

// The message of an operation that must fail with a Failure.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        syncWait(std::move(task));
        ADD_FAILURE() << "operation succeeded";
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

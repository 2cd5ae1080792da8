#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/preferences_store.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/pos_service.h"
#include "services/till_service.h"
#include "stores/cart_store.h"
#include "support/database_fixture.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "utils/json_map.h"

// The services of a terminal, each built once as the application builds them, over a fresh
// sandbox back office, a fresh preferences file and a temporary database. No widgets.
class SessionFixture : public DatabaseFixture {
protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kCashier = QStringLiteral("staff_chidi");
    static inline const QString kNoInternet =
        QStringLiteral("No internet connection. Please check your network and try again.");

    SessionFixture()
        : m_config(configFor(m_sandbox.baseUrl())),
          m_api(m_config),
          m_preferences(QDir(m_preferencesFolder.path()).filePath("preferences.json")),
          m_auth(m_preferences, m_config) {}

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_sandbox.clearReceivedRequests();
    }

    // Nothing of this test may still wait on the back office when the next one begins: its
    // services are gone by then. Held answers are let go and every exchange runs out.
    void TearDown() override {
        if (m_sandbox.isRunning()) {
            m_sandbox.clearFaults();
        }
        EXPECT_TRUE(waitUntil([] { return ApiService::pendingExchanges() == 0; }, 30'000));
        DatabaseFixture::TearDown();
    }

    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        config.requestTimeout = std::chrono::seconds(10);
        return config;
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000) {
        return waitFor(condition, milliseconds);
    }

    // "METHOD path" of every request the sandbox received, oldest first.
    std::vector<std::string> requestLines() {
        std::vector<std::string> lines;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            lines.push_back(request.at("method").get<std::string>() + " " +
                            request.at("path").get<std::string>());
        }
        return lines;
    }

    // The JSON bodies of the received requests to the path, oldest first.
    std::vector<JsonMap> bodiesSentTo(const std::string& path) {
        std::vector<JsonMap> bodies;
        for (const JsonMap& request : m_sandbox.receivedRequests()) {
            if (request.at("path") == path) {
                bodies.push_back(request.at("json"));
            }
        }
        return bodies;
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config;
    ApiService m_api;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    AuthService m_auth;
    CartStore m_cartStore;
    PosService m_pos{m_api, db()};
    TillService m_tills{m_api, db()};
};

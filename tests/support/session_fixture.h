#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/preferences_store.h"
#include "support/database_fixture.h"
#include "support/holding_relay.h"
#include "support/pty_pole_display.h"
#include "support/pty_scale_simulator.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "terminal/terminal_services.h"
#include "utils/json_map.h"

// The services of a terminal, built by the terminal's own builder over a fresh sandbox back
// office, a fresh preferences file and the fixture's temporary database. No widgets, no printer.
class SessionFixture : public DatabaseFixture {
protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kCashier = QStringLiteral("staff_chidi");
    static inline const QString kNoInternet =
        QStringLiteral("No internet connection. Please check your network and try again.");

    // How long the counter waits for the back office, how it checks on a silent one,
    // whether it talks to the sandbox through the relay, and the devices at the counter.
    struct Counter {
        std::chrono::milliseconds lookupBudget;
        std::chrono::milliseconds checkoutBudget;
        BackOfficeChecks checks;
        std::chrono::milliseconds requestLimit = std::chrono::seconds(10);
        bool throughRelay = false;
        std::optional<ScaleSetting> scale = std::nullopt;
        std::optional<PoleDisplaySetting> poleDisplay = std::nullopt;
        DeviceTiming deviceTiming = DeviceTiming();
    };

    // Budgets longer than the request limit: these tests see the back office's own answers,
    // however slow.
    static Counter patientCounter() {
        return Counter{std::chrono::hours(1), std::chrono::hours(1), BackOfficeChecks()};
    }

    // The counter with the scale and the pole display in its config, asked and tried again
    // quickly; a second without a whole reading is a silent scale.
    static Counter withDevices(Counter counter, const PtyScaleSimulator& scale,
                               const PtyPoleDisplay& poleDisplay) {
        using namespace std::chrono_literals;
        counter.scale = scale.setting();
        counter.poleDisplay = poleDisplay.setting();
        counter.deviceTiming.scale = {20ms, 1'000ms, 50ms};
        counter.deviceTiming.poleDisplay = {2'000ms, 50ms};
        return counter;
    }

    SessionFixture() : SessionFixture(patientCounter()) {}

    explicit SessionFixture(const Counter& counter)
        : m_config(
              configFor(counter.throughRelay ? m_relay.baseUrl() : m_sandbox.baseUrl(), counter)),
          m_preferences(QDir(m_preferencesFolder.path()).filePath("preferences.json")),
          m_terminal({m_preferences, m_config, QString(), nullptr, counter.checks, &db(),
                      counter.deviceTiming}) {}

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_sandbox.clearReceivedRequests();
    }

    // Nothing of this test may still wait on the back office when the next one begins: its
    // services are gone by then. Held answers are let go, every exchange runs out, and what
    // their answers woke (posted to the event loop, perhaps starting an exchange of its own)
    // has run.
    void TearDown() override {
        m_relay.release();
        if (m_sandbox.isRunning()) {
            m_sandbox.clearFaults();
        }
        EXPECT_TRUE(waitForExchangesToEnd());
        DatabaseFixture::TearDown();
    }

    static Config configFor(const QString& baseUrl, const Counter& counter) {
        Config config;
        config.baseUrl = baseUrl;
        config.requestTimeout = counter.requestLimit;
        config.lookupBudget = counter.lookupBudget;
        config.checkoutBudget = counter.checkoutBudget;
        config.scale = counter.scale;
        config.poleDisplay = counter.poleDisplay;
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
    // In the way only when the counter goes through it: holds the answers a test asks it to.
    HoldingRelay m_relay{m_sandbox.port()};
    Config m_config;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    TerminalServices m_terminal;
    ApiService& m_api = m_terminal.api();
    BackOfficeStatus& m_backOffice = m_terminal.backOffice();
    AuthService& m_auth = m_terminal.auth();
    CartStore& m_cartStore = m_terminal.cartStore();
    PosService& m_pos = m_terminal.pos();
    TillService& m_tills = m_terminal.tills();
    AppVersionService& m_versions = m_terminal.versions();
};

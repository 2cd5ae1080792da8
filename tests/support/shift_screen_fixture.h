#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/navigator.h"
#include "platform/preferences_store.h"
#include "services/api_service.h"
#include "support/database_fixture.h"
#include "support/sandbox_server.h"
#include "utils/json_map.h"
#include "widgets/notice_bar.h"

// Header only: it needs the widgets library, which the shared test support does not link.
// A cashier window on the offscreen platform with a navigator whose "/pos" and "/login"
// routes are stand-in pages, a fresh preferences file, a temporary database and a sandbox
// back office.
class ShiftScreenFixture : public DatabaseFixture {
protected:
    static inline const QString kBusiness = QStringLiteral("biz_freshmart");
    static inline const QString kCashier = QStringLiteral("staff_chidi");
    static inline const QString kNoInternet =
        QStringLiteral("No internet connection. Please check your network and try again.");

    ShiftScreenFixture()
        : m_api(configFor(m_sandbox.baseUrl())),
          m_preferences(QDir(m_preferencesFolder.path()).filePath("preferences.json")),
          m_stack(new QStackedWidget),
          m_notices(new NoticeBar(&m_host)),
          m_navigator(m_stack) {
        auto* layout = new QVBoxLayout(&m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);
        m_host.resize(1024, 768);
        m_navigator.addRoute("/pos", [] { return standIn("pos"); });
        m_navigator.addRoute("/login", [] { return standIn("login"); });
        m_navigator.openStartPage(standIn("start"));
        m_host.show();
    }

    void SetUp() override {
        DatabaseFixture::SetUp();
        m_sandbox.clearReceivedRequests();
    }

    static Config configFor(const QString& baseUrl) {
        Config config;
        config.baseUrl = baseUrl;
        config.requestTimeout = std::chrono::seconds(10);
        return config;
    }

    static QWidget* standIn(const char* name) {
        auto* page = new QLabel(QString::fromLatin1(name));
        page->setObjectName(QString::fromLatin1(name));
        return page;
    }

    // The object name of the page on display.
    QString currentPage() const {
        return m_navigator.currentPage() ? m_navigator.currentPage()->objectName() : QString();
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000) {
        return QTest::qWaitFor(condition, milliseconds);
    }

    // The label and value of every information row under the widget, top to bottom.
    static std::vector<std::pair<QString, QString>> rowsOf(const QWidget* widget) {
        std::vector<std::pair<QString, QString>> rows;
        for (const QWidget* row : widget->findChildren<QWidget*>("infoRow")) {
            rows.emplace_back(row->findChild<QLabel*>("infoLabel")->text(),
                              row->findChild<QLabel*>("infoValue")->text());
        }
        return rows;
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
    ApiService m_api;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    QWidget m_host;
    QStackedWidget* m_stack;
    NoticeBar* m_notices;
    Navigator m_navigator;
};

#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "services/database_service.h"
#include "utils/json_map.h"

// A fresh DatabaseService whose file lives in a temporary folder, with the clock standing
// at 2024-05-01 09:30:00 local time.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static DatabaseService& db() { return DatabaseService::instance(); }
    QString databasePath() const;
    // Every row of a query run on the service's own connection.
    std::vector<JsonMap> rows(std::string_view sql);
    // Closes the connection as a restart would, keeping the folder.
    void restart();

    QTemporaryDir m_folder;
};

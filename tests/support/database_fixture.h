#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "utils/json_map.h"

// A fresh DatabaseService whose file lives in a temporary folder, with the clock standing
// at 2024-05-01 09:30:00 local time.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DatabaseService& db() { return *m_database; }
    QString databasePath() const;
    // Every row of a query run on the service's own connection.
    std::vector<JsonMap> rows(std::string_view sql);
    // Closes the connection as a restart would, keeping the folder.
    void restart();
    // A fresh service keeping its file in the folder instead; services built over the old
    // one keep using it.
    void useFolder(const QString& folder);

    QTemporaryDir m_folder;
    std::unique_ptr<DatabaseService> m_database =
        std::make_unique<DatabaseService>(m_folder.path());
};

/*
 * Gives each test a database service on its own temporary folder and a standing clock, with
 * helpers to query, close or replace that service.
 */
#include "support/database_fixture.h"

#include <QCoroTask>
#include <QDir>

#include "storage/database_values.h"
#include "storage/sqlite_connection.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"

void DatabaseFixture::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30), Qt::LocalTime));
}

void DatabaseFixture::TearDown() {
    // Removes the mock clock so that it does not carry over into the next test.
    MockClock::uninstall();
}

QString DatabaseFixture::databasePath() const {
    return QDir(m_folder.path()).filePath(QString::fromLatin1(DatabaseService::kFileName));
}

std::vector<JsonMap> DatabaseFixture::rows(std::string_view sql) {
    SqliteConnection* connection = syncWait(db().database());
    SqliteStatementUse statement = connection->prepare(sql);
    std::vector<JsonMap> result;
    while (statement->step()) {
        result.push_back(DatabaseValues::readRow(*statement));
    }
    return result;
}

// Only the connection is closed; the service object remains, so references to it stay valid.
void DatabaseFixture::restart() {
    m_database->close();
}

void DatabaseFixture::useFolder(const QString& folder) {
    m_database = std::make_unique<DatabaseService>(folder);
}

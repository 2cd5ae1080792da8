/*
 * Checks that an UnflushedWrite lowers SQLite's synchronous level for its lifetime under
 * write-ahead logging, leaves it alone under a rollback journal, and has the full level in force
 * again once destroyed.
 */
#include "storage/unflushed_write.h"

#include <QTemporaryDir>
#include <string>

#include <gtest/gtest.h>

#include "storage/sqlite_connection.h"

namespace {

// The synchronous setting belongs to a connection, not to the file, so it must be read through the
// very connection under test.
std::int64_t synchronousLevel(SqliteConnection& connection) {
    SqliteStatementUse level = connection.prepare("PRAGMA synchronous");
    level->step();
    return level->columnInteger(0);
}

constexpr std::int64_t kNormal = 1;
constexpr std::int64_t kFull = 2;

struct JournalCase {
    const char* journalMode;
    std::int64_t whileAlive;
};

class UnflushedWriteTest : public ::testing::TestWithParam<JournalCase> {};

// Relaxed only where a power cut cannot spoil the file, and flushed again after.
TEST_P(UnflushedWriteTest, RelaxesOnlyUnderTheWriteAheadLog) {
    QTemporaryDir folder;
    SqliteConnection connection(folder.filePath(QStringLiteral("sales.db")));
    // Sets a known starting level, so that the check after the block has a definite value to
    // compare with.
    connection.execute("PRAGMA synchronous = FULL");
    connection.execute(std::string("PRAGMA journal_mode = ") + GetParam().journalMode);
    {
        // The enclosing block ends this object's life before the last check, which therefore sees
        // the level after destruction.
        const UnflushedWrite unflushed(connection);
        EXPECT_EQ(synchronousLevel(connection), GetParam().whileAlive);
    }
    EXPECT_EQ(synchronousLevel(connection), kFull);
}

INSTANTIATE_TEST_SUITE_P(Journals, UnflushedWriteTest,
                         ::testing::Values(JournalCase{"WAL", kNormal},
                                           JournalCase{"DELETE", kFull}),
                         [](const auto& journal) {
                             return std::string(journal.param.journalMode);
                         });

}  // namespace

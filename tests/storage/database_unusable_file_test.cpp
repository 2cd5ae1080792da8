#include <QByteArray>
#include <QFile>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"

namespace {

using ::testing::StartsWith;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray garbage(int size) {
    std::mt19937 generator(20240501);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

class DatabaseUnusableFileTest : public DatabaseFixture {
protected:
    // A closed file of this terminal holding one queued sale and a few cached products.
    QByteArray healthyFile() {
        std::vector<JsonMap> products;
        for (int index = 0; index < 200; ++index) {
            products.push_back({{"id", "p" + std::to_string(index)}, {"name", "Rice"}});
        }
        syncWait(db().cacheProducts("biz", products));
        syncWait(db().saveOfflineSale({{"id", "s1"},
                                       {"business_id", "biz"},
                                       {"items_json", "[]"},
                                       {"subtotal", 1.0},
                                       {"total", 1.0},
                                       {"amount_paid", 1.0}}));
        restart();
        return bytesOf(databasePath());
    }
};

// The file is kept byte for byte, and the failure names it and says what is wrong in words a
// shop's IT person can act on; every operation fails the same way until the file is fixed.
TEST_F(DatabaseUnusableFileTest, FileThatIsNoDatabaseOfThisTerminalIsRefusedAndKept) {
    const QByteArray healthy = healthyFile();
    ASSERT_GT(healthy.size(), 8192);
    const auto newerVersion = [&] {
        DatabaseRawFile(databasePath()).exec("PRAGMA user_version = 6");
        return bytesOf(databasePath());
    }();
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", garbage(16384), "it is not a database file"},
        {"cut inside its header", healthy.left(60), "it is damaged"},
        {"cut in half", healthy.left(healthy.size() / 2), "it is damaged"},
        {"newer schema version", newerVersion,
         "it was written by a newer version of Ovanta Dorix (database version 6; this version "
         "knows versions up to 5)"},
    };
    const std::string prefix =
        "Cannot use the database file " + databasePath().toStdString() + ": ";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        writeBytes(databasePath(), test.bytes);
        restart();

        const std::optional<QString> problem = syncWait(db().checkOpen());

        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(problem->toStdString(), StartsWith(prefix + test.reason));
        EXPECT_EQ(failureOf(db().getUnsyncedCount()), *problem);
        EXPECT_TRUE(bytesOf(databasePath()) == test.bytes);
    }

    writeBytes(databasePath(), healthy);
    restart();
    EXPECT_EQ(syncWait(db().checkOpen()), std::nullopt);
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
}

}  // namespace

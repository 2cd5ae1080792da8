#include <QFileInfo>
#include <QString>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/file_size_limit.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

JsonMap sale(const char* id) {
    return {{"id", id},
            {"business_id", "biz"},
            {"cashier_name", "Ada"},
            {"items_json",
             R"([{"product_id":"p1","product_name":"Milk","quantity":2,"unit_price":1500.0,)"
             R"("discount":0.0}])"},
            {"subtotal", 3000.0},
            {"total", 3000.0},
            {"amount_paid", 3000.0},
            {"receipt_number", "OFFLINE-20240501-093000"}};
}

class DatabaseFullDiskTest : public DatabaseFixture {
protected:
    // Every commit is appended to the write-ahead log: that is the file a full disk stops.
    qint64 logSize() const { return QFileInfo(databasePath() + QStringLiteral("-wal")).size(); }

    std::vector<std::string> queuedIds() {
        std::vector<std::string> ids;
        for (const JsonMap& row : rows("SELECT id FROM offline_sales ORDER BY rowid")) {
            ids.push_back(row.at("id").get<std::string>());
        }
        return ids;
    }
};

// However little room is left, a sale the disk refuses leaves no trace: not in the queue, not
// after the next start, and not in the way of saving it once there is room again.
TEST_F(DatabaseFullDiskTest, SaleTheDiskRefusesIsNotSavedAndTheFailureSaysWhy) {
    syncWait(db().saveOfflineSale(sale("s1")));
    const qint64 logAfterFirstSale = logSize();
    ASSERT_GT(logAfterFirstSale, 0);
    const std::string noRoom =
        "The sale was not saved: there is no room to write the database file " +
        databasePath().toStdString() + "; the disk is full";
    struct Case {
        const char* name;
        qint64 room;
    };
    // A page of the log takes 4120 bytes; the sale needs more than one.
    for (const Case& test : {Case{"no byte", 0}, Case{"part of a page", 100},
                             Case{"one page but not the commit", 5000}}) {
        SCOPED_TRACE(test.name);
        QString message;
        {
            const FileSizeLimit full(static_cast<std::uint64_t>(logAfterFirstSale + test.room));
            message = failureOf(db().saveOfflineSale(sale("s2")));
        }
        EXPECT_THAT(message.toStdString(), StartsWith(noRoom));
        EXPECT_THAT(queuedIds(), ElementsAre("s1"));
        EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
    }

    restart();
    EXPECT_THAT(queuedIds(), ElementsAre("s1"));
    EXPECT_THAT(rows("PRAGMA integrity_check"), ElementsAre(JsonMap{{"integrity_check", "ok"}}));
    syncWait(db().saveOfflineSale(sale("s2")));
    EXPECT_THAT(queuedIds(), ElementsAre("s1", "s2"));
}

}  // namespace

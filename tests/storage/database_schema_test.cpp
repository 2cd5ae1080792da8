/*
 * Checks that the database file reaches the current schema from any of the starting points tried
 * here: no file, older versions, a newer file set back, and an upgrade that fails. Older files are
 * built with DatabaseRawFile from the legacy SQL before the service touches them; the first call
 * through db() then opens the file and upgrades it. The result is read back either raw, to see
 * tables, indexes and version, or through the service, to see that the data still works. A test
 * that changes the file behind an open service first calls useFolder(), so that the next call
 * opens it anew.
 */
#include "storage/database_schema.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "storage/database_service.h"
#include "storage/sqlite_connection.h"
#include "support/database_fixture.h"
#include "support/database_raw_file.h"
#include "support/database_wait.h"
#include "support/legacy_schemas.h"
#include "utils/failure.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Names = std::vector<std::string>;

// The name index is a virtual table with tables of its own.
const Names kTables = {"held_sales",
                       "journal",
                       "offline_sales",
                       "products_cache",
                       "products_name_index",
                       "products_name_index_config",
                       "products_name_index_data",
                       "products_name_index_idx",
                       "refunds",
                       "settings",
                       "tills_cache",
                       "vouchers_cache",
                       "z_report_numbers"};

// Full statements and not just names, compared as text and in name order. Even a change of spacing
// in the schema's SQL therefore has to be repeated here, but an index on the wrong columns cannot
// pass.
const Names kIndexes = {
    "CREATE INDEX idx_journal_receipt ON journal(business_id, till_id, receipt_number)",
    "CREATE INDEX idx_journal_shift ON journal(business_id, till_id, shift_id)",
    "CREATE INDEX idx_products_barcode ON products_cache(business_id, barcode)",
    "CREATE INDEX idx_products_business ON products_cache(business_id)",
    "CREATE INDEX idx_products_name ON products_cache(business_id, name)",
    "CREATE INDEX idx_refunds_sale ON refunds(business_id, original_receipt_number)",
    "CREATE INDEX idx_tills_business ON tills_cache(business_id)",
    "CREATE INDEX idx_vouchers_code ON vouchers_cache(business_id, code)",
};

// The order in a freshly created file, where the voucher and shift columns stand before
// created_at. Upgraded files have them after synced, because SQLite appends added columns at the
// end, so the upgrade cases carry their own list.
const Names kOfflineSalesColumns = {"id",
                                    "business_id",
                                    "cashier_id",
                                    "cashier_name",
                                    "till_id",
                                    "till_name",
                                    "items_json",
                                    "subtotal",
                                    "discount",
                                    "total",
                                    "amount_paid",
                                    "change_due",
                                    "payment_method",
                                    "customer_name",
                                    "customer_phone",
                                    "receipt_number",
                                    "voucher_id",
                                    "voucher_code",
                                    "shift_id",
                                    "created_at",
                                    "synced",
                                    "sale_key",
                                    "recorded_receipt_number"};

// Shared by the plain schema tests and, through DatabaseUpgradeTest, by the parameterised ones.
class DatabaseSchemaTest : public DatabaseFixture {
protected:
    // Opens the file through the service, as any first operation does.
    void open() { syncWait(db().database()); }

    // The names the cache's name search finds, in its order.
    Names found(const char* query) {
        Names names;
        for (const JsonMap& row : syncWait(db().searchProductsLocal("biz", query))) {
            names.push_back(row.at("name").get<std::string>());
        }
        return names;
    }
};

// A product row as an older terminal wrote it: the name index knows nothing of it.
std::string rawProduct(const char* id, const char* name) {
    // The values are pasted into the SQL as they are, so neither argument may contain a single
    // quote. The closing semicolon lets several rows be chained behind a schema in one exec(). The
    // business is fixed to 'biz', the one found() searches.
    return std::string(
               "INSERT INTO products_cache (id, business_id, name, selling_price, "
               "updated_at) VALUES ('") +
           id + "', 'biz', '" + name + "', 100, '2024-04-01T10:00:00.000');";
}

// The column lists are compared in order as well as by name, since a SELECT * and the row tests of
// the cache and the queue depend on that order.
TEST_F(DatabaseSchemaTest, FreshFileGetsEveryTableAndIndexAtTheCurrentVersion) {
    open();

    // Reads the file through a helper of its own, so what is checked is what was really written
    // and not what the service reports.
    DatabaseRawFile file(databasePath());
    EXPECT_EQ(file.tableNames(), kTables);
    EXPECT_EQ(file.indexStatements(), kIndexes);
    // Written as a number on purpose of the check: raising the schema version makes this line fail
    // until the lists above have been looked at too.
    EXPECT_EQ(file.userVersion(), 8);
    EXPECT_EQ(file.columnNames("offline_sales"), kOfflineSalesColumns);
    EXPECT_THAT(
        file.columnNames("products_cache"),
        ElementsAre("id", "business_id", "name", "barcode", "sku", "selling_price", "cost_price",
                    "stock_quantity", "unit_label", "category", "updated_at"));
    EXPECT_THAT(file.columnNames("vouchers_cache"),
                ElementsAre("id", "business_id", "code", "discount_type", "discount_value",
                            "min_subtotal", "max_discount", "expires_at", "max_uses", "uses_count",
                            "is_active", "cached_at"));
    EXPECT_THAT(
        file.columnNames("tills_cache"),
        ElementsAre("id", "business_id", "name", "till_number", "is_active", "operating_enabled",
                    "operating_start_time", "operating_end_time", "cached_at"));
    EXPECT_THAT(file.columnNames("settings"), ElementsAre("key", "value"));
    EXPECT_THAT(file.columnNames("held_sales"),
                ElementsAre("id", "business_id", "till_id", "cashier_name", "items_json",
                            "voucher_code", "customer_name", "customer_phone", "total", "held_at"));
    // The write-ahead mode is recorded in the file itself, so this other connection sees it.
    // Foreign keys and synchronous are not, which is why the next test asks for them separately.
    EXPECT_THAT(file.column("PRAGMA journal_mode"), ElementsAre("wal"));
}

// SQLite keeps these two settings per connection and forgets them on closing, so they have to be
// set at each open and not just when the file is created. The second round, after restart(), would
// catch a setup done only once.
TEST_F(DatabaseSchemaTest, ConnectionIsConfiguredOnEveryOpen) {
    // The counter hides the member function open() inside the loop; the first rows() call of each
    // round is what opens the file.
    for (int open = 0; open < 2; ++open) {
        EXPECT_THAT(rows("PRAGMA foreign_keys"), ElementsAre(JsonMap{{"foreign_keys", 1}}));
        // 2 is FULL: a commit waits for the disk.
        EXPECT_THAT(rows("PRAGMA synchronous"), ElementsAre(JsonMap{{"synchronous", 2}}));
        restart();
    }
}

TEST_F(DatabaseSchemaTest, ReopenedFileRunsNeitherStepAndKeepsItsRows) {
    {
        // The block closes this connection before the next one opens the file, so the second
        // prepare() sees only what was saved to disk.
        SqliteConnection connection(databasePath());
        EXPECT_EQ(DatabaseSchema::prepare(connection), DatabaseSchema::Step::Created);
    }
    {
        SqliteConnection connection(databasePath());
        // With the version already current, prepare() must neither create nor upgrade. Its return
        // value is the direct evidence; the saved sale further down shows that the data is left
        // alone too.
        EXPECT_EQ(DatabaseSchema::prepare(connection), DatabaseSchema::Step::None);
    }
    syncWait(db().saveOfflineSale({{"id", "s1"},
                                   {"business_id", "biz"},
                                   {"items_json", "[]"},
                                   {"subtotal", 1.0},
                                   {"total", 1.0},
                                   {"amount_paid", 1.0}}));
    // The service now opens a file that holds a row, and that row must still be counted
    // afterwards.
    restart();
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
    EXPECT_EQ(DatabaseRawFile(databasePath()).userVersion(), 8);
}

// One older file to start from and the sales columns it must end with. The remaining tables need
// no list here, as they are compared with a fresh file or with the constants above.
struct UpgradeCase {
    const char* name;
    // SQL that builds the older file. It is a std::string because later versions are the first one
    // with their additions joined on.
    std::string schema;
    // The columns of "offline_sales" after the upgrade: the added ones stand at the end.
    Names salesColumns;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UpgradeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Inherits open() and the file helpers and adds the parameter, so each case runs in a fixture of
// its own with a new file.
class DatabaseUpgradeTest : public DatabaseSchemaTest,
                            public ::testing::WithParamInterface<UpgradeCase> {};

// Upgrades an old file and then has the same service create a new one in a second folder, so that
// the two can be compared table by table. An upgrade step that forgets a default or a type the
// fresh schema has would show up as a differing declaration.
TEST_P(DatabaseUpgradeTest, OlderFileEndsWithTheFullSchemaAndItsRows) {
    // The helper is a temporary and is gone at the end of this statement, before the service opens
    // the same file.
    DatabaseRawFile(databasePath()).exec(GetParam().schema);
    open();

    // Both cache tables must come out as a fresh file has them.
    QTemporaryDir freshFolder;
    // Moves the service to an empty folder, so that the next open() creates a file there instead
    // of finding the upgraded one.
    useFolder(freshFolder.path());
    open();
    DatabaseRawFile fresh(QDir(freshFolder.path()).filePath("ovanta_dorix.db"));
    // databasePath() still names the file in the fixture's own folder after the move, which is why
    // the path of the fresh file is spelled out.
    DatabaseRawFile upgraded(databasePath());
    EXPECT_EQ(upgraded.userVersion(), 8);
    EXPECT_EQ(upgraded.tableNames(), kTables);
    EXPECT_EQ(upgraded.indexStatements(), kIndexes);
    EXPECT_EQ(upgraded.columnNames("offline_sales"), GetParam().salesColumns);
    // offline_sales is missing from this list because its columns stand in another order after an
    // upgrade; the check above covers it by name.
    for (const char* table : {"vouchers_cache", "tills_cache", "products_cache", "held_sales",
                              "journal", "z_report_numbers", "refunds"}) {
        EXPECT_EQ(upgraded.columnDeclarations(table), fresh.columnDeclarations(table)) << table;
    }
    // The sale that came with the old schema must survive, with NULL in the columns it never had.
    // The helper joins the values of a row with blanks, hence the single string.
    EXPECT_THAT(upgraded.column("SELECT id, voucher_id, shift_id, sale_key FROM offline_sales"),
                ElementsAre("old-sale NULL NULL NULL"));
    // Takes the service off the second folder before freshFolder goes out of scope and deletes it
    // together with its database.
    useFolder(m_folder.path());
}

// Each schema is the first version plus the additions up to the one named, so the SQL has to be
// joined in that order. The expected columns are the same whatever the starting version: the steps
// append voucher, shift, sale key and recorded receipt number in one fixed order, whether they ran
// long ago or run now.
INSTANTIATE_TEST_SUITE_P(Versions, DatabaseUpgradeTest,
                         ::testing::Values(UpgradeCase{"Version1",
                                                       LegacySchemas::kVersion1,
                                                       {"id",
                                                        "business_id",
                                                        "cashier_id",
                                                        "cashier_name",
                                                        "till_id",
                                                        "till_name",
                                                        "items_json",
                                                        "subtotal",
                                                        "discount",
                                                        "total",
                                                        "amount_paid",
                                                        "change_due",
                                                        "payment_method",
                                                        "customer_name",
                                                        "customer_phone",
                                                        "receipt_number",
                                                        "created_at",
                                                        "synced",
                                                        "voucher_id",
                                                        "voucher_code",
                                                        "shift_id",
                                                        "sale_key",
                                                        "recorded_receipt_number"}},
                                           UpgradeCase{"Version2",
                                                       std::string(LegacySchemas::kVersion1) +
                                                           LegacySchemas::kVersion2Additions,
                                                       {"id",
                                                        "business_id",
                                                        "cashier_id",
                                                        "cashier_name",
                                                        "till_id",
                                                        "till_name",
                                                        "items_json",
                                                        "subtotal",
                                                        "discount",
                                                        "total",
                                                        "amount_paid",
                                                        "change_due",
                                                        "payment_method",
                                                        "customer_name",
                                                        "customer_phone",
                                                        "receipt_number",
                                                        "created_at",
                                                        "synced",
                                                        "voucher_id",
                                                        "voucher_code",
                                                        "shift_id",
                                                        "sale_key",
                                                        "recorded_receipt_number"}},
                                           UpgradeCase{"Version3",
                                                       std::string(LegacySchemas::kVersion1) +
                                                           LegacySchemas::kVersion2Additions +
                                                           LegacySchemas::kVersion3Additions,
                                                       {"id",
                                                        "business_id",
                                                        "cashier_id",
                                                        "cashier_name",
                                                        "till_id",
                                                        "till_name",
                                                        "items_json",
                                                        "subtotal",
                                                        "discount",
                                                        "total",
                                                        "amount_paid",
                                                        "change_due",
                                                        "payment_method",
                                                        "customer_name",
                                                        "customer_phone",
                                                        "receipt_number",
                                                        "created_at",
                                                        "synced",
                                                        "voucher_id",
                                                        "voucher_code",
                                                        "shift_id",
                                                        "sale_key",
                                                        "recorded_receipt_number"}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A file of the terminal before held carts: the upgrade adds their table and the name index.
INSTANTIATE_TEST_SUITE_P(HeldSales, DatabaseUpgradeTest,
                         ::testing::Values(UpgradeCase{"Version4",
                                                       std::string(LegacySchemas::kVersion1) +
                                                           LegacySchemas::kVersion2Additions +
                                                           LegacySchemas::kVersion3Additions +
                                                           LegacySchemas::kVersion4Additions,
                                                       {"id",
                                                        "business_id",
                                                        "cashier_id",
                                                        "cashier_name",
                                                        "till_id",
                                                        "till_name",
                                                        "items_json",
                                                        "subtotal",
                                                        "discount",
                                                        "total",
                                                        "amount_paid",
                                                        "change_due",
                                                        "payment_method",
                                                        "customer_name",
                                                        "customer_phone",
                                                        "receipt_number",
                                                        "created_at",
                                                        "synced",
                                                        "voucher_id",
                                                        "voucher_code",
                                                        "shift_id",
                                                        "sale_key",
                                                        "recorded_receipt_number"}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A file of the terminal before returns: the upgrade only adds their table and column.
INSTANTIATE_TEST_SUITE_P(
    Refunds, DatabaseUpgradeTest,
    ::testing::Values(UpgradeCase{
        "Version6",
        std::string(LegacySchemas::kVersion1) + LegacySchemas::kVersion2Additions +
            LegacySchemas::kVersion3Additions + LegacySchemas::kVersion4Additions +
            LegacySchemas::kVersion5Additions + LegacySchemas::kVersion6Additions,
        {"id",
         "business_id",
         "cashier_id",
         "cashier_name",
         "till_id",
         "till_name",
         "items_json",
         "subtotal",
         "discount",
         "total",
         "amount_paid",
         "change_due",
         "payment_method",
         "customer_name",
         "customer_phone",
         "receipt_number",
         "created_at",
         "synced",
         "voucher_id",
         "voucher_code",
         "shift_id",
         "sale_key",
         "recorded_receipt_number"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A file of the terminal before the journal and the name index: the upgrade adds their tables
// and keeps the rest.
INSTANTIATE_TEST_SUITE_P(JournalAndNameIndex, DatabaseUpgradeTest,
                         ::testing::Values(UpgradeCase{"Version5",
                                                       std::string(LegacySchemas::kVersion1) +
                                                           LegacySchemas::kVersion2Additions +
                                                           LegacySchemas::kVersion3Additions +
                                                           LegacySchemas::kVersion4Additions +
                                                           LegacySchemas::kVersion5Additions,
                                                       {"id",
                                                        "business_id",
                                                        "cashier_id",
                                                        "cashier_name",
                                                        "till_id",
                                                        "till_name",
                                                        "items_json",
                                                        "subtotal",
                                                        "discount",
                                                        "total",
                                                        "amount_paid",
                                                        "change_due",
                                                        "payment_method",
                                                        "customer_name",
                                                        "customer_phone",
                                                        "receipt_number",
                                                        "created_at",
                                                        "synced",
                                                        "voucher_id",
                                                        "voucher_code",
                                                        "shift_id",
                                                        "sale_key",
                                                        "recorded_receipt_number"}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The products a file of the last schema without the name index already caches are indexed by
// the upgrade. A row written past the index afterwards is found by the two-letter scan only: the
// longer search goes through the index.
TEST_F(DatabaseSchemaTest, UpgradeIndexesTheProductsAlreadyCached) {
    // Builds the file up to version 5 and adds the products by plain SQL, so no index entry exists
    // for them before the upgrade.
    DatabaseRawFile(databasePath())
        .exec(std::string(LegacySchemas::kVersion1) + LegacySchemas::kVersion2Additions +
              LegacySchemas::kVersion3Additions + LegacySchemas::kVersion4Additions +
              LegacySchemas::kVersion5Additions + rawProduct("p1", "Milk") +
              rawProduct("p2", "Family Bread") + rawProduct("p3", "Sugar"));

    // This first search opens the file and so runs the upgrade. A match inside "Family" shows that
    // the index finds parts of words and not just their beginnings.
    EXPECT_EQ(found("mil"), (Names{"Milk", "Family Bread"}));
    EXPECT_EQ(found("uga"), Names{"Sugar"});

    // The insert bypasses the service while it has the file open. That p4 stays out of the index
    // shows that no trigger on the table fills it: code that adds products has to write the index
    // too.
    DatabaseRawFile(databasePath()).exec(rawProduct("p4", "Unindexed Milk"));
    EXPECT_EQ(found("mil"), (Names{"Milk", "Family Bread"}));
    // Three letters go through the index and miss p4; two letters read the table itself and find
    // it.
    EXPECT_EQ(found("mi"), (Names{"Milk", "Family Bread", "Unindexed Milk"}));
}

// A terminal of an older schema sets the file back and writes the cache without the index; the
// next open makes the index anew from what the cache holds.
TEST_F(DatabaseSchemaTest, FileSetBackGetsItsNameIndexMadeAnew) {
    syncWait(db().cacheProducts("biz", {{{"id", "p1"}, {"name", "Milk"}}}));
    // Names the same folder again to make the service let go of its file. Without it the next
    // search would run on the connection already open, and the changed version would not be looked
    // at.
    useFolder(m_folder.path());
    // The UPDATE has no condition and must come before the insert: at that point p1 is the only
    // product. Run after it, the statement would rename "Goat Milk" as well.
    DatabaseRawFile(databasePath())
        .exec("PRAGMA user_version = 5; UPDATE products_cache SET name = 'Oat drink';" +
              rawProduct("p2", "Goat Milk"));

    // p1 was indexed as "Milk" before it was renamed. If the old entries were kept, it would still
    // be found here, so the index has to be emptied before it is filled again.
    EXPECT_EQ(found("milk"), Names{"Goat Milk"});
    // "oat" matches the new name of p1 and the inside of "Goat", which shows that both the renamed
    // and the added row were indexed.
    EXPECT_EQ(found("oat"), (Names{"Oat drink", "Goat Milk"}));
    EXPECT_EQ(DatabaseRawFile(databasePath()).userVersion(), DatabaseSchema::kVersion);
}

// A terminal of the version 3 schema sets a newer file back to 3; the keys and the held carts
// it kept must survive the next upgrade, which finds their column and table already there.
TEST_F(DatabaseSchemaTest, FileSetBackTo3KeepsItsSaleKeysAndHeldCarts) {
    open();
    // Saves a key in a column that a version 3 file does not have. SQLite has no ADD COLUMN that
    // skips an existing column, so an upgrade that did not look first would fail on this file.
    syncWait(db().saveOfflineSale({{"id", "s1"},
                                   {"business_id", "biz"},
                                   {"items_json", "[]"},
                                   {"subtotal", 1.0},
                                   {"total", 1.0},
                                   {"amount_paid", 1.0},
                                   {"sale_key", "key-1"}}));
    HeldSale held;
    held.id = QStringLiteral("held-1");
    held.businessId = QStringLiteral("biz");
    held.tillId = QStringLiteral("till_1");
    // One line of two pieces at 3850.0, which gives the total of 7700.0 set below.
    held.lines.push_back(CartItem{Product{"p1", "Milk", std::nullopt, 3850.0}, 2});
    held.total = 7700.0;
    syncWait(db().saveHeldSale(held));
    useFolder(m_folder.path());
    // Lowers only the version number; the newer tables and columns stay, as they would with an
    // older terminal that does not know them.
    DatabaseRawFile(databasePath()).exec("PRAGMA user_version = 3");

    // This query is the first call since the file was let go, so it runs the upgrade from 3 before
    // it reads.
    EXPECT_THAT(rows("SELECT sale_key FROM offline_sales"),
                ElementsAre(JsonMap{{"sale_key", "key-1"}}));
    const std::vector<HeldSale> kept = syncWait(db().heldSales("biz", "till_1"));
    ASSERT_EQ(kept.size(), 1U);
    // Counts pieces and not lines: the cart has one line with a quantity of 2. It also shows that
    // the items were read back and not just the row.
    EXPECT_EQ(kept[0].itemCount(), 2);
    EXPECT_EQ(DatabaseRawFile(databasePath()).userVersion(), 8);
}

TEST_F(DatabaseSchemaTest, FailingUpgradeLeavesTheFileAsItWasAndIsRetried) {
    // A stray tills_cache makes the upgrade fail after it has already altered offline_sales
    // and created vouchers_cache.
    DatabaseRawFile(databasePath())
        .exec(std::string(LegacySchemas::kVersion1) + "CREATE TABLE tills_cache (id TEXT);");
    // Takes a snapshot of everything an upgrade could change. The file is opened and closed on
    // each call, so nothing stays open while the service tries again.
    const auto before = [&] {
        DatabaseRawFile file(databasePath());
        // The journal mode is part of the snapshot because a rollback does not undo it: SQLite
        // cannot switch to write-ahead mode inside a transaction. A failed upgrade must therefore
        // not have switched it. The version is turned into text to fit the list type.
        return std::vector<Names>{file.tableNames(),
                                  file.indexStatements(),
                                  file.columnNames("offline_sales"),
                                  file.column("PRAGMA journal_mode"),
                                  {std::to_string(file.userVersion())}};
    };
    const std::vector<Names> original = before();

    // The second attempt must fail from the same state as the first. It would behave differently
    // if half of the upgrade had stayed, or if the service took the failed open for a finished
    // one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(open(), Failure);
        EXPECT_EQ(before(), original);
    }

    // Removes the cause of the failure; the same service then upgrades the file without a restart.
    DatabaseRawFile(databasePath()).exec("DROP TABLE tills_cache");
    open();
    EXPECT_EQ(DatabaseRawFile(databasePath()).tableNames(), kTables);
    // The one sale the version 1 file came with is still waiting after two failed upgrades and a
    // successful one.
    EXPECT_EQ(syncWait(db().getUnsyncedCount()), 1);
}

// An open that fails must not be remembered, neither as success nor as a lasting error. Calls fail
// while the path is blocked and work as soon as it is free, with the same service object
// throughout.
TEST_F(DatabaseSchemaTest, UnavailableFolderFailsEveryCallUntilItIsThere) {
    // A plain file where the folder should be: the folder can be neither made nor used.
    const QString folder = QDir(m_folder.path()).filePath("documents");
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Closed right away, since the file only has to exist to block the path.
    blocker.close();
    useFolder(folder);

    // Two different calls, so that the second shows the failure is reported again and not just to
    // whoever asked first.
    EXPECT_THROW(syncWait(db().getUnsyncedCount()), Failure);
    EXPECT_THROW(syncWait(db().getCachedProductCount("biz")), Failure);

    ASSERT_TRUE(QFile::remove(folder));
    // Nothing exists at the path now, so this call has to make the folder, create the file and
    // build the schema before it can count 0 products.
    EXPECT_EQ(syncWait(db().getCachedProductCount("biz")), 0);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("ovanta_dorix.db")));
}

}  // namespace

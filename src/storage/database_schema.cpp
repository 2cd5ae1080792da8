#include "storage/database_schema.h"

#include <string>
#include <string_view>

#include "storage/product_name_index.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_transaction.h"
#include "utils/log_categories.h"

namespace DatabaseSchema {

namespace {

constexpr const char* kCreateOfflineSales = R"(CREATE TABLE offline_sales (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    cashier_id TEXT,
    cashier_name TEXT,
    till_id TEXT,
    till_name TEXT,
    items_json TEXT NOT NULL,
    subtotal REAL NOT NULL,
    discount REAL DEFAULT 0,
    total REAL NOT NULL,
    amount_paid REAL NOT NULL,
    change_due REAL DEFAULT 0,
    payment_method TEXT DEFAULT 'cash',
    customer_name TEXT,
    customer_phone TEXT,
    receipt_number TEXT,
    voucher_id TEXT,
    voucher_code TEXT,
    shift_id TEXT,
    created_at TEXT NOT NULL,
    synced INTEGER DEFAULT 0,
    sale_key TEXT
))";

constexpr const char* kCreateProductsCache = R"(CREATE TABLE products_cache (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    name TEXT NOT NULL,
    barcode TEXT,
    sku TEXT,
    selling_price REAL NOT NULL,
    cost_price REAL DEFAULT 0,
    stock_quantity REAL DEFAULT 0,
    unit_label TEXT DEFAULT 'pc',
    category TEXT,
    updated_at TEXT NOT NULL
))";

constexpr const char* kCreateVouchersCache = R"(CREATE TABLE vouchers_cache (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    code TEXT NOT NULL,
    discount_type TEXT NOT NULL,
    discount_value REAL NOT NULL,
    min_subtotal REAL DEFAULT 0,
    max_discount REAL DEFAULT 0,
    expires_at TEXT,
    max_uses INTEGER DEFAULT 0,
    uses_count INTEGER DEFAULT 0,
    is_active INTEGER DEFAULT 1,
    cached_at TEXT NOT NULL
))";

constexpr const char* kCreateTillsCache = R"(CREATE TABLE tills_cache (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    name TEXT NOT NULL,
    till_number INTEGER DEFAULT 0,
    is_active INTEGER DEFAULT 1,
    operating_enabled INTEGER DEFAULT 0,
    operating_start_time TEXT,
    operating_end_time TEXT,
    cached_at TEXT NOT NULL
))";

// Carts put aside on a till. A terminal of an older schema sets the version back and leaves
// the table in place, so the upgrade must find it there.
constexpr const char* kCreateHeldSales = R"(CREATE TABLE IF NOT EXISTS held_sales (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    till_id TEXT NOT NULL,
    cashier_name TEXT,
    items_json TEXT NOT NULL,
    voucher_code TEXT,
    customer_name TEXT,
    customer_phone TEXT,
    total REAL NOT NULL,
    held_at TEXT NOT NULL
))";

// The electronic journal: what this till did, in order, each entry with its whole record. Rows
// are added and, once past their keeping time, pruned; never changed.
constexpr const char* kCreateJournal = R"(CREATE TABLE IF NOT EXISTS journal (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    business_id TEXT NOT NULL,
    till_id TEXT,
    shift_id TEXT,
    staff_id TEXT,
    staff_name TEXT,
    receipt_number TEXT,
    record_json TEXT NOT NULL,
    recorded_at TEXT NOT NULL
))";

constexpr const char* kIndexJournalReceipt =
    "CREATE INDEX IF NOT EXISTS idx_journal_receipt ON journal(business_id, till_id, "
    "receipt_number)";
constexpr const char* kIndexJournalShift =
    "CREATE INDEX IF NOT EXISTS idx_journal_shift ON journal(business_id, till_id, shift_id)";
constexpr const char* kJournalAppendOnly =
    "CREATE TRIGGER IF NOT EXISTS journal_append_only BEFORE UPDATE ON journal BEGIN "
    "SELECT RAISE(ABORT, 'journal entries are never changed'); END";

// The last Z report number of each till, kept apart from the journal so that pruning old
// entries never brings a number back.
constexpr const char* kCreateZReportNumbers = R"(CREATE TABLE IF NOT EXISTS z_report_numbers (
    business_id TEXT NOT NULL,
    till_id TEXT NOT NULL,
    last_number INTEGER NOT NULL,
    PRIMARY KEY (business_id, till_id)
))";

// The back office's own number of a sent sale, by which a return names it.
constexpr const char* kAddRecordedReceipt =
    "ALTER TABLE offline_sales ADD COLUMN recorded_receipt_number TEXT";

// Returns this till made: queued ones wait to be sent, sent ones still count what came back
// of a sale and stay for the journal.
constexpr const char* kCreateRefunds = R"(CREATE TABLE IF NOT EXISTS refunds (
    refund_key TEXT PRIMARY KEY,
    business_id TEXT NOT NULL,
    till_id TEXT NOT NULL,
    till_name TEXT,
    shift_id TEXT NOT NULL,
    staff_id TEXT NOT NULL,
    staff_name TEXT,
    approver_id TEXT,
    original_receipt_number TEXT NOT NULL,
    items_json TEXT NOT NULL,
    refund_method TEXT NOT NULL,
    total REAL NOT NULL,
    reason TEXT NOT NULL,
    created_at TEXT NOT NULL,
    refund_number TEXT NOT NULL,
    is_offline INTEGER NOT NULL,
    synced INTEGER NOT NULL DEFAULT 0
))";

constexpr const char* kIndexRefundsSale =
    "CREATE INDEX IF NOT EXISTS idx_refunds_sale ON "
    "refunds(business_id, original_receipt_number)";

constexpr const char* kCreateSettings = "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)";

constexpr const char* kIndexProductsBarcode =
    "CREATE INDEX idx_products_barcode ON products_cache(business_id, barcode)";
constexpr const char* kIndexProductsName =
    "CREATE INDEX idx_products_name ON products_cache(business_id, name)";
constexpr const char* kIndexProductsBusiness =
    "CREATE INDEX idx_products_business ON products_cache(business_id)";
constexpr const char* kIndexVouchersCode =
    "CREATE INDEX idx_vouchers_code ON vouchers_cache(business_id, code)";
constexpr const char* kIndexTillsBusiness =
    "CREATE INDEX idx_tills_business ON tills_cache(business_id)";

bool hasColumn(SqliteConnection& connection, std::string_view table, std::string_view column) {
    SqliteStatementUse statement =
        connection.prepare("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?");
    statement->bindText(1, table);
    statement->bindText(2, column);
    statement->step();
    return statement->columnInteger(0) > 0;
}

void createJournal(SqliteConnection& connection) {
    for (const char* sql : {kCreateJournal, kIndexJournalReceipt, kIndexJournalShift,
                            kJournalAppendOnly, kCreateZReportNumbers}) {
        connection.execute(sql);
    }
}

}  // namespace

Step prepare(SqliteConnection& connection) {
    SqliteTransaction transaction(connection);
    const int version = fileVersion(connection);
    if (version > kVersion) {
        // Its tables may hold what this terminal does not know about (a column it would leave
        // empty, a row it would send twice): nothing is written to it.
        return Step::Newer;
    }
    Step step = Step::None;
    if (version == 0) {
        onCreate(connection);
        step = Step::Created;
    } else if (version > 0 && version < kVersion) {
        onUpgrade(connection, version);
        step = Step::Upgraded;
    }
    if (version != kVersion) {
        connection.execute("PRAGMA user_version = " + std::to_string(kVersion));
        qCInfo(databaseLog).noquote().nospace()
            << "Schema version " << version << " set to " << kVersion;
    }
    transaction.commit();
    return step;
}

int fileVersion(SqliteConnection& connection) {
    SqliteStatementUse statement = connection.prepare("PRAGMA user_version");
    statement->step();
    return static_cast<int>(statement->columnInteger(0));
}

void onCreate(SqliteConnection& connection) {
    for (const char* sql :
         {kCreateOfflineSales, kAddRecordedReceipt, kCreateProductsCache, kIndexProductsBarcode,
          kIndexProductsName, kIndexProductsBusiness, kCreateVouchersCache, kIndexVouchersCode,
          kCreateTillsCache, kIndexTillsBusiness, kCreateSettings, kCreateHeldSales, kCreateRefunds,
          kIndexRefundsSale}) {
        connection.execute(sql);
    }
    connection.execute(ProductNameIndex::kCreate);
    createJournal(connection);
}

void onUpgrade(SqliteConnection& connection, int oldVersion) {
    if (oldVersion < 2) {
        for (const char* sql :
             {"ALTER TABLE offline_sales ADD COLUMN voucher_id TEXT",
              "ALTER TABLE offline_sales ADD COLUMN voucher_code TEXT", kCreateVouchersCache,
              kIndexVouchersCode, kCreateTillsCache, kIndexTillsBusiness}) {
            connection.execute(sql);
        }
    }
    if (oldVersion < 3) {
        connection.execute("ALTER TABLE offline_sales ADD COLUMN shift_id TEXT");
    }
    // A terminal of the version 3 schema sets a newer file back to 3 and keeps its columns.
    if (oldVersion < 4 && !hasColumn(connection, "offline_sales", "sale_key")) {
        connection.execute("ALTER TABLE offline_sales ADD COLUMN sale_key TEXT");
    }
    if (oldVersion < 5) {
        connection.execute(kCreateHeldSales);
    }
    if (oldVersion < 6) {
        createJournal(connection);
    }
    // Made anew, not only made: a terminal of an older schema sets the version back and writes
    // the cache without keeping the index.
    if (oldVersion < 7) {
        ProductNameIndex::rebuild(connection);
    }
    // A terminal of an older schema sets the version back and keeps the column.
    if (oldVersion < 8 && !hasColumn(connection, "offline_sales", "recorded_receipt_number")) {
        connection.execute(kAddRecordedReceipt);
    }
    if (oldVersion < 8) {
        connection.execute(kCreateRefunds);
        connection.execute(kIndexRefundsSale);
    }
}

}  // namespace DatabaseSchema

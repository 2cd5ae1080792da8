#pragma once

// Database files as earlier versions of the terminal wrote them, for upgrade tests: version 1,
// then what versions 2, 3, 4 and 5 added. A current file turns into a version 3 one by
// kVersion4Removal.
namespace LegacySchemas {

// The schema of a file written before the voucher and till caches existed.
inline constexpr const char* kVersion1 = R"(
    CREATE TABLE offline_sales (id TEXT PRIMARY KEY, business_id TEXT NOT NULL,
        cashier_id TEXT, cashier_name TEXT, till_id TEXT, till_name TEXT,
        items_json TEXT NOT NULL, subtotal REAL NOT NULL, discount REAL DEFAULT 0,
        total REAL NOT NULL, amount_paid REAL NOT NULL, change_due REAL DEFAULT 0,
        payment_method TEXT DEFAULT 'cash', customer_name TEXT, customer_phone TEXT,
        receipt_number TEXT, created_at TEXT NOT NULL, synced INTEGER DEFAULT 0);
    CREATE TABLE products_cache (id TEXT PRIMARY KEY, business_id TEXT NOT NULL,
        name TEXT NOT NULL, barcode TEXT, sku TEXT, selling_price REAL NOT NULL,
        cost_price REAL DEFAULT 0, stock_quantity REAL DEFAULT 0, unit_label TEXT DEFAULT 'pc',
        category TEXT, updated_at TEXT NOT NULL);
    CREATE INDEX idx_products_barcode ON products_cache(business_id, barcode);
    CREATE INDEX idx_products_name ON products_cache(business_id, name);
    CREATE INDEX idx_products_business ON products_cache(business_id);
    CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);
    INSERT INTO offline_sales (id, business_id, items_json, subtotal, total, amount_paid,
        created_at) VALUES ('old-sale', 'biz', '[]', 100, 100, 100, '2024-04-01T10:00:00.000');
    PRAGMA user_version = 1;
)";

inline constexpr const char* kVersion2Additions = R"(
    ALTER TABLE offline_sales ADD COLUMN voucher_id TEXT;
    ALTER TABLE offline_sales ADD COLUMN voucher_code TEXT;
    CREATE TABLE vouchers_cache (id TEXT PRIMARY KEY, business_id TEXT NOT NULL,
        code TEXT NOT NULL, discount_type TEXT NOT NULL, discount_value REAL NOT NULL,
        min_subtotal REAL DEFAULT 0, max_discount REAL DEFAULT 0, expires_at TEXT,
        max_uses INTEGER DEFAULT 0, uses_count INTEGER DEFAULT 0, is_active INTEGER DEFAULT 1,
        cached_at TEXT NOT NULL);
    CREATE INDEX idx_vouchers_code ON vouchers_cache(business_id, code);
    CREATE TABLE tills_cache (id TEXT PRIMARY KEY, business_id TEXT NOT NULL,
        name TEXT NOT NULL, till_number INTEGER DEFAULT 0, is_active INTEGER DEFAULT 1,
        operating_enabled INTEGER DEFAULT 0, operating_start_time TEXT,
        operating_end_time TEXT, cached_at TEXT NOT NULL);
    CREATE INDEX idx_tills_business ON tills_cache(business_id);
    PRAGMA user_version = 2;
)";

inline constexpr const char* kVersion3Additions = R"(
    ALTER TABLE offline_sales ADD COLUMN shift_id TEXT;
    PRAGMA user_version = 3;
)";

// The sale key of queued sales; a version 4 file has no held carts yet.
inline constexpr const char* kVersion4Additions = R"(
    ALTER TABLE offline_sales ADD COLUMN sale_key TEXT;
    PRAGMA user_version = 4;
)";

// Held carts; a version 5 file has no journal, no name index of its cached products and no returns yet.
inline constexpr const char* kVersion5Additions = R"(
    CREATE TABLE held_sales (id TEXT PRIMARY KEY, business_id TEXT NOT NULL,
        till_id TEXT NOT NULL, cashier_name TEXT, items_json TEXT NOT NULL, voucher_code TEXT,
        customer_name TEXT, customer_phone TEXT, total REAL NOT NULL, held_at TEXT NOT NULL);
    INSERT INTO held_sales (id, business_id, till_id, items_json, total, held_at)
        VALUES ('held-old', 'biz', 'till_1', '[]', 0, '2024-04-01T10:00:00.000');
    PRAGMA user_version = 5;
)";

// The journal and the Z report numbers; a version 6 file has no returns yet.
inline constexpr const char* kVersion6Additions = R"(
    CREATE TABLE journal (sequence INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,
        business_id TEXT NOT NULL, till_id TEXT, shift_id TEXT, staff_id TEXT, staff_name TEXT,
        receipt_number TEXT, record_json TEXT NOT NULL, recorded_at TEXT NOT NULL);
    CREATE INDEX idx_journal_receipt ON journal(business_id, till_id, receipt_number);
    CREATE INDEX idx_journal_shift ON journal(business_id, till_id, shift_id);
    CREATE TRIGGER journal_append_only BEFORE UPDATE ON journal BEGIN
        SELECT RAISE(ABORT, 'journal entries are never changed'); END;
    CREATE TABLE z_report_numbers (business_id TEXT NOT NULL, till_id TEXT NOT NULL,
        last_number INTEGER NOT NULL, PRIMARY KEY (business_id, till_id));
    INSERT INTO journal (kind, business_id, till_id, record_json, recorded_at)
        VALUES ('sale', 'biz', 'till_1', '{}', '2024-04-01T10:00:00.000');
    PRAGMA user_version = 6;
)";

// What a version 3 terminal's file lacks of version 4: the sale key of queued sales.
inline constexpr const char* kVersion4Removal =
    "ALTER TABLE offline_sales DROP COLUMN sale_key; PRAGMA user_version = 3;";

}  // namespace LegacySchemas

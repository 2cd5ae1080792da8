/*
 * Opens the sandbox's SQLite file, creates whatever tables are missing and turns SQLite error
 * codes into StoreError exceptions. SandboxStore owns the connection, while Statement and
 * Transaction only borrow it, so both must be gone before the store is destroyed. A Statement is
 * used in the order bind, step, read columns, and needs reset() before it is bound again. Code
 * that changes several rows opens a Transaction first, runs its statements through the same store
 * and ends with commit().
 */
#include "sandbox_store.h"

namespace sandbox {

namespace {

// Runs when user_version is still 0, and its last line raises that to 1, so the marker and the
// tables arrive together. The partial index one_open_shift_per_till covers open rows only: a till
// may have many closed shifts but one open one. In the same way sales_offline_once ignores sales
// without an offline_id. SQLite treats NULLs as distinct in UNIQUE (business_id, barcode), so a
// shop may hold many products without a barcode.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS businesses (
    id TEXT PRIMARY KEY,
    business_name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    business_address TEXT NOT NULL,
    phone_number TEXT NOT NULL,
    contact_person TEXT NOT NULL,
    currency TEXT NOT NULL,
    vat_enabled INTEGER NOT NULL,
    vat_rate REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS staff (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    full_name TEXT NOT NULL,
    role TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    is_active INTEGER NOT NULL,
    shift_enabled INTEGER NOT NULL,
    shift_start_time TEXT,
    shift_end_time TEXT,
    UNIQUE (business_id, full_name)
);
CREATE TABLE IF NOT EXISTS tills (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    name TEXT NOT NULL,
    till_number INTEGER NOT NULL,
    is_active INTEGER NOT NULL,
    operating_enabled INTEGER NOT NULL,
    operating_start_time TEXT,
    operating_end_time TEXT
);
CREATE TABLE IF NOT EXISTS products (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    name TEXT NOT NULL,
    barcode TEXT,
    sku TEXT,
    selling_price REAL NOT NULL,
    cost_price REAL NOT NULL,
    stock_quantity REAL NOT NULL,
    unit_type TEXT NOT NULL,
    unit_label TEXT NOT NULL,
    category TEXT,
    is_active INTEGER NOT NULL,
    UNIQUE (business_id, barcode)
);
CREATE INDEX IF NOT EXISTS products_by_name ON products(business_id, name);
CREATE TABLE IF NOT EXISTS vouchers (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    code TEXT NOT NULL,
    description TEXT NOT NULL,
    discount_type TEXT NOT NULL,
    discount_value REAL NOT NULL,
    min_subtotal REAL NOT NULL,
    max_discount REAL NOT NULL,
    expires_at TEXT,
    max_uses INTEGER NOT NULL,
    uses_count INTEGER NOT NULL,
    is_active INTEGER NOT NULL,
    UNIQUE (business_id, code)
);
CREATE TABLE IF NOT EXISTS cash_shifts (
    id TEXT PRIMARY KEY,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    till_id TEXT NOT NULL REFERENCES tills(id),
    staff_id TEXT NOT NULL REFERENCES staff(id),
    opening_float REAL NOT NULL,
    opened_at TEXT NOT NULL,
    status TEXT NOT NULL,
    closed_at TEXT,
    closing_count REAL,
    expected_cash REAL,
    discrepancy REAL,
    cash_sales REAL,
    card_sales REAL,
    transfer_sales REAL,
    total_sales REAL,
    transaction_count INTEGER,
    notes TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS one_open_shift_per_till
    ON cash_shifts(till_id) WHERE status = 'open';
CREATE TABLE IF NOT EXISTS sales (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    receipt_number TEXT NOT NULL UNIQUE,
    shift_id TEXT REFERENCES cash_shifts(id),
    till_id TEXT,
    till_name TEXT,
    cashier_id TEXT NOT NULL,
    cashier_name TEXT NOT NULL,
    customer_name TEXT,
    customer_phone TEXT,
    subtotal REAL NOT NULL,
    discount REAL NOT NULL,
    vat_rate REAL NOT NULL,
    vat_amount REAL NOT NULL,
    total REAL NOT NULL,
    amount_paid REAL NOT NULL,
    change_due REAL NOT NULL,
    payment_method TEXT NOT NULL,
    voucher_id TEXT,
    voucher_code TEXT,
    offline_id TEXT,
    offline_receipt_number TEXT,
    sale_date TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS sales_by_shift ON sales(shift_id);
CREATE UNIQUE INDEX IF NOT EXISTS sales_offline_once
    ON sales(business_id, offline_id) WHERE offline_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS sale_items (
    sale_id TEXT NOT NULL REFERENCES sales(id),
    line_no INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    product_name TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    unit_price REAL NOT NULL,
    discount REAL NOT NULL,
    total_price REAL NOT NULL,
    PRIMARY KEY (sale_id, line_no)
);
PRAGMA user_version = 1;
)sql";

// Added after the first data files were made: created on every open when missing. Keys are
// never deleted, which keeps each one well past a day; the table grows with the sales.
// Refunds came later still.
constexpr const char* kLaterSchema = R"sql(
CREATE TABLE IF NOT EXISTS idempotency_keys (
    business_id TEXT NOT NULL,
    idempotency_key TEXT NOT NULL,
    answer TEXT NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (business_id, idempotency_key)
);
CREATE TABLE IF NOT EXISTS refunds (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    business_id TEXT NOT NULL REFERENCES businesses(id),
    number INTEGER NOT NULL,
    refund_number TEXT NOT NULL,
    offline_refund_number TEXT,
    sale_id TEXT NOT NULL REFERENCES sales(id),
    shift_id TEXT NOT NULL REFERENCES cash_shifts(id),
    till_id TEXT NOT NULL,
    staff_id TEXT NOT NULL,
    approver_id TEXT,
    refund_method TEXT NOT NULL,
    total REAL NOT NULL,
    reason TEXT NOT NULL,
    created_at TEXT NOT NULL,
    recorded_at TEXT NOT NULL,
    UNIQUE (business_id, number)
);
CREATE INDEX IF NOT EXISTS refunds_by_sale ON refunds(sale_id);
CREATE INDEX IF NOT EXISTS refunds_by_shift ON refunds(shift_id);
CREATE TABLE IF NOT EXISTS refund_items (
    refund_id TEXT NOT NULL REFERENCES refunds(id),
    line_no INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    product_name TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    unit_price REAL NOT NULL,
    discount REAL NOT NULL,
    total_price REAL NOT NULL,
    PRIMARY KEY (refund_id, line_no)
);
)sql";

}  // namespace

// The length is passed along, so the view needs no terminating zero. Only the first SQL statement
// in the text is compiled; scripts with several belong in execScript().
Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
        // The destructor does not run when a constructor throws, but nothing leaks: SQLite leaves
        // m_stmt null when preparing fails.
        throw StoreError(std::string("prepare failed: ") + sqlite3_errmsg(db));
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

// Column getters are valid only after this has returned true, and they read that row until the
// next step() or reset().
bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Covers broken constraints as well as a lock that stayed busy past the timeout; the message
    // belongs to the connection's latest error.
    throw StoreError(std::string("step failed: ") + sqlite3_errmsg(m_db));
}

void Statement::run() {
    while (step()) {
    }
}

// SQLite refuses new bindings on a statement that was stepped and not reset. Clearing the old ones
// makes a parameter that is not bound again NULL instead of keeping the previous row's value.
void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// NULL comes back as an empty string; use optionalText() where the two must differ.
std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(m_stmt, column);
    if (bytes == nullptr) {
        return {};
    }
    // The byte count is asked for after the text call, since that call may convert the value and
    // change its length. The copy is needed because SQLite reuses its buffer on the next step.
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return text(column);
}

// A NULL column reads as 0 here and in integer(), so check isNull() first where that matters.
double Statement::real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

void Statement::bindOne(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be bound and
    // destroyed before step().
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void Statement::bindOne(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::bindOne(int index, double value) {
    sqlite3_bind_double(m_stmt, index, value);
}

void Statement::bindOne(int index, std::nullopt_t) {
    sqlite3_bind_null(m_stmt, index);
}

SandboxStore::SandboxStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. The message is copied out
        // of it before the close below frees it.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StoreError("cannot open " + path + ": " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // Foreign keys are off by default and set per connection, so this runs at every open. It has
    // to come outside a transaction, where SQLite would ignore the setting.
    execScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON;");
    auto version = prepare("PRAGMA user_version");
    // A file just created reports 0, and createSchema() leaves 1 behind.
    m_isNew = version.step() && version.integer(0) == 0;
    if (m_isNew) {
        createSchema();
    }
    execScript(kLaterSchema);
}

SandboxStore::~SandboxStore() {
    // sqlite3_close refuses to close while a statement is still unfinalized.
    sqlite3_close(m_db);
}

// Runs each statement in turn and stops at the first failure; the earlier ones stay in effect
// unless a Transaction surrounds the call.
void SandboxStore::execScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError(message);
    }
}

// The value belongs to the connection, so read it under the same lock as the insert it refers to.
std::int64_t SandboxStore::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

void SandboxStore::createSchema() {
    Transaction tx(*this);
    execScript(kSchema);
    tx.commit();
}

Transaction::Transaction(SandboxStore& store) : m_store(store) {
    // IMMEDIATE takes the write lock at the start, so what a handler checks inside the transaction
    // cannot be changed by another connection before it writes. SQLite does not nest BEGIN, so a
    // second Transaction on the store throws.
    m_store.execScript("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_store.execScript("ROLLBACK");
        } catch (const StoreError&) {
            // Nothing more can be done from a destructor; SQLite rolls back on close.
        }
    }
}

void Transaction::commit() {
    m_store.execScript("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still tries to roll back.
    m_done = true;
}

}  // namespace sandbox

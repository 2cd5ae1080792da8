/*
 * Wraps one compiled SQLite statement: a caller binds parameters, steps through the rows, reads
 * columns of the current row and resets before binding again. Result codes from compiling, binding
 * and stepping run through check, which turns a failure into SqliteFailure with the connection's
 * message. Column reads are not checked.
 */
#include "storage/sqlite_statement.h"

#include <limits>
#include <stdexcept>

#include <sqlite3.h>

#include "storage/sqlite_failure.h"

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql)
    : m_connection(connection) {
    // SQLite takes this length as an int, so a larger size would be mangled by the cast below.
    if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("SQL text too long");
    }
    // Persistent: these statements live as long as the connection.
    check(sqlite3_prepare_v3(m_connection, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(m_statement, index));
}

void SqliteStatement::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(m_statement, index, value));
}

void SqliteStatement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(m_statement, index, value));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary such as the result
// of toStdString().
void SqliteStatement::bindText(int index, std::string_view value) {
    check(sqlite3_bind_text64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // Neither a row nor the end, so check throws here.
    check(result);
    return false;
}

// sqlite3_reset repeats the error of a failed step, which step has already thrown, so its result
// is dropped. It leaves the bindings in place, hence the second call.
void SqliteStatement::reset() noexcept {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(m_statement);
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(m_statement, column);
}

const char* SqliteStatement::columnName(int column) const {
    return sqlite3_column_name(m_statement, column);
}

std::int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string_view SqliteStatement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    // Asked after the text, so that the size counts the UTF-8 bytes just produced. SQL NULL gives
    // an empty view.
    const int size = sqlite3_column_bytes(m_statement, column);
    if (!text) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

void SqliteStatement::check(int resultCode) const {
    if (resultCode != SQLITE_OK) {
        throw SqliteFailure::fromConnection(m_connection, resultCode);
    }
}

/*
 * Opens a SQLite file and hands out statements that are compiled once and then reused. Each lent
 * statement is reset when its SqliteStatementUse ends, and failures surface as SqliteFailure.
 * One-off SQL goes past the cache.
 */
#include "storage/sqlite_connection.h"

#include <sqlite3.h>

#include "storage/sqlite_failure.h"

void SqliteConnection::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

SqliteConnection::SqliteConnection(const QString& path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a handle even when the open fails; it must still be closed.
    m_handle.reset(handle);
    if (result != SQLITE_OK) {
        // The message is copied out before unwinding closes the handle.
        throw SqliteFailure::fromConnection(handle, result);
    }
    sqlite3_extended_result_codes(handle, 1);
}

SqliteConnection::~SqliteConnection() = default;

bool SqliteConnection::isReadOnly() const {
    return sqlite3_db_readonly(m_handle.get(), "main") == 1;
}

// Two live uses of the same text share one statement, so the end of either resets both. Text that
// fails to compile is not cached.
SqliteStatementUse SqliteConnection::prepare(std::string_view sql) {
    auto found = m_statements.find(std::string(sql));
    if (found == m_statements.end()) {
        auto statement = std::make_unique<SqliteStatement>(m_handle.get(), sql);
        found = m_statements.emplace(std::string(sql), std::move(statement)).first;
    }
    return SqliteStatementUse(*found->second);
}

void SqliteConnection::execute(std::string_view sql) {
    SqliteStatement statement(m_handle.get(), sql);
    while (statement.step()) {
    }
}

std::int64_t SqliteConnection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(m_handle.get());
}

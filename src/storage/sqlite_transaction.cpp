#include "storage/sqlite_transaction.h"

#include <sqlite3.h>

#include "storage/sqlite_connection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : m_connection(connection) {
    // IMMEDIATE takes the write lock at once, so the transaction cannot fail half-way for
    // want of it.
    m_connection.prepare("BEGIN IMMEDIATE")->step();
}

SqliteTransaction::~SqliteTransaction() {
    if (m_open && !sqlite3_get_autocommit(m_connection.handle())) {
        // A failed statement may already have ended the transaction; a failing rollback has
        // nothing left to undo.
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::commit() {
    m_connection.prepare("COMMIT")->step();
    m_open = false;
}

/*
 * Switches the connection to synchronous NORMAL for a scope, provided its journal mode reads back
 * as wal, and to FULL at the end, whatever it was before.
 */
#include "storage/unflushed_write.h"

#include <exception>

#include "storage/sqlite_connection.h"
#include "utils/log_categories.h"

namespace {

bool inWriteAheadLog(SqliteConnection& connection) {
    SqliteStatementUse mode = connection.prepare("PRAGMA journal_mode");
    return mode->step() && mode->columnText(0) == "wal";
}

}  // namespace

UnflushedWrite::UnflushedWrite(SqliteConnection& connection) : m_connection(connection) {
    if (inWriteAheadLog(m_connection)) {
        m_connection.execute("PRAGMA synchronous = NORMAL");
        m_relaxed = true;
    }
}

UnflushedWrite::~UnflushedWrite() {
    if (!m_relaxed) {
        return;
    }
    // An exception leaving a destructor would end the program, so it is logged instead.
    try {
        m_connection.execute("PRAGMA synchronous = FULL");
    } catch (const std::exception& failure) {
        qCWarning(databaseLog).noquote().nospace()
            << "Commits could not be set to wait for the disk again: " << failure.what();
    }
}

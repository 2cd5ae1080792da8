#include "storage/sqlite_failure.h"

#include <sqlite3.h>

#include "utils/failure_pattern.h"

namespace {
const FailurePattern kDatabaseError(QT_TRANSLATE_NOOP("Failure", "Database error: %1"));
}  // namespace

SqliteFailure::SqliteFailure(int extendedCode, const QString& message)
    : Failure(message), m_extendedCode(extendedCode) {}

SqliteFailure SqliteFailure::fromConnection(sqlite3* connection, int resultCode) {
    // Without a handle (out of memory on open) only the result code is known.
    const int extended = connection ? sqlite3_extended_errcode(connection) : resultCode;
    const char* detail = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
    return SqliteFailure(extended, kDatabaseError.arg(QString::fromUtf8(detail)));
}

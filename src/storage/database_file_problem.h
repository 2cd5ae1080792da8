#pragma once

#include <QString>

#include "storage/sqlite_failure.h"
#include "utils/failure.h"

class SqliteConnection;

// What is wrong with the database file, in words a shop's IT person can act on: each message
// names the file, says what is wrong with it and what to do.
namespace DatabaseFileProblem {

// The file cannot be opened or made ready: not a database, damaged, locked, unwritable.
// Keeps SQLite's result code.
SqliteFailure unusable(const QString& path, const SqliteFailure& cause);
// The file was written by a newer version of the terminal, whose tables this one does not know.
Failure newerVersion(const QString& path, int fileVersion, int knownVersion);
// A sale the disk did not take (full, at its size limit, failing), given the system's error
// number of the failed write. Any other failure comes back unchanged.
SqliteFailure saleNotSaved(const QString& path, const SqliteFailure& cause, int systemError);

// The path of the connection's file.
QString pathOf(const SqliteConnection& connection);

}  // namespace DatabaseFileProblem

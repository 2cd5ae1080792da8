#pragma once

class SqliteConnection;

namespace DatabaseSchema {

inline constexpr int kVersion = 8;

// What bringing a file to the current version took.
enum class Step {
    None,      // already current: nothing ran
    Created,   // a new file got every table and index
    Upgraded,  // an older file gained what it lacked
    Newer,     // written by a newer terminal: nothing ran and nothing was written
};

// Creates or upgrades the schema and sets the version, all in one transaction: on a failure
// the file keeps its old schema and version.
Step prepare(SqliteConnection& connection);

// The file's schema version (SQLite's user_version).
int fileVersion(SqliteConnection& connection);

void onCreate(SqliteConnection& connection);
void onUpgrade(SqliteConnection& connection, int oldVersion);

}  // namespace DatabaseSchema

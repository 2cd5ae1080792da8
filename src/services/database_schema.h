#pragma once

class SqliteConnection;

namespace DatabaseSchema {

inline constexpr int kVersion = 4;

// What bringing a file to the current version took.
enum class Step {
    None,      // already current, or newer: nothing ran and the version is kept
    Created,   // a new file got every table and index
    Upgraded,  // an older file gained what it lacked
};

// Creates or upgrades the schema and sets the version, all in one transaction: on a failure
// the file keeps its old schema and version.
Step prepare(SqliteConnection& connection);

void onCreate(SqliteConnection& connection);
void onUpgrade(SqliteConnection& connection, int oldVersion);

}  // namespace DatabaseSchema

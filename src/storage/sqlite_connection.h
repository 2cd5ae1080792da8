#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "storage/sqlite_statement.h"

struct sqlite3;

// One open SQLite connection with its own cache of prepared statements.
class SqliteConnection {
public:
    // Opens the file read-write, creating it when missing. Throws SqliteFailure.
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The statement for this SQL text, prepared on first use and kept for the connection's
    // life. SQL text is always a constant: values go in as bound parameters.
    SqliteStatementUse prepare(std::string_view sql);
    // Runs a one-off statement (schema, pragmas) that takes no parameters, without caching it.
    void execute(std::string_view sql);
    // The rowid of the row the last successful INSERT of this connection wrote.
    std::int64_t lastInsertRowid() const;

    sqlite3* handle() const { return m_handle.get(); }
    // SQLite opened the file for reading only: the file system lets this user no further.
    bool isReadOnly() const;

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    std::unique_ptr<sqlite3, Closer> m_handle;
    // Declared after the handle: statements are finalized before the connection closes.
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> m_statements;
};

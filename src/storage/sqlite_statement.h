#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalized with its owner. Parameters are bound by index (1-based),
// columns read by index (0-based). Every failing call throws SqliteFailure.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindNull(int index);
    void bindInteger(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, std::string_view value);

    // True while a row is available; false once the statement has run to its end.
    bool step();
    // Ends the run and clears the parameters, so that the statement holds no read snapshot.
    void reset() noexcept;

    int columnCount() const;
    // One of SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL.
    int columnType(int column) const;
    const char* columnName(int column) const;
    std::int64_t columnInteger(int column) const;
    double columnDouble(int column) const;
    // Valid until the next step or reset.
    std::string_view columnText(int column) const;

private:
    void check(int resultCode) const;

    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

// Lends a cached statement for one use and resets it when the use ends.
class SqliteStatementUse {
public:
    explicit SqliteStatementUse(SqliteStatement& statement) : m_statement(statement) {}
    ~SqliteStatementUse() { m_statement.reset(); }
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

    SqliteStatement* operator->() const { return &m_statement; }
    SqliteStatement& operator*() const { return m_statement; }

private:
    SqliteStatement& m_statement;
};

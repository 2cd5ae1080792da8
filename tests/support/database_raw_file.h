#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// A database file handled with the plain SQLite C API, apart from DatabaseService: to build
// files of older schema versions and to look at what the service left behind.
class DatabaseRawFile {
public:
    explicit DatabaseRawFile(const QString& path);
    ~DatabaseRawFile();
    DatabaseRawFile(const DatabaseRawFile&) = delete;
    DatabaseRawFile& operator=(const DatabaseRawFile&) = delete;

    // Runs one or more statements; throws std::runtime_error when one fails.
    void exec(const std::string& sql);
    // The first column of every row, as text ("NULL" for null).
    std::vector<std::string> column(const std::string& sql);
    int userVersion();
    // The names of the tables, sorted, without SQLite's own.
    std::vector<std::string> tableNames();
    // The SQL of every index created by a statement, sorted.
    std::vector<std::string> indexStatements();
    std::vector<std::string> columnNames(const std::string& table);
    // "name type notnull default pk" per column: the whole declaration.
    std::vector<std::string> columnDeclarations(const std::string& table);

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Closer> m_handle;
};

/*
 * Opens a database file directly through SQLite and turns query results into plain strings. The
 * schema readers are fixed queries passed through column(), which joins the cells of each row, so
 * tests can compare whole declarations as text. Failures to open, execute or prepare become
 * exceptions.
 */
#include "support/database_raw_file.h"

#include <stdexcept>

#include <sqlite3.h>

namespace {
std::string cellText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // A null cell and the text "NULL" read the same; an empty text stays empty.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string("NULL");
}
}  // namespace

void DatabaseRawFile::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

DatabaseRawFile::DatabaseRawFile(const QString& path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the check
    // and closed when the constructor throws.
    m_handle.reset(handle);
    if (result != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errstr(result));
    }
}

DatabaseRawFile::~DatabaseRawFile() = default;

void DatabaseRawFile::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_handle.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied first, since sqlite3_free() ends the buffer it points to.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + sql);
    }
}

std::vector<std::string> DatabaseRawFile::column(const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_handle.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(m_handle.get()));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::vector<std::string> values;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        std::string line;
        for (int index = 0; index < sqlite3_column_count(raw); ++index) {
            // A row of id, TEXT, 1, null, 1 becomes "id TEXT 1 NULL 1"; a single column stays
            // bare.
            line += (index ? " " : "") + cellText(raw, index);
        }
        values.push_back(line);
    }
    return values;
}

int DatabaseRawFile::userVersion() {
    return std::stoi(column("PRAGMA user_version").at(0));
}

std::vector<std::string> DatabaseRawFile::tableNames() {
    return column(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name");
}

std::vector<std::string> DatabaseRawFile::indexStatements() {
    // SQLite keeps a null sql for the indexes it makes itself for UNIQUE or PRIMARY KEY.
    return column(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
        "ORDER BY name");
}

std::vector<std::string> DatabaseRawFile::columnNames(const std::string& table) {
    return column("SELECT name FROM pragma_table_info('" + table + "')");
}

std::vector<std::string> DatabaseRawFile::columnDeclarations(const std::string& table) {
    // notnull is quoted because it is also an SQLite keyword.
    return column("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('" +
                  table + "')");
}

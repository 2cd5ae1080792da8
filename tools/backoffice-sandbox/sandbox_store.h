#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sqlite3.h>

namespace sandbox {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A prepared statement; values are always bound as parameters, never spliced into SQL.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Args>
    Statement& bindAll(const Args&... args) {
        int index = 1;
        (bindOne(index++, args), ...);
        return *this;
    }

    // Advances to the next row; false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready for new bindings.
    void reset();

    bool isNull(int column) const;
    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    double real(int column) const;
    std::int64_t integer(int column) const;

private:
    void bindOne(int index, std::string_view value);
    void bindOne(int index, const std::string& value) { bindOne(index, std::string_view(value)); }
    void bindOne(int index, const char* value) { bindOne(index, std::string_view(value)); }
    void bindOne(int index, std::int64_t value);
    void bindOne(int index, int value) { bindOne(index, static_cast<std::int64_t>(value)); }
    void bindOne(int index, bool value) {
        bindOne(index, static_cast<std::int64_t>(value ? 1 : 0));
    }
    void bindOne(int index, double value);
    void bindOne(int index, std::nullopt_t);
    template <typename T>
    void bindOne(int index, const std::optional<T>& value) {
        if (value) {
            bindOne(index, *value);
        } else {
            bindOne(index, std::nullopt);
        }
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// One SQLite connection. The HTTP server runs handlers on several threads, so every
// use of the connection happens under lock().
class SandboxStore {
public:
    explicit SandboxStore(const std::string& path);
    ~SandboxStore();
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // True when the file held no schema before this process opened it.
    bool isNew() const { return m_isNew; }

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }

    template <typename... Args>
    void execute(std::string_view sql, const Args&... args) {
        prepare(sql).bindAll(args...).run();
    }

    void execScript(const char* sql);
    std::int64_t lastInsertRowId() const;

private:
    void createSchema();

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
    bool m_isNew = false;
};

// Commits on commit(); rolls back when left early (a refusal or an exception).
class Transaction {
public:
    explicit Transaction(SandboxStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    SandboxStore& m_store;
    bool m_done = false;
};

}  // namespace sandbox

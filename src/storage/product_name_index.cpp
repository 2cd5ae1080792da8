#include "storage/product_name_index.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

#include "storage/sqlite_connection.h"

namespace ProductNameIndex {

namespace {

// The index's tokens are runs of three characters.
constexpr std::size_t kTrigram = 3;

// One run of three characters as a quoted string of the match syntax.
std::string quoted(const std::u32string& characters, std::size_t from) {
    const QString run = QString::fromStdU32String(characters.substr(from, kTrigram));
    std::string text = "\"";
    for (const char c : run.toStdString()) {
        text.push_back(c);
        if (c == '"') {
            text.push_back('"');
        }
    }
    text.push_back('"');
    return text;
}

}  // namespace

void rebuild(SqliteConnection& connection) {
    connection.execute(kCreate);
    connection.execute("INSERT INTO products_name_index(products_name_index) VALUES ('rebuild')");
}

// Both keep to rising rowids: FTS5 writes out what it holds in memory whenever a write's rowid is
// lower than the one before, and a segment per row makes writing and searching slow.
void forget(SqliteConnection& connection, std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& left, const Entry& right) { return left.rowid < right.rowid; });
    SqliteStatementUse drop = connection.prepare(
        "INSERT INTO products_name_index(products_name_index, rowid, name) VALUES ('delete', ?, "
        "?)");
    for (const Entry& entry : entries) {
        drop->bindInteger(1, entry.rowid);
        drop->bindText(2, entry.name);
        drop->step();
        drop->reset();
    }
}

void add(SqliteConnection& connection, std::vector<std::int64_t> rowids) {
    std::sort(rowids.begin(), rowids.end());
    SqliteStatementUse insert = connection.prepare(
        "INSERT INTO products_name_index(rowid, name) "
        "SELECT rowid, name FROM products_cache WHERE rowid = ?");
    for (const std::int64_t rowid : rowids) {
        insert->bindInteger(1, rowid);
        insert->step();
        insert->reset();
    }
}

std::optional<std::string> matchFor(const QString& query) {
    if (query.contains(QLatin1Char('%')) || query.contains(QLatin1Char('_'))) {
        return std::nullopt;
    }
    const std::u32string characters = query.toStdU32String();
    if (characters.size() < kTrigram) {
        return std::nullopt;
    }
    // Every run of the query must be in the name; the same run twice is asked for once.
    std::set<std::string> runs;
    for (std::size_t from = 0; from + kTrigram <= characters.size(); ++from) {
        runs.insert(quoted(characters, from));
    }
    std::string expression;
    for (const std::string& run : runs) {
        if (!expression.empty()) {
            expression += " AND ";
        }
        expression += run;
    }
    return expression;
}

}  // namespace ProductNameIndex

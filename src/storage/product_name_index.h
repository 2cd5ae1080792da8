#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;

// Finds cached products by any part of their name without reading every row: an FTS5 trigram
// index over the names of products_cache, keyed by the table's rowids and written in the same
// transactions as the table. It only narrows the search down: the rows it points at are checked
// against the name with LIKE again, so that a search through it finds exactly the products of
// the scan, in the same order (rowid, the order of the business's index the scan walks).
namespace ProductNameIndex {

inline constexpr std::string_view kCreate =
    "CREATE VIRTUAL TABLE IF NOT EXISTS products_name_index USING fts5(name, "
    "content='products_cache', tokenize='trigram', detail='none', columnsize=0)";

// Arguments: the match expression (matchFor), the business id, the LIKE pattern.
inline constexpr std::string_view kSearch =
    "SELECT p.* FROM products_name_index AS i CROSS JOIN products_cache AS p ON p.rowid = i.rowid "
    "WHERE products_name_index MATCH ? AND p.business_id = ? AND p.name LIKE ? "
    "ORDER BY i.rowid LIMIT 20";

// A row's entry as the index holds it: to drop it, the index must be told the name it was given.
struct Entry {
    std::int64_t rowid = 0;
    std::string name;
};

// Makes the index anew from every cached name (creating it when missing), in one pass: cheaper
// than row by row once a write replaces a good part of the cache, and compact afterwards.
void rebuild(SqliteConnection& connection);
// Drops the entries of rows that are being replaced or deleted. Each must be in the index as
// given: an entry the index does not hold breaks it.
void forget(SqliteConnection& connection, std::vector<Entry> entries);
// Adds the names of these rows as the table holds them now; rows gone meanwhile are skipped.
void add(SqliteConnection& connection, std::vector<std::int64_t> rowids);

// The expression that finds every indexed name holding the query, letter case aside; none when
// the index cannot serve it: fewer than three characters, or a LIKE wildcard ("%", "_"), which
// only LIKE itself matches as the scan does.
std::optional<std::string> matchFor(const QString& query);

}  // namespace ProductNameIndex

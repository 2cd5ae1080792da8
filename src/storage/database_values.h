#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "utils/json_map.h"

class SqliteStatement;

// Moves JSON values in and out of SQLite: the one place that decides how each kind of
// value is stored and read back.
namespace DatabaseValues {

// Null, text, integer and double are stored as they are, a flag as 1 or 0. A list or an
// object cannot be stored and throws RecordTypeError.
void bind(SqliteStatement& statement, int index, const JsonMap& value);

// The current row as a map from column name to text, double, integer or null.
JsonMap readRow(const SqliteStatement& statement);
// Every row the statement gives from here on.
std::vector<JsonMap> readRows(SqliteStatement& statement);
// The next row, or none when the statement has none left.
std::optional<JsonMap> readFirstRow(SqliteStatement& statement);
// The first column of a COUNT(*) statement's one row.
std::int64_t readCount(SqliteStatement& statement);

// A JSON number as a double; anything else (text included) throws RecordTypeError.
double toDouble(const JsonMap& value, const char* column);
// A JSON number as an integer, a fraction cut off; anything else throws RecordTypeError.
std::int64_t toInteger(const JsonMap& value, const char* column);

// The value of the first key present with a non-null value, or nullptr.
const JsonMap* firstPresent(const JsonMap& map, std::initializer_list<const char*> keys);

}  // namespace DatabaseValues

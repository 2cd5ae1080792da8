/*
 * Converts between JSON values and SQLite's column types, and checks numbers that come from
 * loosely typed maps. Binding picks the SQLite type from the JSON value's own type, and reading
 * picks the JSON type from what SQLite reports for the cell, not from the table's declaration. The
 * row readers build on one another and copy the data out, so results outlive the statement. Values
 * that do not fit end in one shared error.
 */
#include "storage/database_values.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <sqlite3.h>

#include "models/record_type_error.h"
#include "storage/sqlite_statement.h"

namespace DatabaseValues {

namespace {
// For text in a column named total, the message reads: "total" must be a number, got string.
[[noreturn]] void reject(const char* column, const char* expected, const JsonMap& value) {
    throw RecordTypeError(std::string("\"") + column + "\" must be " + expected + ", got " +
                          value.type_name());
}

// Doubles from -2^63 up to (not including) 2^63 convert to int64 without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;
}  // namespace

void bind(SqliteStatement& statement, int index, const JsonMap& value) {
    switch (value.type()) {
        case JsonMap::value_t::null:
            statement.bindNull(index);
            return;
        case JsonMap::value_t::boolean:
            // A flag does not come back as one: true is stored as 1, and readRow returns the
            // integer 1.
            statement.bindInteger(index, value.get<bool>() ? 1 : 0);
            return;
        case JsonMap::value_t::number_integer:
            statement.bindInteger(index, value.get<std::int64_t>());
            return;
        case JsonMap::value_t::number_unsigned: {
            const auto unsignedValue = value.get<std::uint64_t>();
            // The JSON library parses whole numbers without a minus sign as unsigned, so ordinary
            // counts arrive here too. SQLite integers are signed: 9223372036854775807 is still
            // stored, while one more would turn negative in the cast and is refused.
            if (unsignedValue >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                reject("value", "a 64-bit integer", value);
            }
            statement.bindInteger(index, static_cast<std::int64_t>(unsignedValue));
            return;
        }
        case JsonMap::value_t::number_float:
            statement.bindDouble(index, value.get<double>());
            return;
        case JsonMap::value_t::string:
            statement.bindText(index, value.get_ref<const std::string&>());
            return;
        default:
            reject("value", "text, a number, a flag or null", value);
    }
}

JsonMap readRow(const SqliteStatement& statement) {
    JsonMap row = JsonMap::object();
    const int count = statement.columnCount();
    for (int column = 0; column < count; ++column) {
        // Two result columns with the same name share one cell, and the later one wins.
        JsonMap& cell = row[statement.columnName(column)];
        switch (statement.columnType(column)) {
            case SQLITE_INTEGER:
                cell = statement.columnInteger(column);
                break;
            case SQLITE_FLOAT:
                cell = statement.columnDouble(column);
                break;
            case SQLITE_NULL:
                cell = nullptr;
                break;
            default:
                // Text lands here, and so does a blob. The cell holds its own string, so the row
                // stays good after the statement moves on.
                cell = std::string(statement.columnText(column));
                break;
        }
    }
    return row;
}

std::vector<JsonMap> readRows(SqliteStatement& statement) {
    std::vector<JsonMap> rows;
    while (statement.step()) {
        rows.push_back(readRow(statement));
    }
    return rows;
}

std::optional<JsonMap> readFirstRow(SqliteStatement& statement) {
    if (!statement.step()) {
        return std::nullopt;
    }
    return readRow(statement);
}

std::int64_t readCount(SqliteStatement& statement) {
    // The result of the step needs no check, because COUNT(*) without GROUP BY gives one row even
    // when nothing matches. A statement that may give no row does not belong here.
    statement.step();
    return statement.columnInteger(0);
}

double toDouble(const JsonMap& value, const char* column) {
    if (!value.is_number()) {
        reject(column, "a number", value);
    }
    return value.get<double>();
}

std::int64_t toInteger(const JsonMap& value, const char* column) {
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(unsignedValue);
        }
    } else if (value.is_number_float()) {
        // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
        const double truncated = std::trunc(value.get<double>());
        // Converting a double outside the range is undefined, so NaN, infinities and large values
        // must be stopped first. The upper test is strict because the largest int64 has no exact
        // double and would round up to 2^63, which no longer fits.
        if (std::isfinite(truncated) && truncated >= -kInt64Bound && truncated < kInt64Bound) {
            return static_cast<std::int64_t>(truncated);
        }
    }
    reject(column, "a number that fits a 64-bit integer", value);
}

const JsonMap* firstPresent(const JsonMap& map, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = map.find(key);
        // A zero or an empty text counts as present. With a null under the first key and 0 under
        // the second, the result points at the 0. The pointer leads into the map, so it must not
        // outlive it.
        if (found != map.end() && !found->is_null()) {
            return &*found;
        }
    }
    return nullptr;
}

}  // namespace DatabaseValues

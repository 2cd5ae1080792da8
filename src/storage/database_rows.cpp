/*
 * Binds the maps of products, tills, vouchers and offline sales to the parameters of the insert
 * statements declared in the header. Parameters are numbered from 1 in the order of the SQL's
 * columns, so a column added or moved there must be added or moved here too. The helpers decide
 * what a missing value becomes: a fallback, a zero or NULL. Running the statement is left to the
 * caller, and a map that is refused may leave some parameters already bound.
 */
#include "storage/database_rows.h"

#include <QString>
#include <string>

#include "models/map_fields.h"
#include "models/product.h"
#include "models/record_type_error.h"
#include "platform/clock.h"
#include "storage/database_values.h"
#include "storage/sqlite_statement.h"
#include "utils/failure.h"
#include "utils/number_text.h"

namespace DatabaseRows {

namespace {

using DatabaseValues::bind;
using DatabaseValues::firstPresent;
using MapFields::valueOrNull;

// The fallback has to be bound here: the inserts name these columns, so the DEFAULT in the table
// definition does not apply to them.
void bindOr(SqliteStatement& statement, int index, const JsonMap* value,
            std::string_view fallback) {
    if (value) {
        bind(statement, index, *value);
    } else {
        statement.bindText(index, fallback);
    }
}

// 1 for the JSON flag true or the integer 1, 0 for anything else.
std::int64_t flagColumn(const JsonMap& value) {
    // The kind is checked before each get, which would throw on a mismatch. The text "1", the
    // number 1.0 and the integer 2 all give 0.
    const bool set = (value.is_boolean() && value.get<bool>()) ||
                     (value.is_number_integer() && value.get<std::int64_t>() == 1);
    return set ? 1 : 0;
}

void bindOptionalText(SqliteStatement& statement, int index, const JsonMap& map, const char* key) {
    const JsonMap& value = valueOrNull(map, key);
    // SQLite would quietly turn a number into text in a TEXT column, so the kind is checked here:
    // an operating_start_time of 900 throws instead of being stored as "900".
    if (!value.is_null() && !value.is_string()) {
        throw RecordTypeError(std::string("\"") + key + "\" must be a string, got " +
                              value.type_name());
    }
    bind(statement, index, value);
}

// The voucher code as upper-case text, whatever JSON kind it came as.
std::string codeText(const JsonMap* value) {
    // An empty code rather than NULL, because the code column is NOT NULL.
    if (!value) {
        return {};
    }
    QString text;
    if (value->is_string()) {
        text = QString::fromStdString(value->get<std::string>());
    } else if (value->is_number_float()) {
        text = shortestDoubleText(value->get<double>());
    } else {
        // Integers and other kinds use their JSON text: 1234 becomes "1234", and true becomes
        // "TRUE" after the upper-casing below.
        text = QString::fromStdString(value->dump());
    }
    // The code column compares case-sensitively, so "save10" is stored as "SAVE10" and a plain
    // lookup must use upper case as well.
    return text.toUpper().toStdString();
}

// The column name is passed on whichever key supplied the value: a discount_amount is converted
// under the name discount_value.
double doubleOr(const JsonMap* value, const char* column) {
    return value ? DatabaseValues::toDouble(*value, column) : 0.0;
}

std::int64_t integerOr(const JsonMap* value, const char* column) {
    return value ? DatabaseValues::toInteger(*value, column) : 0;
}

}  // namespace

std::string timestampNow() {
    return Clock::now().toIsoText().toStdString();
}

// A product without an id is bound as an empty text, here and in bindProduct alike, so that a
// lookup and the stored row agree.
void bindProductId(SqliteStatement& statement, int index, const JsonMap& product) {
    bindOr(statement, index, firstPresent(product, {"id"}), "");
}

void bindProduct(SqliteStatement& statement, const JsonMap& product, std::string_view businessId,
                 std::string_view timestamp) {
    bindProductId(statement, 1, product);
    // The business is the caller's, not one read from the map; tills and vouchers are bound the
    // same way.
    statement.bindText(2, businessId);
    bindOr(statement, 3, firstPresent(product, {"name"}), "");
    bind(statement, 4, valueOrNull(product, "barcode"));
    bind(statement, 5, valueOrNull(product, "sku"));
    // Prices and stock are converted by the Product model's own parser and bound as numbers.
    statement.bindDouble(6, Product::_parseDouble(valueOrNull(product, "selling_price")));
    statement.bindDouble(7, Product::_parseDouble(valueOrNull(product, "cost_price")));
    statement.bindDouble(8, Product::_parseDouble(valueOrNull(product, "stock_quantity")));
    bindOr(statement, 9, firstPresent(product, {"unit_label"}), "pc");
    bind(statement, 10, valueOrNull(product, "category"));
    statement.bindText(11, timestamp);
}

void bindTill(SqliteStatement& statement, const JsonMap& till, std::string_view businessId,
              std::string_view timestamp) {
    bindOr(statement, 1, firstPresent(till, {"id"}), "");
    statement.bindText(2, businessId);
    bindOr(statement, 3, firstPresent(till, {"name"}), "");
    if (const JsonMap* number = firstPresent(till, {"till_number"})) {
        bind(statement, 4, *number);
    } else {
        statement.bindInteger(4, 0);
    }
    statement.bindInteger(5, flagColumn(valueOrNull(till, "is_active")));
    statement.bindInteger(6, flagColumn(valueOrNull(till, "operating_enabled")));
    bindOptionalText(statement, 7, till, "operating_start_time");
    bindOptionalText(statement, 8, till, "operating_end_time");
    statement.bindText(9, timestamp);
}

void bindVoucher(SqliteStatement& statement, const JsonMap& voucher, std::string_view businessId,
                 std::string_view timestamp) {
    valueOrNull(voucher, "id");  // rejects a voucher that is not a map
    // Where two key names are accepted, the first one listed that is present wins: voucher_id goes
    // before id.
    bindOr(statement, 1, firstPresent(voucher, {"voucher_id", "id"}), "");
    statement.bindText(2, businessId);
    statement.bindText(3, codeText(firstPresent(voucher, {"voucher_code", "code"})));
    bindOr(statement, 4, firstPresent(voucher, {"discount_type"}), "fixed");
    statement.bindDouble(5, doubleOr(firstPresent(voucher, {"discount_value", "discount_amount"}),
                                     "discount_value"));
    statement.bindDouble(
        6, doubleOr(firstPresent(voucher, {"min_subtotal", "min_spend"}), "min_subtotal"));
    statement.bindDouble(7, doubleOr(firstPresent(voucher, {"max_discount"}), "max_discount"));
    if (const JsonMap* expiry = firstPresent(voucher, {"expires_at", "valid_until"})) {
        bind(statement, 8, *expiry);
    } else {
        statement.bindNull(8);
    }
    statement.bindInteger(9, integerOr(firstPresent(voucher, {"max_uses"}), "max_uses"));
    statement.bindInteger(10, integerOr(firstPresent(voucher, {"uses_count"}), "uses_count"));
    const JsonMap* active = firstPresent(voucher, {"is_active"});
    // A voucher that does not say whether it is active counts as active, whereas a till's missing
    // flag goes through flagColumn and becomes 0.
    statement.bindInteger(11, active ? flagColumn(*active) : 1);
    statement.bindText(12, timestamp);
}

void bindOfflineSale(SqliteStatement& statement, const JsonMap& sale, std::string_view timestamp) {
    valueOrNull(sale, "id");  // rejects a sale that is not a map
    // Checked before anything is bound. The table would not catch it: SQLite accepts NULL in a
    // TEXT primary key.
    if (!firstPresent(sale, {"id"})) {
        throw Failure(QStringLiteral("Offline sale has no id"));
    }
    // For discount and change_due, the two amounts a sale may leave out.
    const auto bindNumberOrZero = [&](int index, const char* key) {
        if (const JsonMap* value = firstPresent(sale, {key})) {
            bind(statement, index, *value);
        } else {
            statement.bindDouble(index, 0.0);
        }
    };
    // The running index must keep the column order of kInsertOfflineSale: these eight keys take 1
    // to 8, discount to payment_method 9 to 13, the next six keys 14 to 19, the time stamp 20 and
    // sale_key 21.
    int index = 1;
    for (const char* key : {"id", "business_id", "cashier_id", "cashier_name", "till_id",
                            "till_name", "items_json", "subtotal"}) {
        bind(statement, index++, valueOrNull(sale, key));
    }
    bindNumberOrZero(index++, "discount");
    // No fallback for the totals: a missing one is bound as NULL, which the NOT NULL column
    // refuses, so a sale is not queued with an invented amount.
    bind(statement, index++, valueOrNull(sale, "total"));
    bind(statement, index++, valueOrNull(sale, "amount_paid"));
    bindNumberOrZero(index++, "change_due");
    bindOr(statement, index++, firstPresent(sale, {"payment_method"}), "cash");
    for (const char* key : {"customer_name", "customer_phone", "receipt_number", "voucher_id",
                            "voucher_code", "shift_id"}) {
        bind(statement, index++, valueOrNull(sale, key));
    }
    statement.bindText(index++, timestamp);
    // The synced column before this one is a literal 0 in the SQL and takes no parameter, so
    // sale_key directly follows the time stamp.
    bindOptionalText(statement, index, sale, "sale_key");
}

}  // namespace DatabaseRows

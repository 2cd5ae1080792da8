#pragma once

#include <string>
#include <string_view>

#include "utils/json_map.h"

class SqliteStatement;

// How back-office maps and sale maps become rows: each statement's SQL together with the
// function that binds its parameters in the same column order.
namespace DatabaseRows {

inline constexpr std::string_view kInsertProduct =
    "INSERT OR REPLACE INTO products_cache (id, business_id, name, barcode, sku, selling_price, "
    "cost_price, stock_quantity, unit_label, category, updated_at) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

inline constexpr std::string_view kInsertTill =
    "INSERT OR REPLACE INTO tills_cache (id, business_id, name, till_number, is_active, "
    "operating_enabled, operating_start_time, operating_end_time, cached_at) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

inline constexpr std::string_view kInsertVoucher =
    "INSERT OR REPLACE INTO vouchers_cache (id, business_id, code, discount_type, "
    "discount_value, min_subtotal, max_discount, expires_at, max_uses, uses_count, is_active, "
    "cached_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// A plain INSERT: a queued sale is never replaced.
inline constexpr std::string_view kInsertOfflineSale =
    "INSERT INTO offline_sales (id, business_id, cashier_id, cashier_name, till_id, till_name, "
    "items_json, subtotal, discount, total, amount_paid, change_due, payment_method, "
    "customer_name, customer_phone, receipt_number, voucher_id, voucher_code, shift_id, "
    "created_at, synced, sale_key) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)";

// The time stamp of a write: the local time now, in ISO form.
std::string timestampNow();

// Each throws RecordTypeError for a map, or a value in it, of the wrong type.
void bindProduct(SqliteStatement& statement, const JsonMap& product, std::string_view businessId,
                 std::string_view timestamp);
void bindTill(SqliteStatement& statement, const JsonMap& till, std::string_view businessId,
              std::string_view timestamp);
void bindVoucher(SqliteStatement& statement, const JsonMap& voucher, std::string_view businessId,
                 std::string_view timestamp);
// The product's id as bindProduct binds it, for a statement that looks its row up.
void bindProductId(SqliteStatement& statement, int index, const JsonMap& product);
// Also throws Failure for a sale without an id: such a row could never be marked sent.
void bindOfflineSale(SqliteStatement& statement, const JsonMap& sale, std::string_view timestamp);

}  // namespace DatabaseRows

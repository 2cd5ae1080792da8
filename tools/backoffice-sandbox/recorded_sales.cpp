/*
 * Builds the listing of recorded sales under one store lock, so that keys, lines and sales come
 * from the same state of the store. The idempotency keys and the lines are first gathered into
 * maps by sale id, then each sale row is completed from them. The work grows with the whole data
 * file, since nothing is filtered by business.
 */
#include "recorded_sales.h"

#include <string>
#include <unordered_map>

#include "idempotency_keys.h"

namespace sandbox {

namespace {

// One query reads the lines of all sales, and the map hands each sale its own. line_no fixes the
// order inside a list; the order of the map itself does not matter, as the sales query sets the
// order of the listing.
std::unordered_map<std::string, Json> linesBySale(SandboxStore& store) {
    std::unordered_map<std::string, Json> lines;
    auto query = store.prepare(
        "SELECT sale_id, product_id, product_name, quantity, unit_price, discount, total_price"
        " FROM sale_items ORDER BY sale_id, line_no");
    while (query.step()) {
        Json& list = lines.try_emplace(query.text(0), Json::array()).first->second;
        list.push_back(Json{{"product_id", query.text(1)},
                            {"product_name", query.text(2)},
                            {"quantity", query.integer(3)},
                            {"unit_price", query.real(4)},
                            {"discount", query.real(5)},
                            {"total_price", query.real(6)}});
    }
    return lines;
}

}  // namespace

Json recordedSales(SandboxStore& store) {
    auto guard = store.lock();
    const auto keys = keysByRecord(store, "sale_id");
    auto lines = linesBySale(store);
    auto query = store.prepare(
        "SELECT id, business_id, receipt_number, shift_id, till_id, cashier_id, customer_name,"
        " payment_method, subtotal, discount, vat_rate, vat_amount, total, amount_paid,"
        " change_due, voucher_id, voucher_code FROM sales ORDER BY seq");
    Json sales = Json::array();
    while (query.step()) {
        const std::string id = query.text(0);
        const auto key = keys.find(id);
        // The list is moved out below instead of copied, so this map serves one pass over the
        // sales only.
        auto items = lines.find(id);
        // Amounts go out as plain doubles: a whole 15000 is written 15000.0, where moneyJson would
        // give 15000. Columns read with optionalText become null when unset.
        sales.push_back(
            Json{{"id", id},
                 {"business_id", query.text(1)},
                 {"idempotency_key", key != keys.end() ? Json(key->second) : Json(nullptr)},
                 {"receipt_number", query.text(2)},
                 {"shift_id", textOrNull(query.optionalText(3))},
                 {"till_id", textOrNull(query.optionalText(4))},
                 {"cashier_id", query.text(5)},
                 {"customer_name", textOrNull(query.optionalText(6))},
                 {"payment_method", query.text(7)},
                 {"subtotal", query.real(8)},
                 {"discount", query.real(9)},
                 {"vat_rate", query.real(10)},
                 {"vat_amount", query.real(11)},
                 {"total", query.real(12)},
                 {"amount_paid", query.real(13)},
                 {"change_due", query.real(14)},
                 {"voucher_id", textOrNull(query.optionalText(15))},
                 {"voucher_code", textOrNull(query.optionalText(16))},
                 {"items", items != lines.end() ? std::move(items->second) : Json::array()}});
    }
    return Json{{"success", true}, {"sales", std::move(sales)}};
}

}  // namespace sandbox

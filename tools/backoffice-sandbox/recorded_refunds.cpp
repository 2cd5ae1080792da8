/*
 * Builds the listing of recorded refunds in three passes under one store lock: the idempotency
 * keys by refund id, the lines by refund id, then the refunds themselves, which pick up both from
 * the maps. Holding the lock throughout keeps the three passes on the same state of the store.
 */
#include "recorded_refunds.h"

#include <string>
#include <unordered_map>

#include "idempotency_keys.h"

namespace sandbox {

namespace {

// Groups the lines of all refunds with one query, which spares a query per refund. Ordering by
// line_no within a refund keeps each list in the order the lines were recorded.
std::unordered_map<std::string, Json> linesByRefund(SandboxStore& store) {
    std::unordered_map<std::string, Json> lines;
    auto query = store.prepare(
        "SELECT refund_id, product_id, product_name, quantity, unit_price, discount, total_price"
        " FROM refund_items ORDER BY refund_id, line_no");
    while (query.step()) {
        // try_emplace starts an empty array at a refund's first line and returns the existing list
        // for later ones.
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

Json recordedRefunds(SandboxStore& store) {
    auto guard = store.lock();
    const auto keys = keysByRecord(store, "refund_id");
    auto lines = linesByRefund(store);
    // The join supplies the sale's receipt number; a refund is listed only together with its sale.
    auto query = store.prepare(
        "SELECT r.id, r.business_id, r.refund_number, r.offline_refund_number, r.sale_id,"
        " s.receipt_number, r.shift_id, r.till_id, r.staff_id, r.approver_id, r.refund_method,"
        " r.total, r.reason, r.created_at FROM refunds r JOIN sales s ON s.id = r.sale_id"
        " ORDER BY r.seq");
    Json refunds = Json::array();
    while (query.step()) {
        const std::string id = query.text(0);
        const auto key = keys.find(id);
        // Not const, because the list is moved out of the map below; a refund without lines gets
        // an empty array.
        auto items = lines.find(id);
        refunds.push_back(
            Json{{"id", id},
                 {"business_id", query.text(1)},
                 {"idempotency_key", key != keys.end() ? Json(key->second) : Json(nullptr)},
                 {"refund_number", query.text(2)},
                 {"offline_refund_number", textOrNull(query.optionalText(3))},
                 {"sale_id", query.text(4)},
                 {"original_receipt_number", query.text(5)},
                 {"shift_id", query.text(6)},
                 {"till_id", query.text(7)},
                 {"staff_id", query.text(8)},
                 {"approver_id", textOrNull(query.optionalText(9))},
                 {"refund_method", query.text(10)},
                 {"total", query.real(11)},
                 {"reason", query.text(12)},
                 {"created_at", query.text(13)},
                 {"items", items != lines.end() ? std::move(items->second) : Json::array()}});
    }
    return Json{{"success", true}, {"refunds", std::move(refunds)}};
}

}  // namespace sandbox

/*
 * Records posted sales and reads them back, as the history of one business or singly with their
 * returned units. A checkout reads and checks the body first, then takes the store lock and opens
 * a transaction in which it looks for an earlier answer, checks the references, computes the
 * amounts and writes the sale, its lines, the stock and the kept answer. Refusals leave by
 * exception, before the commit at the end. The reads share one SELECT, whose column order ties it
 * to the code that turns a row into JSON.
 */
#include "sales_routes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "idempotency_keys.h"
#include "json_http.h"
#include "records.h"
#include "sale_lines.h"
#include "sale_returns.h"
#include "time_text.h"
#include "voucher_rules.h"

namespace sandbox {

namespace {

// Columns are read by position in saleJson and historyJson, so a new one goes at the end or every
// later index shifts. The two sums are subqueries rather than joins, since joining both lines and
// refunds would repeat rows and inflate the sums.
constexpr const char* kSaleSelect =
    "SELECT s.id, s.receipt_number, s.sale_date, s.created_at, s.cashier_id, s.cashier_name,"
    " s.till_id, s.till_name, s.shift_id, s.payment_method, s.subtotal, s.discount, s.vat_rate,"
    " s.vat_amount, s.total, s.amount_paid, s.change_due, s.customer_name, s.customer_phone,"
    " s.voucher_id, s.voucher_code, s.offline_receipt_number,"
    " (SELECT COALESCE(SUM(quantity), 0) FROM sale_items i WHERE i.sale_id = s.id),"
    " (SELECT COALESCE(SUM(total), 0) FROM refunds r WHERE r.sale_id = s.id)"
    " FROM sales s";

// The history lists the newest sales only.
constexpr int kSessionLimit = 200;

Json saleJson(const Statement& row) {
    return Json{{"id", row.text(0)},
                {"receipt_number", row.text(1)},
                {"sale_date", row.text(2)},
                {"created_at", row.text(3)},
                {"cashier_id", row.text(4)},
                {"cashier_name", row.text(5)},
                {"till_id", textOrNull(row.optionalText(6))},
                {"till_name", textOrNull(row.optionalText(7))},
                {"shift_id", textOrNull(row.optionalText(8))},
                {"payment_method", row.text(9)},
                {"subtotal", moneyJson(row.real(10))},
                {"discount", moneyJson(row.real(11))},
                {"vat_rate", row.real(12)},
                {"vat_amount", moneyJson(row.real(13))},
                {"total", moneyJson(row.real(14))},
                {"amount_paid", moneyJson(row.real(15))},
                {"change_due", moneyJson(row.real(16))},
                {"customer_name", textOrNull(row.optionalText(17))},
                {"customer_phone", textOrNull(row.optionalText(18))},
                {"voucher_id", textOrNull(row.optionalText(19))},
                {"voucher_code", textOrNull(row.optionalText(20))},
                {"offline_receipt_number", textOrNull(row.optionalText(21))},
                {"item_count", row.integer(22)}};
}

// A sale as the history shows it: with what its refunds have paid back.
Json historyJson(const Statement& row) {
    Json sale = saleJson(row);
    sale["refunded_total"] = moneyJson(roundMoney(row.real(23)));
    return sale;
}

std::optional<Json> findSale(SandboxStore& store, const std::string& saleId) {
    auto query = store.prepare(std::string(kSaleSelect) + " WHERE s.id = ?");
    query.bindAll(saleId);
    if (!query.step()) {
        return std::nullopt;
    }
    return saleJson(query);
}

// The shift a sale belongs to: the one it names (a synchronised offline sale), else the
// shift open on its till at the moment it arrives.
std::optional<std::string> saleShift(SandboxStore& store, const std::string& businessId,
                                     const std::optional<std::string>& shiftId,
                                     const std::optional<std::string>& tillId) {
    // A named shift must exist for this business, but its status is not checked: a queued sale may
    // arrive after the shift was closed.
    if (shiftId) {
        auto query = store.prepare("SELECT id FROM cash_shifts WHERE id = ? AND business_id = ?");
        query.bindAll(*shiftId, businessId);
        if (!query.step()) {
            // Refused rather than filed without a shift: an offline shift is registered when
            // it is closed, and its sales are then sent again under the registered id.
            throw Refusal(409, "Shift " + *shiftId + " is not registered with the back office");
        }
        return *shiftId;
    }
    if (tillId) {
        auto query = store.prepare(
            "SELECT id FROM cash_shifts WHERE till_id = ? AND business_id = ? AND status = 'open'");
        query.bindAll(*tillId, businessId);
        if (query.step()) {
            return query.text(0);
        }
    }
    return std::nullopt;
}

// Pads to six digits, so 42 becomes RCP-000042; a longer number is printed whole and still fits
// the buffer.
std::string receiptNumber(std::int64_t sequence) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "RCP-%06lld", static_cast<long long>(sequence));
    return buffer;
}

Json checkoutAnswer(const Json& sale, bool duplicate) {
    Json answer{{"success", true},
                {"message", duplicate ? "Sale already recorded" : "Sale recorded"},
                {"sale_id", sale["id"]},
                {"duplicate", duplicate}};
    answer.update(sale);
    return answer;
}

Json checkout(SandboxStore& store, const httplib::Request& req) {
    const Json body = bodyObject(req);
    const std::string businessId = requiredText(body, "business_id");
    // A repeated post of a recorded sale gets the first answer. A refusal records nothing and
    // is not kept, so a refused sale can be sent again under its key once the reason is gone
    // (a shift registered, a voucher dropped).
    const std::string idempotencyKey = req.get_header_value("Idempotency-Key");
    const std::string cashierId = requiredText(body, "cashier_id");
    const auto tillId = optionalText(body, "till_id");
    const auto tillName = optionalText(body, "till_name");
    std::vector<SaleLine> lines = readSaleLines(body);
    const double discount = roundMoney(optionalNumber(body, "discount", 0));
    const double amountPaid = requiredNumber(body, "amount_paid");
    const std::string method = requiredText(body, "payment_method");
    const auto customerName = optionalText(body, "customer_name");
    const auto customerPhone = optionalText(body, "customer_phone");
    const auto voucherId = optionalText(body, "voucher_id");
    const auto voucherCode = optionalText(body, "voucher_code");
    const auto shiftId = optionalText(body, "shift_id");
    // A terminal may send its own id and receipt number with a queued sale; the id makes
    // a repeated post of the same sale harmless.
    const auto offlineId =
        body.contains("offline_id") ? optionalText(body, "offline_id") : optionalText(body, "id");
    const auto offlineReceipt = optionalText(body, "receipt_number");
    const auto createdAt = optionalText(body, "created_at");
    if (method != "cash" && method != "card" && method != "transfer") {
        throw Refusal(400, "payment_method must be cash, card or transfer");
    }
    if (discount < 0 || amountPaid < 0) {
        throw Refusal(400, "discount and amount_paid cannot be negative");
    }

    // Held from the lookup of an earlier answer to the commit, so two posts with one key cannot
    // both find nothing and record the sale twice. The transaction is declared after the guard and
    // so ends first, while the lock is still held.
    auto guard = store.lock();
    Transaction tx(store);
    if (!idempotencyKey.empty()) {
        if (auto answer = keptAnswer(store, businessId, idempotencyKey)) {
            // Sales and refunds share the kept answers of a business; a refund_number tells that
            // the key was spent on a refund, whose answer would mislead a checkout.
            if (answer->contains("refund_number")) {
                throw Refusal(
                    409, "Idempotency-Key " + idempotencyKey + " was already used for a refund");
            }
            // Returned as it was kept, with duplicate still false, and before the checks below,
            // which might fail by now for a sale already recorded.
            return *answer;
        }
    }
    const Json business = requireBusiness(store, businessId);
    const auto cashier = findStaffById(store, businessId, cashierId);
    if (!cashier) {
        throw Refusal(404, "Cashier not found");
    }
    if (tillId && !findTill(store, businessId, *tillId)) {
        throw Refusal(404, "Till not found");
    }
    // Catches a resend that carries no key or a new one. It must come before the voucher and the
    // stock are touched, or a resend would count a second voucher use and take the goods out
    // twice.
    if (offlineId) {
        auto earlier =
            store.prepare("SELECT id FROM sales WHERE business_id = ? AND offline_id = ?");
        earlier.bindAll(businessId, *offlineId);
        if (earlier.step()) {
            return checkoutAnswer(*findSale(store, earlier.text(0)), true);
        }
    }
    const auto saleShiftId = saleShift(store, businessId, shiftId, tillId);

    double subtotal = 0;
    for (SaleLine& line : lines) {
        auto product = store.prepare("SELECT name FROM products WHERE business_id = ? AND id = ?");
        product.bindAll(businessId, line.productId);
        if (!product.step()) {
            throw Refusal(404, "Product " + line.productId + " not found");
        }
        // A name sent by the terminal is kept even if the catalogue has another; the catalogue
        // only fills an empty one.
        if (line.productName.empty()) {
            line.productName = product.text(0);
        }
        // Adds unrounded totals and rounds once after the comparison: three lines of 0.333 make
        // 0.999 and then 1.00, where rounded lines would make 0.99.
        subtotal += line.exactTotal;
    }
    const auto sentSubtotal = body.find("subtotal");
    if (sentSubtotal != body.end() && !sentSubtotal->is_null() &&
        !sameAmount(requiredNumber(body, "subtotal"), subtotal)) {
        throw Refusal(400, "subtotal does not match the sale lines");
    }
    subtotal = roundMoney(subtotal);

    const std::string now = localNowText();
    std::optional<Voucher> voucher;
    if (voucherId || voucherCode) {
        // The id wins when both are sent.
        voucher = voucherId ? findVoucherById(store, businessId, *voucherId)
                            : findVoucherByCode(store, businessId, *voucherCode);
        if (!voucher) {
            throw Refusal(404,
                          "Voucher " + voucherCode.value_or(voucherId.value_or("")) + " not found");
        }
        applyVoucherRules(*voucher, subtotal, now);
        // The use is counted in the sale's own transaction, so the count and the sale are
        // committed together.
        store.execute("UPDATE vouchers SET uses_count = uses_count + 1 WHERE id = ?", voucher->id);
    }

    // A percentage, stored with the sale so that a later change of the business's rate does not
    // alter it; 0 when VAT is off.
    const double vatRate =
        business["vat_enabled"].get<bool>() ? business["vat_rate"].get<double>() : 0.0;
    // VAT is charged after the discount: 100 less 10 at 20 % gives 18.00 VAT and a total of
    // 108.00.
    const double vatAmount = roundMoney((subtotal - discount) * vatRate / 100.0);
    const double total = roundMoney(subtotal - discount + vatAmount);
    // Only cash gives change: 120 paid on 108 returns 12.00, while less than the total gives 0
    // instead of a negative amount.
    const double changeDue = method == "cash" ? std::max(0.0, roundMoney(amountPaid - total)) : 0.0;

    const std::string saleId = newId("sale_");
    // The receipt number needs the row's own number, known only after the insert, so the sale id
    // takes its place until then. sale_date takes the terminal's created_at when it sent one,
    // which keeps a queued sale at the time it was made; created_at takes the time of arrival.
    store.execute(
        "INSERT INTO sales (id, business_id, receipt_number, shift_id, till_id, till_name,"
        " cashier_id, cashier_name, customer_name, customer_phone, subtotal, discount, vat_rate,"
        " vat_amount, total, amount_paid, change_due, payment_method, voucher_id, voucher_code,"
        " offline_id, offline_receipt_number, sale_date, created_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        saleId, businessId, saleId, saleShiftId, tillId, tillName, cashierId,
        optionalText(body, "cashier_name").value_or(cashier->fullName), customerName, customerPhone,
        subtotal, discount, vatRate, vatAmount, total, roundMoney(amountPaid), changeDue, method,
        voucher ? std::optional(voucher->id) : std::nullopt,
        voucher ? std::optional(voucher->code) : std::nullopt, offlineId, offlineReceipt,
        createdAt.value_or(now), now);
    // Must run before the line inserts, which would change the last inserted row id.
    store.execute("UPDATE sales SET receipt_number = ? WHERE id = ?",
                  receiptNumber(store.lastInsertRowId()), saleId);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SaleLine& line = lines[i];
        store.execute(
            "INSERT INTO sale_items (sale_id, line_no, product_id, product_name, quantity,"
            " unit_price, discount, total_price) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            saleId, static_cast<std::int64_t>(i + 1), line.productId, line.productName,
            line.quantity, line.unitPrice, line.discount, line.total);
        // Stock may go below zero: the goods have left the shop either way.
        store.execute(
            "UPDATE products SET stock_quantity = stock_quantity - ? WHERE business_id = ? AND id "
            "= ?",
            static_cast<double>(line.quantity), businessId, line.productId);
    }
    // Read back from the table rather than built from the variables, so the answer carries the
    // final receipt number and has the same form as a later duplicate.
    Json answer = checkoutAnswer(*findSale(store, saleId), false);
    // Kept before the commit, so a recorded sale and the answer to its repeat are stored together
    // or not at all.
    if (!idempotencyKey.empty()) {
        keepAnswer(store, businessId, idempotencyKey, answer, now);
    }
    tx.commit();
    return answer;
}

Json sessions(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    requireBusiness(store, businessId);
    // Newest first by sale date, with seq deciding between sales of the same moment, so a queued
    // sale appears where it was made and not where it arrived.
    auto query = store.prepare(std::string(kSaleSelect) +
                               " WHERE s.business_id = ? ORDER BY s.sale_date DESC, s.seq DESC"
                               " LIMIT ?");
    query.bindAll(businessId, kSessionLimit);
    Json list = Json::array();
    while (query.step()) {
        list.push_back(historyJson(query));
    }
    return Json{{"success", true}, {"sessions", list}};
}

Json saleDetail(SandboxStore& store, const httplib::Request& req) {
    const std::string saleId = req.matches[1];
    auto guard = store.lock();
    // This row stays current while SaleReturns runs statements of its own, and is turned into JSON
    // only at the end.
    auto query = store.prepare(std::string(kSaleSelect) + " WHERE s.id = ?");
    query.bindAll(saleId);
    if (!query.step()) {
        throw Refusal(404, "Sale not found");
    }
    const SaleReturns sold = SaleReturns::load(store, saleId);
    Json items = Json::array();
    for (const SoldLine& line : sold.lines()) {
        items.push_back(Json{{"product_id", line.productId},
                             {"product_name", line.productName},
                             {"quantity", line.quantity},
                             {"unit_price", moneyJson(line.unitPrice)},
                             {"discount", moneyJson(line.discount)},
                             {"total_price", moneyJson(line.totalPrice)},
                             {"returned_quantity", line.returned}});
    }
    return Json{{"success", true}, {"session", historyJson(query)}, {"items", items}};
}

}  // namespace

// The handlers hold the store by reference, so it must outlive the router's server.
void registerSalesRoutes(Router& router, SandboxStore& store) {
    router.post("/api/sales/checkout",
                [&store](const httplib::Request& req) { return checkout(store, req); });
    router.get("/api/sales/sessions",
               [&store](const httplib::Request& req) { return sessions(store, req); });
    // The one captured group is the sale id that saleDetail reads from the matches; it cannot hold
    // a slash.
    router.get(R"(/api/sales/by-session/([^/]+))",
               [&store](const httplib::Request& req) { return saleDetail(store, req); });
}

}  // namespace sandbox

/*
 * Serves product and voucher lookups: product list or search, product by barcode, voucher list and
 * voucher check. Every handler reads its input first, then holds the store lock while it checks
 * the business and queries within it. Product rows all come through one column list and one
 * converter, so the two must be changed together. A missing product or voucher is refused with
 * 404, while a list without matches comes back empty.
 */
#include "catalogue_routes.h"

#include "json_http.h"
#include "records.h"
#include "time_text.h"
#include "voucher_rules.h"

namespace sandbox {

namespace {

// productJson reads these columns by position, from 0 for id to 11 for is_active; a column added
// in the middle shifts every later index.
constexpr const char* kProductSelect =
    "SELECT id, business_id, name, barcode, sku, selling_price, cost_price, stock_quantity,"
    " unit_type, unit_label, category, is_active FROM products";

// Name searches return a page, not the whole shelf.
constexpr int kSearchLimit = 50;

Json productJson(const Statement& row) {
    return Json{{"id", row.text(0)},
                {"business_id", row.text(1)},
                {"name", row.text(2)},
                {"barcode", textOrNull(row.optionalText(3))},
                {"sku", textOrNull(row.optionalText(4))},
                {"selling_price", moneyJson(row.real(5))},
                {"cost_price", moneyJson(row.real(6))},
                {"stock_quantity", moneyJson(row.real(7))},
                {"unit_type", row.text(8)},
                {"unit_label", row.text(9)},
                {"category", textOrNull(row.optionalText(10))},
                {"is_active", row.integer(11) != 0}};
}

// The cashier's text is matched literally: LIKE wildcards in it are escaped.
std::string likePattern(const std::string& text) {
    // The text may stand anywhere in the name: "50%" becomes "%50\%%", where only the outer signs
    // are wildcards. The query must name the backslash in an ESCAPE clause for this to work.
    std::string pattern = "%";
    for (const char c : text) {
        // The backslash is escaped as well, or one typed by the cashier would act as the escape
        // for the character after it.
        if (c == '%' || c == '_' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    pattern.push_back('%');
    return pattern;
}

Json products(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    const std::string search = optionalQuery(req, "search").value_or("");
    // A search of nothing but spaces and tabs counts as no search and gets the full list, without
    // the limit.
    const bool searching = search.find_first_not_of(" \t") != std::string::npos;
    auto guard = store.lock();
    requireBusiness(store, businessId);
    Json list = Json::array();
    if (searching) {
        auto query =
            store.prepare(std::string(kProductSelect) +
                          " WHERE business_id = ? AND is_active = 1 AND (name LIKE ? ESCAPE '\\'"
                          " OR barcode = trim(?) OR sku = trim(?) COLLATE NOCASE)"
                          " ORDER BY name COLLATE NOCASE LIMIT ?");
        // The text is bound three times, in the order of the placeholders: as a name pattern, as a
        // barcode and as a SKU.
        query.bindAll(businessId, likePattern(search), search, search, kSearchLimit);
        while (query.step()) {
            list.push_back(productJson(query));
        }
    } else {
        auto query = store.prepare(std::string(kProductSelect) +
                                   " WHERE business_id = ? AND is_active = 1"
                                   " ORDER BY name COLLATE NOCASE");
        query.bindAll(businessId);
        while (query.step()) {
            list.push_back(productJson(query));
        }
    }
    // The count is the number of rows returned, so a search that reaches the limit reports 50
    // however many products match.
    return Json{{"success", true}, {"count", list.size()}, {"products", list}};
}

Json productByBarcode(SandboxStore& store, const httplib::Request& req) {
    // The first capture group of the route's pattern, which is one path segment.
    const std::string barcode = req.matches[1];
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    requireBusiness(store, businessId);
    auto query = store.prepare(std::string(kProductSelect) +
                               " WHERE business_id = ? AND barcode = ? AND is_active = 1");
    query.bindAll(businessId, barcode);
    // An inactive product is filtered out by the query, so it is refused like an unknown barcode.
    if (!query.step()) {
        throw Refusal(404, "No product with barcode " + barcode);
    }
    return Json{{"success", true}, {"product", productJson(query)}};
}

Json vouchers(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    requireBusiness(store, businessId);
    auto query = store.prepare("SELECT code FROM vouchers WHERE business_id = ? ORDER BY code");
    query.bindAll(businessId);
    Json list = Json::array();
    while (query.step()) {
        // The voucher is read again by its code while the lock is still held, so the lookup is
        // expected to find it.
        list.push_back(voucherJson(*findVoucherByCode(store, businessId, query.text(0))));
    }
    return Json{{"success", true}, {"vouchers", list}};
}

Json validateVoucher(SandboxStore& store, const httplib::Request& req) {
    const Json body = bodyObject(req);
    const std::string businessId = requiredText(body, "business_id");
    const std::string code = requiredText(body, "code");
    const double subtotal = requiredNumber(body, "subtotal");
    auto guard = store.lock();
    requireBusiness(store, businessId);
    const auto voucher = findVoucherByCode(store, businessId, code);
    if (!voucher) {
        throw Refusal(404, "Invalid voucher code");
    }
    const double discount = applyVoucherRules(*voucher, subtotal, localNowText());
    Json answer{{"success", true},
                {"valid", true},
                {"voucher_id", voucher->id},
                {"voucher_code", voucher->code},
                {"discount_amount", moneyJson(discount)}};
    // The voucher's own fields are merged in, replacing any of the same name. Its id is skipped
    // because the answer already gives it as voucher_id.
    const Json rules = voucherJson(*voucher);
    for (const auto& [key, value] : rules.items()) {
        if (key != "id") {
            answer[key] = value;
        }
    }
    return answer;
}

}  // namespace

void registerCatalogueRoutes(Router& router, SandboxStore& store) {
    router.get("/api/products",
               [&store](const httplib::Request& req) { return products(store, req); });
    router.get(R"(/api/inventory/barcode/([^/]+))",
               [&store](const httplib::Request& req) { return productByBarcode(store, req); });
    router.get("/api/vouchers",
               [&store](const httplib::Request& req) { return vouchers(store, req); });
    router.post("/api/vouchers/validate",
                [&store](const httplib::Request& req) { return validateVoucher(store, req); });
}

}  // namespace sandbox

/*
 * Answers the refund post by checking it against the sale the goods come from and then recording
 * it. readRefund settles what the body alone can show, before the store is locked. refund then
 * holds the lock and one transaction through the lookups, the checks and the writes, so the
 * returns it checked against are still current when it inserts. A repeat under a kept idempotency
 * key gets the first answer before any of those checks run. A failed check throws Refusal, which
 * leaves before the commit at the end.
 */
#include "refund_routes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <regex>
#include <vector>

#include "idempotency_keys.h"
#include "json_http.h"
#include "records.h"
#include "sale_lines.h"
#include "sale_returns.h"
#include "time_text.h"

namespace sandbox {

namespace {

// The refund as the body states it. The ids are mere text until refund looks them up in the store.
struct RefundRequest {
    std::string businessId;
    std::string tillId;
    std::string shiftId;
    std::string staffId;
    std::optional<std::string> approverId;
    // Either the back office's number or a terminal's offline one; findOriginalSale tries them in
    // that order.
    std::string originalReceipt;
    std::vector<SaleLine> lines;
    std::string method;
    // Finite and above 0 once readRefund returns; rounded to hundredths only when it is recorded.
    double total = 0;
    std::string reason;
    std::string createdAt;
    // The terminal's own number for a refund it made offline.
    std::optional<std::string> offlineNumber;
};

// The terminal's local time text: 2024-05-01T09:30:00.000, the fraction optional.
bool isLocalTimeText(const std::string& text) {
    // Static, so the pattern is compiled once. A zone suffix such as Z does not match, since the
    // text must be local time.
    static const std::regex pattern(
        R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d{1,6})?)");
    // 2024-05-01T09:30:00 has 19 characters; the point and six digits of fraction make 26. Testing
    // the size first keeps longer text away from the regex matcher.
    constexpr std::size_t kLongest = 26;
    return text.size() <= kLongest && std::regex_match(text, pattern);
}

RefundRequest readRefund(const Json& body) {
    RefundRequest refund;
    refund.businessId = requiredText(body, "business_id");
    refund.tillId = requiredText(body, "till_id");
    refund.shiftId = requiredText(body, "shift_id");
    refund.staffId = requiredText(body, "staff_id");
    refund.approverId = optionalText(body, "approver_id");
    refund.originalReceipt = requiredText(body, "original_receipt_number");
    refund.lines = readSaleLines(body);
    refund.method = requiredText(body, "refund_method");
    refund.total = requiredNumber(body, "total");
    refund.reason = requiredText(body, "reason");
    refund.createdAt = requiredText(body, "created_at");
    refund.offlineNumber = optionalText(body, "refund_number");
    if (refund.method != "cash" && refund.method != "card" && refund.method != "transfer") {
        throw Refusal(400, "refund_method must be cash, card or transfer");
    }
    if (!isLocalTimeText(refund.createdAt)) {
        throw Refusal(400, "created_at must be a local time such as 2024-05-01T09:30:00.000");
    }
    for (const SaleLine& line : refund.lines) {
        if (line.exactTotal < 0) {
            throw Refusal(400, "The discount of a returned line cannot exceed its price");
        }
    }
    // The negated comparison also holds for NaN, which "total <= 0" would let past; isfinite adds
    // infinity.
    if (!(refund.total > 0) || !std::isfinite(refund.total)) {
        throw Refusal(400, "total must be an amount above 0");
    }
    return refund;
}

// Staff are looked up within the business, so an id from another business is answered 404 like an
// unknown one. who opens the message, which lets the refund's staff member and its approver share
// this check.
void requireActiveStaff(SandboxStore& store, const std::string& businessId,
                        const std::string& staffId, const std::string& who) {
    const auto staff = findStaffById(store, businessId, staffId);
    if (!staff) {
        throw Refusal(404, who + " " + staffId + " not found");
    }
    if (!staff->isActive) {
        throw Refusal(403, who + " " + staff->fullName + " has been deactivated");
    }
}

struct OriginalSale {
    std::string id;
    // The back office's own number even when the request gave an offline one; refusals and the
    // answer quote it.
    std::string receiptNumber;
};

// The sale under the receipt number it was recorded with in this business: the back office's
// own number, else the terminal's offline one. Offline numbers are only the second a sale was
// made, so two tills may share one; the refund's own till then decides.
OriginalSale findOriginalSale(SandboxStore& store, const RefundRequest& refund) {
    auto own = store.prepare(
        "SELECT id, receipt_number FROM sales WHERE business_id = ? AND receipt_number = ?");
    own.bindAll(refund.businessId, refund.originalReceipt);
    // A match on the back office's number wins outright, and the offline numbers are then not
    // searched.
    if (own.step()) {
        return {own.text(0), own.text(1)};
    }
    auto offline = store.prepare(
        "SELECT id, receipt_number, till_id FROM sales WHERE business_id = ?"
        " AND offline_receipt_number = ? ORDER BY seq");
    offline.bindAll(refund.businessId, refund.originalReceipt);
    std::vector<OriginalSale> named;
    std::vector<OriginalSale> atTill;
    while (offline.step()) {
        named.push_back({offline.text(0), offline.text(1)});
        // A sale recorded without a till compares unequal here, so it counts as named but not as
        // sold at this till.
        if (offline.optionalText(2) == refund.tillId) {
            atTill.push_back(named.back());
        }
    }
    if (named.empty()) {
        throw Refusal(404, "Sale " + refund.originalReceipt + " not found");
    }
    // A number that names a single sale is enough, whichever till sold it.
    if (named.size() == 1) {
        return named.front();
    }
    // With sales at tills A and B under one number, a refund at A takes A's sale. If A made two of
    // them, or none, nothing decides between them and the refund is refused.
    if (atTill.size() == 1) {
        return atTill.front();
    }
    throw Refusal(409, "Receipt " + refund.originalReceipt + " names " +
                           std::to_string(named.size()) +
                           " sales of this business and the refund's till " + refund.tillId +
                           (atTill.empty() ? " sold none of them"
                                           : " sold " + std::to_string(atTill.size()) +
                                                 " of them: the sale cannot be told"));
}

struct ReturnedProduct {
    std::string productId;
    std::int64_t quantity = 0;
};

// The refund's lines added up per product, in the order they first appear.
std::vector<ReturnedProduct> returnedProducts(const std::vector<SaleLine>& lines) {
    // Adding up first matters for the limits: with 4 units left, lines of 2 and 3 of one product
    // would each pass alone, but together they are 5 and must be refused.
    std::vector<ReturnedProduct> products;
    for (const SaleLine& line : lines) {
        auto it = std::find_if(products.begin(), products.end(), [&](const ReturnedProduct& p) {
            return p.productId == line.productId;
        });
        if (it == products.end()) {
            products.push_back({line.productId, 0});
            // push_back may move the elements, so the iterator is taken afresh.
            it = std::prev(products.end());
        }
        it->quantity += line.quantity;
    }
    return products;
}

std::string amountText(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

// Within noise of the cap, or below it.
bool withinCap(double amount, double cap) {
    return amount <= cap || sameAmount(amount, cap);
}

// Nothing beyond what was sold less what came back already, and no more money for it than
// the customer paid for those units, nor more in all than the sale's total.
void checkAgainstSale(const SaleReturns& sale, const OriginalSale& original,
                      const RefundRequest& refund) {
    double cap = 0;
    for (const ReturnedProduct& product : returnedProducts(refund.lines)) {
        if (!sale.sold(product.productId)) {
            throw Refusal(
                409, "Product " + product.productId + " is not on sale " + original.receiptNumber);
        }
        const std::string name = sale.productName(product.productId);
        const std::int64_t returned = sale.returnedQuantity(product.productId);
        // With 5 sold and 2 returned, 3 are left: a refund of 4 is refused, one of 3 passes.
        const std::int64_t left = sale.soldQuantity(product.productId) - returned;
        if (product.quantity > left) {
            throw Refusal(409, left == 0 ? "Every " + name + " of sale " + original.receiptNumber +
                                               " has been returned already"
                                         : "Only " + std::to_string(left) + " of " + name +
                                               " can still be returned on sale " +
                                               original.receiptNumber);
        }
        // Taken as a difference of running amounts, so that refunds in parts add up to the same
        // cap as one refund: 1 unit and then 2 more allow paidFor(3) - paidFor(0), just as 3 at
        // once do.
        cap += sale.paidFor(product.productId, returned + product.quantity) -
               sale.paidFor(product.productId, returned);
    }
    if (!withinCap(refund.total, cap)) {
        throw Refusal(409, "At most " + amountText(cap) +
                               " can be paid back for these lines on sale " +
                               original.receiptNumber);
    }
    // This limit looks at the sale as a whole, whatever products come back, so the lower of the
    // two limits governs.
    if (!withinCap(refund.total, sale.leftToPayBack())) {
        throw Refusal(409, "At most " + amountText(sale.leftToPayBack()) +
                               " is left to pay back on sale " + original.receiptNumber);
    }
}

// 42 becomes RFD-000042. Six digits are a minimum width: 1000000 becomes RFD-1000000.
std::string refundNumber(std::int64_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "RFD-%06lld", static_cast<long long>(number));
    return buffer;
}

Json refund(SandboxStore& store, const httplib::Request& req) {
    const RefundRequest refund = readRefund(bodyObject(req));
    // Empty when the header is absent; the refund is then neither looked up nor kept under a key.
    const std::string idempotencyKey = req.get_header_value("Idempotency-Key");

    // The guard is declared before the transaction, so it is destroyed after it and the lock
    // outlasts the transaction.
    auto guard = store.lock();
    Transaction tx(store);
    if (!idempotencyKey.empty()) {
        if (auto answer = keptAnswer(store, refund.businessId, idempotencyKey)) {
            // Sales and refunds share one table of keys. An answer without refund_number came from
            // a sale and must not be handed out as a refund's.
            if (!answer->contains("refund_number")) {
                throw Refusal(409,
                              "Idempotency-Key " + idempotencyKey + " was already used for a sale");
            }
            return *answer;
        }
    }
    requireBusiness(store, refund.businessId);
    requireActiveStaff(store, refund.businessId, refund.staffId, "Staff member");
    if (refund.approverId) {
        requireActiveStaff(store, refund.businessId, *refund.approverId, "Approver");
    }
    if (!findTill(store, refund.businessId, refund.tillId)) {
        throw Refusal(404, "Till not found");
    }
    // Matching the business as well keeps a refund from naming another business's shift.
    auto shift = store.prepare("SELECT id FROM cash_shifts WHERE id = ? AND business_id = ?");
    shift.bindAll(refund.shiftId, refund.businessId);
    if (!shift.step()) {
        throw Refusal(409, "Shift " + refund.shiftId + " is not registered with the back office");
    }
    const OriginalSale original = findOriginalSale(store, refund);
    const SaleReturns sale = SaleReturns::load(store, original.id);
    checkAgainstSale(sale, original, refund);

    // Numbers run per business, and COALESCE makes the first one 1. The aggregate yields a row
    // even with no refunds, and the store lock keeps two requests from reading the same maximum.
    auto last = store.prepare("SELECT COALESCE(MAX(number), 0) FROM refunds WHERE business_id = ?");
    last.bindAll(refund.businessId);
    last.step();
    const std::int64_t number = last.integer(0) + 1;
    const std::string refundId = newId("rfd_");
    const std::string now = localNowText();
    const double total = roundMoney(refund.total);
    store.execute(
        "INSERT INTO refunds (id, business_id, number, refund_number, offline_refund_number,"
        " sale_id, shift_id, till_id, staff_id, approver_id, refund_method, total, reason,"
        " created_at, recorded_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        refundId, refund.businessId, number, refundNumber(number), refund.offlineNumber,
        original.id, refund.shiftId, refund.tillId, refund.staffId, refund.approverId,
        refund.method, total, refund.reason, refund.createdAt, now);
    // Lines are numbered from 1 in the order of the request. A line without a name takes the one
    // on the sale, which is there because checkAgainstSale has refused products the sale does not
    // have.
    for (std::size_t i = 0; i < refund.lines.size(); ++i) {
        const SaleLine& line = refund.lines[i];
        store.execute(
            "INSERT INTO refund_items (refund_id, line_no, product_id, product_name, quantity,"
            " unit_price, discount, total_price) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            refundId, static_cast<std::int64_t>(i + 1), line.productId,
            line.productName.empty() ? sale.productName(line.productId) : line.productName,
            line.quantity, line.unitPrice, line.discount, line.total);
        // Goods no longer in the catalogue come back to nothing.
        store.execute(
            "UPDATE products SET stock_quantity = stock_quantity + ? WHERE business_id = ? AND id "
            "= ?",
            static_cast<double>(line.quantity), refund.businessId, line.productId);
    }
    // Kept and sent from the same value, so a repeat gets the same fields. Two names matter
    // elsewhere: recordedRefunds finds the key through refund_id, and the check on repeats above
    // relies on refund_number.
    const Json answer{{"success", true},
                      {"message", "Refund recorded"},
                      {"refund_id", refundId},
                      {"refund_number", refundNumber(number)},
                      {"offline_refund_number", textOrNull(refund.offlineNumber)},
                      {"original_sale_id", original.id},
                      {"original_receipt_number", original.receiptNumber},
                      {"shift_id", refund.shiftId},
                      {"refund_method", refund.method},
                      {"total", moneyJson(total)},
                      {"created_at", refund.createdAt}};
    if (!idempotencyKey.empty()) {
        // Kept before the commit, so the refund and its key are recorded together; a refund
        // committed without its key could be recorded again by a repeat.
        keepAnswer(store, refund.businessId, idempotencyKey, answer, now);
    }
    tx.commit();
    return answer;
}

}  // namespace

// The handler keeps a reference to the store, which must outlive the router.
void registerRefundRoutes(Router& router, SandboxStore& store) {
    router.post("/api/sales/refund",
                [&store](const httplib::Request& req) { return refund(store, req); });
}

}  // namespace sandbox

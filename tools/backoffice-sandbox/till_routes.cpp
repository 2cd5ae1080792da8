/*
 * Answers the till requests: listing tills, listing open shifts, opening a shift and closing one
 * with a cash reconciliation. Each handler reads its input first, then takes the store lock, and
 * the two that write also open a Transaction. A request that breaks a rule throws Refusal with an
 * HTTP status, which unwinds the handler and undoes its writes. Sales and refunds are tied to a
 * shift by shift_id, and closing adds them up from those rows.
 */
#include "till_routes.h"

#include "json_http.h"
#include "records.h"
#include "time_text.h"

namespace sandbox {

namespace {

// Callers append their own WHERE clause. shiftJson() and openShift() read the columns by position,
// so a change in their order must be made there too. The inner joins lose no shift, as foreign
// keys guarantee its till and staff rows.
constexpr const char* kShiftSelect =
    "SELECT s.id, s.business_id, s.till_id, t.name, s.staff_id, st.full_name, s.opening_float,"
    " s.opened_at, s.status FROM cash_shifts s JOIN tills t ON t.id = s.till_id"
    " JOIN staff st ON st.id = s.staff_id";

// The statement must stand on a row of kShiftSelect, with step() having just returned true.
Json shiftJson(const Statement& row) {
    return Json{{"id", row.text(0)},
                {"business_id", row.text(1)},
                {"till_id", row.text(2)},
                {"till_name", row.text(3)},
                {"staff_id", row.text(4)},
                {"staff_name", row.text(5)},
                {"opening_float", moneyJson(row.real(6))},
                {"opened_at", row.text(7)},
                {"status", row.text(8)}};
}

// The optional staff_id only decides whether the caller gets an answer; it does not filter the
// list. Inactive tills are listed as well, marked by is_active.
Json tills(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    const auto staffId = optionalQuery(req, "staff_id");
    auto guard = store.lock();
    requireBusiness(store, businessId);
    if (staffId) {
        const auto staff = findStaffById(store, businessId, *staffId);
        if (!staff) {
            throw Refusal(404, "Staff member not found");
        }
        if (!staff->isActive) {
            throw Refusal(403, "This staff account has been deactivated");
        }
    }
    auto query = store.prepare(
        "SELECT id, business_id, name, till_number, is_active, operating_enabled,"
        " operating_start_time, operating_end_time FROM tills WHERE business_id = ?"
        " ORDER BY till_number");
    query.bindAll(businessId);
    Json list = Json::array();
    while (query.step()) {
        Json till{{"id", query.text(0)},
                  {"business_id", query.text(1)},
                  {"name", query.text(2)},
                  {"till_number", query.integer(3)},
                  {"is_active", query.integer(4) != 0},
                  {"operating_enabled", query.integer(5) != 0}};
        // A till without set hours leaves these keys out instead of sending null.
        if (!query.isNull(6)) {
            till["operating_start_time"] = query.text(6);
        }
        if (!query.isNull(7)) {
            till["operating_end_time"] = query.text(7);
        }
        list.push_back(till);
    }
    return Json{{"success", true}, {"tills", list}};
}

Json activeShifts(SandboxStore& store, const httplib::Request& req) {
    // The first capture group of the route's pattern, which is the path segment after "active/".
    const std::string businessId = req.matches[1];
    auto guard = store.lock();
    requireBusiness(store, businessId);
    auto query =
        store.prepare(std::string(kShiftSelect) +
                      " WHERE s.business_id = ? AND s.status = 'open' ORDER BY s.opened_at");
    query.bindAll(businessId);
    Json shifts = Json::array();
    while (query.step()) {
        shifts.push_back(shiftJson(query));
    }
    return Json{{"success", true}, {"shifts", shifts}};
}

// Checks run from the till to the staff member to an existing open shift, and the first that fails
// decides the answer. A float of 0 is accepted.
Json openShift(SandboxStore& store, const httplib::Request& req) {
    const Json body = bodyObject(req);
    const std::string businessId = requiredText(body, "business_id");
    const std::string tillId = requiredText(body, "till_id");
    const std::string staffId = requiredText(body, "staff_id");
    const double openingFloat = requiredNumber(body, "opening_float");
    if (openingFloat < 0) {
        throw Refusal(400, "opening_float cannot be negative");
    }

    // The lock is taken before the transaction starts. Locals are destroyed in reverse order, so a
    // rollback finishes while the lock is still held.
    auto guard = store.lock();
    Transaction tx(store);
    requireBusiness(store, businessId);
    const auto till = findTill(store, businessId, tillId);
    if (!till) {
        throw Refusal(404, "Till not found");
    }
    if (!till->isActive) {
        throw Refusal(409, till->name + " is not active");
    }
    const auto staff = findStaffById(store, businessId, staffId);
    if (!staff) {
        throw Refusal(404, "Staff member not found");
    }
    if (!staff->isActive) {
        throw Refusal(403, "This staff account has been deactivated");
    }
    // The unique index would stop a second open shift anyway, but only as a StoreError; looking
    // first lets the refusal say who opened the shift and when.
    auto open =
        store.prepare(std::string(kShiftSelect) + " WHERE s.till_id = ? AND s.status = 'open'");
    open.bindAll(tillId);
    if (open.step()) {
        throw Refusal(409, till->name + " already has an open shift, opened by " + open.text(5) +
                               " at " + open.text(7));
    }

    const std::string shiftId = newId("shift_");
    store.execute(
        "INSERT INTO cash_shifts (id, business_id, till_id, staff_id, opening_float, opened_at,"
        " status) VALUES (?, ?, ?, ?, ?, ?, 'open')",
        shiftId, businessId, tillId, staffId, roundMoney(openingFloat), localNowText());
    // Reads the new row back through the shared SELECT, so the answer carries the till and staff
    // names in the same shape as the active shifts list. The uncommitted row is visible here
    // because it is the same connection.
    auto created = store.prepare(std::string(kShiftSelect) + " WHERE s.id = ?");
    created.bindAll(shiftId);
    created.step();
    Json shift = shiftJson(created);
    tx.commit();
    return Json{{"success", true}, {"shift_id", shiftId}, {"shift", shift}};
}

struct Takings {
    double cash = 0;
    double card = 0;
    double transfer = 0;
    double total = 0;
    std::int64_t count = 0;
};

// Adds up the shift's sales by payment method. A shift without sales yields no groups, and every
// figure stays 0.
Takings shiftTakings(SandboxStore& store, const std::string& shiftId) {
    auto query = store.prepare(
        "SELECT payment_method, SUM(total), COUNT(*) FROM sales WHERE shift_id = ?"
        " GROUP BY payment_method");
    query.bindAll(shiftId);
    Takings takings;
    while (query.step()) {
        const std::string method = query.text(0);
        const double sum = query.real(1);
        if (method == "cash") {
            takings.cash += sum;
        } else if (method == "card") {
            takings.card += sum;
        } else {
            // Any method other than cash or card counts as a transfer, so the three parts always
            // add up to the total.
            takings.transfer += sum;
        }
        takings.total += sum;
        takings.count += query.integer(2);
    }
    return takings;
}

// Cash paid back over the counter during the shift: it left the drawer.
double cashRefunds(SandboxStore& store, const std::string& shiftId) {
    // SUM over no rows is NULL, hence the COALESCE. An aggregate without GROUP BY gives exactly
    // one row, so a single step() is enough.
    auto query = store.prepare(
        "SELECT COALESCE(SUM(total), 0) FROM refunds WHERE shift_id = ? AND refund_method = "
        "'cash'");
    query.bindAll(shiftId);
    query.step();
    return query.real(0);
}

// Works out what the drawer should hold and compares it with the count. With a float of 10,000,
// cash sales of 25,000 and cash refunds of 1,500, 33,500 is expected; a count of 33,400 gives a
// discrepancy of -100, so a negative value means money is short.
Json closeShift(SandboxStore& store, const httplib::Request& req) {
    const Json body = bodyObject(req);
    const std::string shiftId = requiredText(body, "shift_id");
    const double closingCount = requiredNumber(body, "closing_count");
    const auto notes = optionalText(body, "notes");
    if (closingCount < 0) {
        throw Refusal(400, "closing_count cannot be negative");
    }

    auto guard = store.lock();
    Transaction tx(store);
    auto shift =
        store.prepare("SELECT opening_float, status, opened_at FROM cash_shifts WHERE id = ?");
    shift.bindAll(shiftId);
    if (!shift.step()) {
        throw Refusal(404, "Shift not found");
    }
    // Keeps a repeated close from overwriting the figures stored by the first one.
    if (shift.text(1) != "open") {
        throw Refusal(409, "This shift is already closed");
    }
    const double openingFloat = shift.real(0);
    const std::string openedAt = shift.text(2);
    const Takings takings = shiftTakings(store, shiftId);
    const double counted = roundMoney(closingCount);
    // Only cash refunds lower the expected cash. total_sales is left as sold, with no refund of
    // any method taken off.
    const double refundedCash = roundMoney(cashRefunds(store, shiftId));
    const double expectedCash = roundMoney(openingFloat + takings.cash - refundedCash);
    const double discrepancy = roundMoney(counted - expectedCash);
    const double totalSales = roundMoney(takings.total);
    const std::string closedAt = localNowText();
    // Missing notes are bound as NULL. The cash refunds have no column here and appear only in the
    // answer; expected_cash already includes them.
    store.execute(
        "UPDATE cash_shifts SET status = 'closed', closed_at = ?, closing_count = ?,"
        " expected_cash = ?, discrepancy = ?, cash_sales = ?, card_sales = ?,"
        " transfer_sales = ?, total_sales = ?, transaction_count = ?, notes = ? WHERE id = ?",
        closedAt, counted, expectedCash, discrepancy, roundMoney(takings.cash),
        roundMoney(takings.card), roundMoney(takings.transfer), totalSales, takings.count, notes,
        shiftId);
    tx.commit();
    return Json{{"success", true},
                {"reconciliation",
                 {{"shift_id", shiftId},
                  {"opened_at", openedAt},
                  {"closed_at", closedAt},
                  {"opening_float", moneyJson(openingFloat)},
                  {"cash_sales", moneyJson(roundMoney(takings.cash))},
                  {"card_sales", moneyJson(roundMoney(takings.card))},
                  {"transfer_sales", moneyJson(roundMoney(takings.transfer))},
                  {"cash_refunds", moneyJson(refundedCash)},
                  {"expected_cash", moneyJson(expectedCash)},
                  {"closing_count", moneyJson(counted)},
                  {"discrepancy", moneyJson(discrepancy)},
                  {"total_sales", moneyJson(totalSales)},
                  {"transaction_count", takings.count},
                  {"notes", textOrNull(notes)}}}};
}

}  // namespace

// The handlers keep a reference to the store, so it must outlive the router's use of them.
void registerTillRoutes(Router& router, SandboxStore& store) {
    router.get("/api/tills", [&store](const httplib::Request& req) { return tills(store, req); });
    router.get(R"(/api/cash-shifts/active/([^/]+))",
               [&store](const auto& req) { return activeShifts(store, req); });
    router.post("/api/cash-shifts/open",
                [&store](const httplib::Request& req) { return openShift(store, req); });
    router.post("/api/cash-shifts/close",
                [&store](const httplib::Request& req) { return closeShift(store, req); });
}

}  // namespace sandbox

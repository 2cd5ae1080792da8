/*
 * Looks up businesses, staff and tills and turns rows into JSON or plain structs. Lookups of one
 * kind share a column list and a reader, and differ only in their WHERE clause. No match gives an
 * empty optional, except in requireBusiness, which throws a 404 Refusal. Staff and till lookups
 * also require the business id, so a record of another business looks the same as one that does
 * not exist.
 */
#include "records.h"

#include <sodium.h>

namespace sandbox {

namespace {

// readBusiness takes these columns by position, so both must change together. The text ends
// without a space, which is why each WHERE clause appended to it starts with one.
constexpr const char* kBusinessColumns =
    "SELECT id, business_name, email, business_address, phone_number, contact_person, currency,"
    " vat_enabled, vat_rate FROM businesses";

// The order here is the one readStaff relies on: inserting a column in the middle shifts every
// index after it.
constexpr const char* kStaffColumns =
    "SELECT id, business_id, full_name, role, password_hash, is_active, shift_enabled,"
    " shift_start_time, shift_end_time FROM staff";

// Steps the query once, so only the first matching row is used. The parameters must be bound
// before the call.
std::optional<Json> readBusiness(Statement& query) {
    if (!query.step()) {
        return std::nullopt;
    }
    return Json{
        {"id", query.text(0)},           {"business_name", query.text(1)},
        {"email", query.text(2)},        {"business_address", query.text(3)},
        {"phone_number", query.text(4)}, {"contact_person", query.text(5)},
        {"currency", query.text(6)},     {"vat_enabled", query.integer(7) != 0},
        {"vat_rate", query.real(8)},
    };
}

std::optional<StaffRow> readStaff(Statement& query) {
    if (!query.step()) {
        return std::nullopt;
    }
    StaffRow row;
    row.id = query.text(0);
    row.businessId = query.text(1);
    row.fullName = query.text(2);
    row.role = query.text(3);
    row.passwordHash = query.text(4);
    row.isActive = query.integer(5) != 0;
    row.shiftEnabled = query.integer(6) != 0;
    // The shift times may be NULL, and are kept as empty optionals so that staffJson can tell an
    // unset time from a text.
    row.shiftStartTime = query.optionalText(7);
    row.shiftEndTime = query.optionalText(8);
    return row;
}

}  // namespace

std::optional<Json> findBusiness(SandboxStore& store, const std::string& businessId) {
    auto query = store.prepare(std::string(kBusinessColumns) + " WHERE id = ?");
    query.bindAll(businessId);
    return readBusiness(query);
}

std::optional<Json> findBusinessByEmail(SandboxStore& store, const std::string& email) {
    // The column is declared COLLATE NOCASE, so the match ignores letter case.
    auto query = store.prepare(std::string(kBusinessColumns) + " WHERE email = trim(?)");
    query.bindAll(email);
    return readBusiness(query);
}

Json requireBusiness(SandboxStore& store, const std::string& businessId) {
    auto business = findBusiness(store, businessId);
    if (!business) {
        throw Refusal(404, "Business not found");
    }
    return *business;
}

// Inactive staff are returned as well, with isActive false, so a caller that cares must test it.
// The name is trimmed as in the email lookup.
std::optional<StaffRow> findStaffByName(SandboxStore& store, const std::string& businessId,
                                        const std::string& fullName) {
    auto query = store.prepare(std::string(kStaffColumns) +
                               " WHERE business_id = ? AND full_name = trim(?)");
    query.bindAll(businessId, fullName);
    return readStaff(query);
}

std::optional<StaffRow> findStaffById(SandboxStore& store, const std::string& businessId,
                                      const std::string& staffId) {
    auto query = store.prepare(std::string(kStaffColumns) + " WHERE business_id = ? AND id = ?");
    query.bindAll(businessId, staffId);
    return readStaff(query);
}

// The password hash is left out on purpose of this form, so a row can be sent to a client without
// it. Unset shift times give no key at all instead of null.
Json staffJson(const StaffRow& staff) {
    Json json{
        {"id", staff.id},
        {"business_id", staff.businessId},
        {"full_name", staff.fullName},
        {"role", staff.role},
        {"is_active", staff.isActive},
        {"shift_enabled", staff.shiftEnabled},
    };
    if (staff.shiftStartTime) {
        json["shift_start_time"] = *staff.shiftStartTime;
    }
    if (staff.shiftEndTime) {
        json["shift_end_time"] = *staff.shiftEndTime;
    }
    return json;
}

std::string newId(const std::string& prefix) {
    unsigned char bytes[8];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits for each of the 8 bytes and one place for the closing zero, 17 in all. An id is
    // thus the prefix followed by 16 hex digits; it is random and not checked against existing
    // ids.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return prefix + hex;
}

std::optional<TillRow> findTill(SandboxStore& store, const std::string& businessId,
                                const std::string& tillId) {
    auto query =
        store.prepare("SELECT id, name, is_active FROM tills WHERE business_id = ? AND id = ?");
    query.bindAll(businessId, tillId);
    if (!query.step()) {
        return std::nullopt;
    }
    // An inactive till is found too and carries its flag.
    return TillRow{query.text(0), query.text(1), query.integer(2) != 0};
}

}  // namespace sandbox

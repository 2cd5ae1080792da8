/*
 * Wipes the sandbox database and fills it with a fixed demo shop whose rows cover both ordinary
 * and refused cases. seedDemo() runs the steps in one transaction, so a failure midway leaves the
 * earlier data as it was. The order follows the foreign keys: the business goes in first because
 * staff, tills, vouchers and products all refer to it.
 */
#include "seed_data.h"

#include <string>

#include "demo_catalogue.h"
#include "password_hash.h"
#include "time_text.h"

namespace sandbox {

namespace {

constexpr const char* kBusinessId = "biz_freshmart";

// Deletes children before parents, since foreign keys are enforced: refunds point to sales and
// shifts, sales to shifts, shifts to tills and staff. Clearing sqlite_sequence restarts the
// AUTOINCREMENT counters, so the first sale after a reseed has seq 1 again.
void clearAll(SandboxStore& store) {
    store.execScript(
        "DELETE FROM idempotency_keys; DELETE FROM refund_items; DELETE FROM refunds;"
        "DELETE FROM sale_items; DELETE FROM sales;"
        "DELETE FROM cash_shifts;"
        "DELETE FROM vouchers; DELETE FROM products; DELETE FROM tills; DELETE FROM staff;"
        "DELETE FROM businesses; DELETE FROM sqlite_sequence;");
}

void seedBusiness(SandboxStore& store) {
    store.execute(
        "INSERT INTO businesses (id, business_name, email, business_address, phone_number,"
        " contact_person, currency, vat_enabled, vat_rate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        kBusinessId, "FreshMart Supermarket", "demo@freshmart.example",
        "12 Admiralty Way, Lekki Phase 1, Lagos", "+234 801 234 5678", "Amaka Obi", "NGN", true,
        7.5);
}

// shiftStart and shiftEnd are either both set or both null, because seedStaff() tests only the
// start.
struct StaffSeed {
    const char* id;
    const char* name;
    const char* role;
    const char* password;
    bool active;
    const char* shiftStart;
    const char* shiftEnd;
};

void seedStaff(SandboxStore& store) {
    const StaffSeed staff[] = {
        {"staff_amaka", "Amaka Obi", "manager", "manager123", true, nullptr, nullptr},
        {"staff_tunde", "Tunde Bello", "cashier", "cashier123", true, "08:00", "16:00"},
        {"staff_chidi", "Chidi Eze", "cashier", "cashier456", true, nullptr, nullptr},
        {"staff_ngozi", "Ngozi Okafor", "cashier", "inactive123", false, nullptr, nullptr},
    };
    for (const StaffSeed& s : staff) {
        // Drives three columns at once: the row with 08:00 to 16:00 gets shift_enabled 1 and both
        // times, the others get 0 and two NULLs.
        const bool windowed = s.shiftStart != nullptr;
        store.execute(
            "INSERT INTO staff (id, business_id, full_name, role, password_hash, is_active,"
            " shift_enabled, shift_start_time, shift_end_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            s.id, kBusinessId, s.name, s.role, hashPassword(s.password), s.active, windowed,
            windowed ? std::optional<std::string>(s.shiftStart) : std::nullopt,
            windowed ? std::optional<std::string>(s.shiftEnd) : std::nullopt);
    }
}

// One till without set hours, one limited to 07:00 to 22:00 and one inactive, on which opening a
// shift is refused with 409.
void seedTills(SandboxStore& store) {
    const char* sql =
        "INSERT INTO tills (id, business_id, name, till_number, is_active, operating_enabled,"
        " operating_start_time, operating_end_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    store.execute(sql, "till_1", kBusinessId, "Till 1", 1, true, false, std::nullopt, std::nullopt);
    store.execute(sql, "till_2", kBusinessId, "Express Till", 2, true, true, "07:00", "22:00");
    store.execute(sql, "till_3", kBusinessId, "Till 3 (Out of Service)", 3, false, false,
                  std::nullopt, std::nullopt);
}

struct VoucherSeed {
    const char* id;
    const char* code;
    const char* description;
    const char* type;
    double value;
    double minSubtotal;
    double maxDiscount;
    std::optional<std::string> expiresAt;
    int maxUses;
    int usesCount;
    bool active;
};

void seedVouchers(SandboxStore& store) {
    // Dates are counted from the moment of seeding, so the valid vouchers stay valid for a year
    // after each reseed and the expired one is 30 days past its date.
    const std::string nextYear = localTextDaysFromNow(365);
    const VoucherSeed vouchers[] = {
        {"vch_save500", "SAVE500", "N500 off any purchase", "fixed", 500, 0, 0, std::nullopt, 0, 0,
         true},
        {"vch_tenoff", "TENOFF", "10% off, up to N1,000", "percentage", 10, 0, 1000, nextYear, 0, 0,
         true},
        {"vch_big5000", "BIG5000", "N1,000 off when you spend N5,000", "fixed", 1000, 5000, 0,
         nextYear, 0, 0, true},
        {"vch_limit2", "LIMIT2", "N200 off, first two customers", "fixed", 200, 0, 0, std::nullopt,
         2, 0, true},
        {"vch_expired", "XMAS20", "20% off the Christmas basket", "percentage", 20, 0, 2000,
         localTextDaysFromNow(-30), 0, 0, true},
        {"vch_usedup", "USEDUP", "N300 off, all uses taken", "fixed", 300, 0, 0, std::nullopt, 5, 5,
         true},
        {"vch_retired", "OLDPROMO", "Retired promotion", "fixed", 250, 0, 0, std::nullopt, 0, 0,
         false},
    };
    for (const VoucherSeed& v : vouchers) {
        store.execute(
            "INSERT INTO vouchers (id, business_id, code, description, discount_type,"
            " discount_value, min_subtotal, max_discount, expires_at, max_uses, uses_count,"
            " is_active) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            v.id, kBusinessId, v.code, v.description, v.type, v.value, v.minSubtotal, v.maxDiscount,
            v.expiresAt, v.maxUses, v.usesCount, v.active);
    }
}

// Tests whether a count was given, not its value: a count of 0 still takes the generated catalogue
// instead of the demo one. One prepared statement serves all the rows, which spares compiling the
// SQL for each product.
void seedProducts(SandboxStore& store, std::optional<int> productCount) {
    const auto items = productCount ? generatedCatalogue(*productCount) : demoCatalogue();
    auto insert = store.prepare(
        "INSERT INTO products (id, business_id, name, barcode, sku, selling_price, cost_price,"
        " stock_quantity, unit_type, unit_label, category, is_active)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CatalogueItem& item = items[i];
        std::string number = std::to_string(i + 1);
        // Pads to four digits: item 42 becomes "0042" and 10000 stays as it is. The size check
        // comes before the subtraction because the sizes are unsigned, and 4 - 5 would wrap to a
        // huge count.
        number.insert(0, number.size() < 4 ? 4 - number.size() : 0, '0');
        insert.bindAll("prod_" + number, kBusinessId, item.name, item.barcode, item.sku,
                       item.sellingPrice, item.costPrice, item.stockQuantity, "unit",
                       item.unitLabel, item.category, item.isActive);
        insert.run();
        // Without this the next bindAll() would be refused, as the statement has already been
        // stepped.
        insert.reset();
    }
}

}  // namespace

// Does not take store.lock() itself, so a caller that shares the store with running handlers must
// hold it throughout.
void seedDemo(SandboxStore& store, std::optional<int> productCount) {
    Transaction tx(store);
    clearAll(store);
    seedBusiness(store);
    seedStaff(store);
    seedTills(store);
    seedVouchers(store);
    seedProducts(store, productCount);
    tx.commit();
}

}  // namespace sandbox

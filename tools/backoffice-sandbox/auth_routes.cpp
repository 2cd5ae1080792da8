/*
 * Answers a staff login. The business is looked up by email and the staff member by name within
 * it, both under the store lock; the password is then checked without the lock, and the reply
 * carries the business without its VAT settings plus the staff record.
 */
#include "auth_routes.h"

#include "json_http.h"
#include "password_hash.h"
#include "records.h"

namespace sandbox {

namespace {

Json staffLogin(SandboxStore& store, const httplib::Request& req) {
    const Json body = bodyObject(req);
    const std::string email = requiredText(body, "business_email");
    const std::string staffName = requiredText(body, "staff_name");
    const std::string password = requiredText(body, "password");

    // Declared outside the locked block so that the rows outlive the guard. A staff row is only
    // sought once the business is found, so testing staff later covers both.
    std::optional<Json> business;
    std::optional<StaffRow> staff;
    {
        auto guard = store.lock();
        business = findBusinessByEmail(store, email);
        if (business) {
            staff = findStaffByName(store, (*business)["id"].get<std::string>(), staffName);
        }
    }
    // One message for every mismatch, so that the answer does not reveal which part was
    // wrong. The slow hash check runs outside the store lock.
    if (!staff || !verifyPassword(staff->passwordHash, password)) {
        throw Refusal(401, "Invalid business email, staff name or password");
    }
    // Checked after the password, so only someone who knows it learns that the account is
    // deactivated.
    if (!staff->isActive) {
        throw Refusal(403, "This staff account has been deactivated. Please contact your manager.");
    }
    business->erase("vat_enabled");
    business->erase("vat_rate");
    return Json{{"success", true},
                {"message", "Login successful"},
                {"business", *business},
                {"staff", staffJson(*staff)}};
}

}  // namespace

// The handler keeps a reference, so the store must outlive the router.
void registerAuthRoutes(Router& router, SandboxStore& store) {
    router.post("/api/auth/staff-login",
                [&store](const httplib::Request& req) { return staffLogin(store, req); });
}

}  // namespace sandbox

/*
 * Serves the read-only business endpoints: profile, staff list, VAT settings and app version. The
 * first three take business_id from the query, lock the store and look the business up before
 * building their answer, while the version comes from the release given at registration and
 * touches no store. Parameters are read before the lock is taken, so the store is held only for
 * the lookups and the answer.
 */
#include "business_routes.h"

#include "json_http.h"
#include "records.h"

namespace sandbox {

namespace {

Json profile(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    const Json business = requireBusiness(store, businessId);
    return Json{{"success", true},
                {"profile",
                 {{"business_id", business["id"]},
                  {"business_name", business["business_name"]},
                  {"email", business["email"]},
                  {"business_address", business["business_address"]},
                  {"phone_number", business["phone_number"]},
                  {"contact_person", business["contact_person"]},
                  {"currency", business["currency"]}}}};
}

Json staffList(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    // The result is dropped; the call is here for its check on the business, before an empty list
    // could be returned for it.
    requireBusiness(store, businessId);
    // There is no filter on activity, so deactivated staff are listed too. The query gives only
    // ids in name order, and each record is then loaded by its id under the same lock.
    auto query = store.prepare(
        "SELECT id FROM staff WHERE business_id = ? ORDER BY full_name COLLATE NOCASE");
    query.bindAll(businessId);
    Json staff = Json::array();
    while (query.step()) {
        staff.push_back(staffJson(*findStaffById(store, businessId, query.text(0))));
    }
    return Json{{"success", true}, {"staff", staff}};
}

Json vatSettings(SandboxStore& store, const httplib::Request& req) {
    const std::string businessId = requiredQuery(req, "business_id");
    auto guard = store.lock();
    const Json business = requireBusiness(store, businessId);
    return Json{{"success", true},
                {"vat_enabled", business["vat_enabled"]},
                {"vat_rate", business["vat_rate"]}};
}

// The platform must be given but is only echoed; it does not change the version or the link.
Json appVersion(const AppRelease& release, const httplib::Request& req) {
    // One release serves every platform: terminals name the system they run on.
    const std::string platform = requiredQuery(req, "platform");
    return Json{{"success", true},
                {"platform", platform},
                {"version", release.version},
                {"download_url", release.downloadUrl},
                {"update_available", release.updateAvailable}};
}

}  // namespace

// The store is captured by reference and must outlive the router, while release is copied into its
// handler and may go once this returns.
void registerBusinessRoutes(Router& router, SandboxStore& store, const AppRelease& release) {
    router.get("/api/settings/profile",
               [&store](const httplib::Request& req) { return profile(store, req); });
    router.get("/api/staff",
               [&store](const httplib::Request& req) { return staffList(store, req); });
    router.get("/api/business/vat",
               [&store](const httplib::Request& req) { return vatSettings(store, req); });
    router.get("/api/app/version",
               [release](const httplib::Request& req) { return appVersion(release, req); });
}

}  // namespace sandbox

/*
 * Wires the control endpoints to the fault injector, the request journal and the listings of
 * recorded sales and refunds. The handlers are thin adapters: those for faults and requests wrap
 * the outcome in a success answer, while the two listings build their own. They capture by
 * reference, so the injector, the journal and the store must outlive the router.
 */
#include "control_routes.h"

#include "recorded_refunds.h"
#include "recorded_sales.h"

namespace sandbox {

void registerControlRoutes(Router& router, FaultInjector& faults, RequestJournal& journal,
                           SandboxStore& store) {
    router.post("/__control/faults", [&faults](const httplib::Request& req) {
        // Parsing comes before arming, so a malformed body throws Refusal and leaves the armed
        // faults as they were.
        const Fault fault = faultFromJson(bodyObject(req));
        faults.arm(fault);
        return Json{{"success", true}, {"fault", faultJson(fault)}};
    });
    router.get("/__control/faults", [&faults](const httplib::Request&) {
        return Json{{"success", true}, {"faults", faults.list()}};
    });
    router.post("/__control/faults/clear", [&faults](const httplib::Request&) {
        faults.clear();
        return Json{{"success", true}};
    });
    router.post("/__control/faults/release", [&faults](const httplib::Request&) {
        faults.release();
        return Json{{"success", true}};
    });
    router.get("/__control/requests", [&journal](const httplib::Request&) {
        return Json{{"success", true}, {"requests", journal.list()}};
    });
    router.post("/__control/requests/clear", [&journal](const httplib::Request&) {
        journal.clear();
        return Json{{"success", true}};
    });
    router.get("/__control/sales",
               [&store](const httplib::Request&) { return recordedSales(store); });
    router.get("/__control/refunds",
               [&store](const httplib::Request&) { return recordedRefunds(store); });
}

}  // namespace sandbox

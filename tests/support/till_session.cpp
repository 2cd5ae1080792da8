/*
 * Writes a signed-in cashier's session straight into the preferences as strings, numbers and JSON
 * records included, with no request to a back office.
 */
#include "support/till_session.h"

#include "platform/preference_keys.h"
#include "platform/preferences_store.h"

void signInAtTill(PreferencesStore& preferences, const QString& staffExtra) {
    preferences.setString(PreferenceKeys::business,
                          R"({"id":"biz_freshmart","business_name":"FreshMart Supermarket",)"
                          R"("email":"demo@freshmart.example","currency":"NGN"})");
    // The closing brace is added after staffExtra, so a non-empty value must begin with a comma:
    // ,"shift_enabled":true gives "role":"cashier","shift_enabled":true}.
    preferences.setString(
        PreferenceKeys::staff,
        R"({"id":"staff_chidi","full_name":"Chidi Eze","role":"cashier")" + staffExtra + "}");
    preferences.setString(PreferenceKeys::shiftId, "shift_open_1");
    preferences.setString(PreferenceKeys::shiftOpenedAt, "2024-05-01T08:00:00.000");
    preferences.setString(PreferenceKeys::shiftFloat, "5000.0");
    preferences.setString(PreferenceKeys::tillId, "till_1");
    preferences.setString(PreferenceKeys::tillName, "Till 1");
    preferences.setString(PreferenceKeys::tillNumber, "1");
}

/*
 * Builds a staff record from a JSON map through the shared field readers, passing "cashier" as the
 * fallback role.
 */
#include "models/staff_info.h"

#include "models/map_fields.h"

using namespace MapFields;

StaffInfo StaffInfo::fromMap(const JsonMap& map) {
    StaffInfo staff;
    staff.id = text(map, "id");
    staff.fullName = text(map, "full_name");
    staff.role = text(map, "role", QStringLiteral("cashier"));
    // Only the JSON value true switches the shift window on.
    const JsonMap& enabled = valueOrNull(map, "shift_enabled");
    // get<bool>() throws on other JSON types, so the type is tested first.
    staff.shiftEnabled = enabled.is_boolean() && enabled.get<bool>();
    staff.shiftStartTime = optionalText(map, "shift_start_time");
    staff.shiftEndTime = optionalText(map, "shift_end_time");
    return staff;
}

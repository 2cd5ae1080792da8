/*
 * Reads a shift record into a CashShift, rejecting it when a checked field has the wrong type.
 */
#include "models/cash_shift.h"

#include "models/map_fields.h"
#include "models/product.h"

using namespace MapFields;

CashShift CashShift::fromMap(const JsonMap& map, const Timestamp& readAt) {
    CashShift shift;
    shift.id = text(map, "id");
    shift.tillId = text(map, "till_id");
    // Read leniently: an unparsable float becomes 0.0 instead of throwing.
    shift.openingFloat = Product::_parseDouble(valueOrNull(map, "opening_float"));
    shift.openedAt = optionalTimestamp(map, "opened_at").value_or(readAt);
    shift.staffName = optionalText(map, "staff_name");
    // Read and checked, not kept.
    optionalText(map, "business_id");
    // A wrong type throws RecordTypeError, so these calls matter although their results are
    // dropped.
    optionalText(map, "staff_id");
    optionalText(map, "status");
    optionalTimestamp(map, "closed_at");
    optionalInteger(map, "transaction_count");
    optionalText(map, "till_name");
    return shift;
}

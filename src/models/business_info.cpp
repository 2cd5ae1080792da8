/*
 * Reads a business record, where missing or null text becomes empty and a missing currency becomes
 * NGN. A value of the wrong type throws RecordTypeError, even in a field that is then dropped.
 */
#include "models/business_info.h"

#include "models/map_fields.h"

using namespace MapFields;

BusinessInfo BusinessInfo::fromMap(const JsonMap& map) {
    BusinessInfo business;
    business.id = text(map, "id");
    business.businessName = text(map, "business_name");
    business.businessAddress = text(map, "business_address");
    business.phoneNumber = text(map, "phone_number");
    business.currency = text(map, "currency", QStringLiteral("NGN"));
    // Read and checked, not kept.
    optionalText(map, "email");
    optionalText(map, "contact_person");
    optionalText(map, "logo_base64");
    return business;
}

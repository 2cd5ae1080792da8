/*
 * Turns a voucher's validation map into a typed record, checking the discount amount itself and
 * leaving the text fields to the shared map helpers.
 */
#include "models/voucher_validation.h"

#include "models/map_fields.h"
#include "models/record_type_error.h"

VoucherValidation VoucherValidation::fromMap(const JsonMap& map) {
    using namespace MapFields;
    VoucherValidation validation;
    validation.voucherId = optionalText(map, "voucher_id");
    validation.voucherCode = optionalText(map, "voucher_code");
    const JsonMap& discount = valueOrNull(map, "discount_amount");
    // Null passes and becomes 0.0 below, but the text "5" throws rather than counting as no
    // discount.
    if (!discount.is_null() && !discount.is_number()) {
        throw RecordTypeError(std::string("\"discount_amount\" must be a number, got ") +
                              discount.type_name());
    }
    validation.discountAmount = discount.is_number() ? discount.get<double>() : 0.0;
    validation.discountType = text(map, "discount_type", QStringLiteral("fixed"));
    validation.description = optionalText(map, "description");
    return validation;
}

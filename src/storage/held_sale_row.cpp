/*
 * Rebuilds a held cart from a row map, parsing its lines from the JSON text they are stored as.
 */
#include "storage/held_sale_row.h"

#include "models/map_fields.h"
#include "models/record_type_error.h"
#include "storage/database_values.h"

namespace HeldSaleRow {

HeldSale read(const JsonMap& row) {
    using namespace MapFields;
    HeldSale sale;
    sale.id = text(row, "id");
    sale.businessId = text(row, "business_id");
    sale.tillId = text(row, "till_id");
    sale.cashierName = text(row, "cashier_name");
    // With exceptions turned off, broken text gives a discarded value, so the caller sees
    // RecordTypeError instead of the JSON library's own parse error.
    const JsonMap lines = JsonMap::parse(text(row, "items_json").toStdString(), nullptr, false);
    if (lines.is_discarded()) {
        throw RecordTypeError("held lines are not JSON");
    }
    sale.lines = HeldSale::linesFromJson(lines);
    sale.voucherCode = optionalText(row, "voucher_code");
    sale.customerName = optionalText(row, "customer_name");
    sale.customerPhone = optionalText(row, "customer_phone");
    sale.total = DatabaseValues::toDouble(valueOrNull(row, "total"), "total");
    // A row without a time gets a default Timestamp.
    sale.heldAt = optionalTimestamp(row, "held_at").value_or(Timestamp());
    return sale;
}

}  // namespace HeldSaleRow

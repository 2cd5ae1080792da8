/*
 * Builds a catalogue item from a record. Names, barcode and flag are read strictly and throw on a
 * wrong type, but price and stock go through _parseDouble(), which yields 0.0 rather than
 * throwing.
 */
#include "models/product.h"

#include "models/map_fields.h"
#include "utils/number_text.h"

using namespace MapFields;

Product Product::fromMap(const JsonMap& map) {
    Product product;
    product.id = text(map, "id");
    product.name = text(map, "name");
    product.barcode = optionalText(map, "barcode");
    product.sellingPrice = _parseDouble(valueOrNull(map, "selling_price"));
    product.stockQuantity = _parseDouble(valueOrNull(map, "stock_quantity"));
    product.isActive = optionalFlag(map, "is_active").value_or(true);
    // Read and checked, not kept.
    optionalText(map, "sku");
    optionalText(map, "unit_type");
    optionalText(map, "unit_label");
    optionalText(map, "category");
    return product;
}

double Product::_parseDouble(const JsonMap& value) {
    if (value.is_number_float()) {
        return value.get<double>();
    }
    // Has to come before the integer test, which is true for unsigned values too: one above the
    // signed 64-bit range would turn negative there.
    if (value.is_number_unsigned()) {
        return static_cast<double>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return static_cast<double>(value.get<std::int64_t>());
    }
    if (value.is_string()) {
        return parseDecimal(QString::fromStdString(value.get<std::string>())).value_or(0.0);
    }
    return 0.0;
}

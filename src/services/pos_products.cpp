#include "services/pos_products.h"

#include "models/map_fields.h"
#include "models/record_type_error.h"

namespace PosProducts {

std::vector<Product> fromMaps(const std::vector<JsonMap>& maps) {
    std::vector<Product> products;
    for (const JsonMap& map : maps) {
        if (!map.is_object()) {
            continue;
        }
        try {
            products.push_back(Product::fromMap(map));
        } catch (const RecordTypeError&) {
            continue;
        } catch (const JsonMap::exception&) {
            continue;
        }
    }
    return products;
}

Product fromCacheRow(const JsonMap& row) {
    using namespace MapFields;
    Product product;
    product.id = text(row, "id");
    product.name = text(row, "name");
    product.barcode = optionalText(row, "barcode");
    product.sellingPrice = Product::_parseDouble(valueOrNull(row, "selling_price"));
    product.stockQuantity = Product::_parseDouble(valueOrNull(row, "stock_quantity"));
    product.isActive = true;
    // Read for their type, not kept.
    optionalText(row, "sku");
    optionalText(row, "unit_label");
    optionalText(row, "category");
    return product;
}

}  // namespace PosProducts

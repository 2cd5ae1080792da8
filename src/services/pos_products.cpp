/*
 * Builds a product from one cache row, checking the types of the text columns as it reads them.
 */
#include "services/pos_products.h"

#include "models/map_fields.h"

namespace PosProducts {

Product fromCacheRow(const JsonMap& row) {
    using namespace MapFields;
    Product product;
    product.id = text(row, "id");
    product.name = text(row, "name");
    product.barcode = optionalText(row, "barcode");
    // The two figures go through the product's own number parsing, not through the text check.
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

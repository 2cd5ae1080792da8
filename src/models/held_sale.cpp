/*
 * Turns a held cart's lines into a JSON list and back, and counts their units. Reading is strict
 * about the list's shape, the typed fields and the quantity, but lenient about prices and
 * discounts, which fall back to 0.0 when unreadable. The two conversions share their key names, so
 * a key changed in one must change in the other.
 */
#include "models/held_sale.h"

#include "models/map_fields.h"
#include "models/record_type_error.h"

using namespace MapFields;

namespace {

// Far beyond any cart, far below what counting a held list's items could overflow: a line
// outside it comes from a damaged row.
constexpr std::int64_t kLargestHeldQuantity = 1'000'000'000;

}  // namespace

// Quantities within the limit above would need over nine billion lines to overflow this sum.
std::int64_t HeldSale::itemCount() const {
    std::int64_t count = 0;
    for (const CartItem& line : lines) {
        count += line.quantity;
    }
    return count;
}

// The line's heldPrice is not written, so a line read back has none.
JsonMap HeldSale::linesToJson(const CartList& lines) {
    JsonMap list = JsonMap::array();
    for (const CartItem& line : lines) {
        JsonMap item = JsonMap::object();
        item["product_id"] = line.product.id.toStdString();
        item["product_name"] = line.product.name.toStdString();
        // A missing barcode is written as null, which optionalText reads back as absent.
        item["barcode"] =
            line.product.barcode ? JsonMap(line.product.barcode->toStdString()) : JsonMap();
        item["unit_price"] = line.product.sellingPrice;
        item["stock_quantity"] = line.product.stockQuantity;
        item["is_active"] = line.product.isActive;
        item["quantity"] = line.quantity;
        item["discount"] = line.discount;
        item["from_scale_label"] = line.fromScaleLabel;
        // Left out when unset, because a listPrice that is present, even 0.0, makes isCorrected
        // true for the line.
        if (line.listPrice) {
            item["list_price"] = *line.listPrice;
        }
        if (line.discountPercent) {
            item["discount_percent"] = *line.discountPercent;
        }
        list.push_back(std::move(item));
    }
    return list;
}

CartList HeldSale::linesFromJson(const JsonMap& json) {
    if (!json.is_array()) {
        throw RecordTypeError("held lines are not a list");
    }
    CartList lines;
    // One bad line throws and gives up the whole list; no partial cart is returned.
    for (const JsonMap& item : json) {
        if (!item.is_object()) {
            throw RecordTypeError("a held line is not an object");
        }
        CartItem line;
        line.product.id = text(item, "product_id");
        line.product.name = text(item, "product_name");
        line.product.barcode = optionalText(item, "barcode");
        line.product.sellingPrice = Product::_parseDouble(valueOrNull(item, "unit_price"));
        line.product.stockQuantity = Product::_parseDouble(valueOrNull(item, "stock_quantity"));
        line.product.isActive = optionalFlag(item, "is_active").value_or(true);
        // An absent quantity counts as 1, while a stored 0 is rejected by the range check.
        line.quantity = optionalInteger(item, "quantity").value_or(1);
        if (line.quantity < 1 || line.quantity > kLargestHeldQuantity) {
            throw RecordTypeError("a held line's quantity is out of range");
        }
        line.discount = Product::_parseDouble(valueOrNull(item, "discount"));
        line.fromScaleLabel = optionalFlag(item, "from_scale_label").value_or(false);
        // Null is tested first because _parseDouble would turn it into 0.0 and so set a list price
        // the line never had.
        if (!valueOrNull(item, "list_price").is_null()) {
            line.listPrice = Product::_parseDouble(valueOrNull(item, "list_price"));
        }
        if (!valueOrNull(item, "discount_percent").is_null()) {
            line.discountPercent = Product::_parseDouble(valueOrNull(item, "discount_percent"));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

/*
 * Works out a cart line's totals and keeps its discount in step when the quantity or price
 * changes.
 */
#include "models/cart_item.h"

#include <algorithm>

double CartItem::lineTotal() const {
    return product.sellingPrice * static_cast<double>(quantity) - discount;
}

double CartItem::grossTotal() const {
    return product.sellingPrice * static_cast<double>(quantity);
}

bool CartItem::isCorrected() const {
    return discount != 0.0 || listPrice.has_value();
}

void CartItem::refitDiscount() {
    const double gross = std::max(grossTotal(), 0.0);
    if (discountPercent) {
        // 10 percent on three units at 200 is 60; lowered to two units it becomes 40.
        discount = gross * *discountPercent / 100.0;
    } else {
        // An amount cut down here stays cut when the quantity rises again.
        discount = std::min(discount, gross);
    }
}

JsonMap CartItem::toCheckoutJson() const {
    JsonMap line = JsonMap::object();
    line["product_id"] = product.id.toStdString();
    line["product_name"] = product.name.toStdString();
    line["quantity"] = quantity;
    line["unit_price"] = product.sellingPrice;
    line["discount"] = discount;
    return line;
}

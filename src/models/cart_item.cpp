/*
 * Works out a cart line's total and its JSON form.
 */
#include "models/cart_item.h"

double CartItem::lineTotal() const {
    // The discount comes off the whole line, not each unit: 3 at 2.50 less 1.00 gives 6.50.
    return product.sellingPrice * static_cast<double>(quantity) - discount;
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

#pragma once

#include <QString>
#include <optional>

#include "models/cart_item.h"
#include "models/sale.h"
#include "utils/json_map.h"

// The sale record posted to "/sales/checkout" and the row kept in the offline queue.
namespace PosSale {

// A fresh sale key: a random UUID in its text form, without braces.
QString newSaleKey();

// The sale lines of the cart, in cart order.
JsonMap lines(const CartList& items);
// The lines as compact JSON text, as the queue keeps them.
QString itemsJson(const CartList& items);

// The record of an online checkout: voucher keys only when present, never a shift.
JsonMap onlineRecord(const Sale& sale);
// The record of a queued row and its decoded lines; the row's own id, receipt number and
// time stay local.
JsonMap syncRecord(const JsonMap& row, const JsonMap& lines, bool skipVoucher);
// The map the queue stores for a sale under the given id and receipt number; "sale_key" only
// when the sale has a key.
JsonMap queuedSale(const Sale& sale, const QString& id, const QString& receiptNumber);

// The key a queued row carries, empty for a row queued before sale keys existed.
QString rowKey(const JsonMap& row);

}  // namespace PosSale

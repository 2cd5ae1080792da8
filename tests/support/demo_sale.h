#pragma once

#include <QString>
#include <functional>

#include "models/cart_item.h"
#include "models/product.h"
#include "models/sale.h"

class PosService;

// Sales of the sandbox's demo shop, FreshMart, for tests that need one made or queued.
namespace DemoSale {

// The demo catalogue's first product, milk powder at 3850.
Product milk();

}  // namespace DemoSale

// A cash sale of the cart paid exactly, at till_1 by staff_chidi of FreshMart.
Sale saleOf(const CartList& items);

// One milk sale put in the offline queue as a till queues it; `adjust` changes it first.
void queueSale(PosService& pos, const std::function<void(Sale&)>& adjust = {});

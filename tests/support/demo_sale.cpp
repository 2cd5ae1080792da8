/*
 * Builds a consistent cash sale from a cart and can put one into the offline queue of a given
 * service.
 */
#include "support/demo_sale.h"

#include "services/pos_service.h"
#include "support/database_wait.h"

namespace DemoSale {

Product milk() {
    Product milk;
    milk.id = QStringLiteral("prod_0001");
    milk.name = QStringLiteral("Full Cream Milk Powder 400g");
    milk.sellingPrice = 3850.0;
    return milk;
}

}  // namespace DemoSale

Sale saleOf(const CartList& items) {
    Sale sale;
    sale.businessId = QStringLiteral("biz_freshmart");
    sale.cashierId = QStringLiteral("staff_chidi");
    sale.cashierName = QStringLiteral("Chidi Eze");
    sale.items = items;
    for (const CartItem& item : items) {
        sale.subtotal += item.lineTotal();
    }
    // Total and amount paid are copied from the finished subtotal, so an adjustment that changes
    // the items later must also restate these sums.
    sale.total = sale.subtotal;
    sale.amountPaid = sale.total;
    sale.paymentMethod = QStringLiteral("cash");
    sale.tillId = QStringLiteral("till_1");
    sale.tillName = QStringLiteral("Till 1");
    return sale;
}

void queueSale(PosService& pos, const std::function<void(Sale&)>& adjust) {
    Sale sale = saleOf({CartItem{DemoSale::milk(), 1, 0.0}});
    // Calling an empty std::function would throw, and the default argument is empty.
    if (adjust) {
        adjust(sale);
    }
    syncWait(pos.saveOfflineSale(sale));
}

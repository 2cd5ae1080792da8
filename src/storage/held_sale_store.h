#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/held_sale.h"

class DatabaseConnection;

// Carts held on a till ("held_sales"), kept on this till only; nothing here is ever sent.
class HeldSaleStore {
public:
    explicit HeldSaleStore(DatabaseConnection& database);
    HeldSaleStore(const HeldSaleStore&) = delete;
    HeldSaleStore& operator=(const HeldSaleStore&) = delete;

    // Stored under the sale's id with the time of writing as its held_at.
    QCoro::Task<> saveHeldSale(HeldSale sale);
    // The carts held on the till, oldest first.
    QCoro::Task<std::vector<HeldSale>> heldSales(QString businessId, QString tillId);
    // Reads and deletes the cart in one transaction, so that it can be resumed once only;
    // none when it is gone or was held on another till.
    QCoro::Task<std::optional<HeldSale>> takeHeldSale(QString id, QString businessId,
                                                      QString tillId);

private:
    DatabaseConnection& m_database;
};

/*
 * Holding, listing and taking back sales is left to the database: each method moves its arguments
 * on and returns the database's own task, whose result or failure reaches whoever awaits it.
 */
#include <utility>

#include "services/pos_service.h"
#include "storage/database_service.h"

QCoro::Task<> PosService::holdSale(HeldSale sale) {
    return m_database.saveHeldSale(std::move(sale));
}

QCoro::Task<std::vector<HeldSale>> PosService::heldSales(QString businessId, QString tillId) {
    return m_database.heldSales(std::move(businessId), std::move(tillId));
}

QCoro::Task<std::optional<HeldSale>> PosService::takeHeldSale(QString id, QString businessId,
                                                              QString tillId) {
    return m_database.takeHeldSale(std::move(id), std::move(businessId), std::move(tillId));
}

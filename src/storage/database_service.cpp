/*
 * Puts one front on the local database: a call comes in here, goes to the one store that keeps
 * that kind of data, and the store's task is handed straight back. The methods are plain functions
 * with no co_await of their own, so the waiting and the work happen in the store. The stores share
 * the single connection object built first, which is why what one of them commits is there for the
 * next to read. Journal entries have no forwarding method and are reached through journal().
 */
#include "storage/database_service.h"

#include <utility>

// Members are built in the order the header declares them, whatever the order here. The connection
// has to come first because the stores are given a reference to it, and the catalogue writer has
// to precede the product cache, which takes it as well.
DatabaseService::DatabaseService(QString folder)
    : m_connection(std::move(folder)),
      m_catalogueWriter(m_connection),
      m_productCache(m_connection, m_catalogueWriter),
      m_tillCache(m_connection),
      m_voucherCache(m_connection),
      m_saleQueue(m_connection),
      m_heldSaleStore(m_connection),
      m_journal(m_connection) {}

// The held cart store and the journal store ask for the connection anew on each call and keep no
// pointer to it, so they need no rebuilding after this.
void DatabaseService::close() {
    m_connection.close();
}

// This is the same connection the stores write on, so statements run on it directly join whatever
// transaction is open there. It does not wait for a write turn, which the held cart and journal
// stores do before they write.
QCoro::Task<SqliteConnection*> DatabaseService::database() {
    return m_connection.connection();
}

QCoro::Task<std::optional<QString>> DatabaseService::checkOpen() {
    return m_connection.checkOpen();
}

QCoro::Task<> DatabaseService::cacheProducts(QString businessId, std::vector<JsonMap> products) {
    return m_productCache.cacheProducts(std::move(businessId), std::move(products));
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::searchProductsLocal(QString businessId,
                                                                       QString query) {
    return m_productCache.searchProductsLocal(std::move(businessId), std::move(query));
}

QCoro::Task<std::optional<JsonMap>> DatabaseService::lookupBarcodeLocal(QString businessId,
                                                                        QString barcode) {
    return m_productCache.lookupBarcodeLocal(std::move(businessId), std::move(barcode));
}

QCoro::Task<std::int64_t> DatabaseService::getCachedProductCount(QString businessId) {
    return m_productCache.getCachedProductCount(std::move(businessId));
}

QCoro::Task<> DatabaseService::cacheTills(QString businessId, std::vector<JsonMap> tills) {
    return m_tillCache.cacheTills(std::move(businessId), std::move(tills));
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::getCachedTills(QString businessId) {
    return m_tillCache.getCachedTills(std::move(businessId));
}

QCoro::Task<> DatabaseService::cacheVoucher(QString businessId, JsonMap voucher) {
    return m_voucherCache.cacheVoucher(std::move(businessId), std::move(voucher));
}

QCoro::Task<std::optional<JsonMap>> DatabaseService::lookupVoucherLocal(QString businessId,
                                                                        QString code,
                                                                        double subtotal) {
    return m_voucherCache.lookupVoucherLocal(std::move(businessId), std::move(code), subtotal);
}

QCoro::Task<> DatabaseService::saveOfflineSale(JsonMap sale) {
    return m_saleQueue.saveOfflineSale(std::move(sale));
}

QCoro::Task<QString> DatabaseService::saveOfflineSaleUnderFreeNumber(
    JsonMap sale, SaleQueue::NextReceiptNumber next) {
    return m_saleQueue.saveOfflineSaleUnderFreeNumber(std::move(sale), std::move(next));
}

QCoro::Task<std::optional<JsonMap>> DatabaseService::saleByReceiptNumber(
    std::optional<QString> tillId, QString receiptNumber) {
    return m_saleQueue.saleByReceiptNumber(std::move(tillId), std::move(receiptNumber));
}

// Goes to the product cache, not the sales queue, because the stock count is kept with the cached
// products. No method of this class calls both this and saveOfflineSale.
QCoro::Task<> DatabaseService::decrementStock(QString businessId, QString productId,
                                              double quantity) {
    return m_productCache.decrementStock(std::move(businessId), std::move(productId), quantity);
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::getUnsyncedSales() {
    return m_saleQueue.getUnsyncedSales();
}

QCoro::Task<std::int64_t> DatabaseService::getUnsyncedCount() {
    return m_saleQueue.getUnsyncedCount();
}

QCoro::Task<std::optional<Timestamp>> DatabaseService::oldestUnsyncedSaleTime() {
    return m_saleQueue.oldestUnsyncedSaleTime();
}

QCoro::Task<> DatabaseService::markSaleSynced(QString saleId) {
    return m_saleQueue.markSaleSynced(std::move(saleId));
}

// Both ids are plain strings, so swapping them would still compile: the old one comes first.
QCoro::Task<> DatabaseService::relinkOfflineShiftId(QString oldShiftId, QString newShiftId) {
    return m_saleQueue.relinkOfflineShiftId(std::move(oldShiftId), std::move(newShiftId));
}

// The store takes the cart by value, so it lives in the store's coroutine. That matters because
// this function returns while the task may still be waiting for its turn to write.
QCoro::Task<> DatabaseService::saveHeldSale(HeldSale sale) {
    return m_heldSaleStore.saveHeldSale(std::move(sale));
}

QCoro::Task<std::vector<HeldSale>> DatabaseService::heldSales(QString businessId, QString tillId) {
    return m_heldSaleStore.heldSales(std::move(businessId), std::move(tillId));
}

// The cart's id comes first here, ahead of the business and till that heldSales starts with.
QCoro::Task<std::optional<HeldSale>> DatabaseService::takeHeldSale(QString id, QString businessId,
                                                                   QString tillId) {
    return m_heldSaleStore.takeHeldSale(std::move(id), std::move(businessId), std::move(tillId));
}

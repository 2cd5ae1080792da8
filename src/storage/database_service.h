#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/held_sale.h"
#include "storage/catalogue_writer.h"
#include "storage/database_connection.h"
#include "storage/held_sale_store.h"
#include "storage/journal_store.h"
#include "storage/product_cache.h"
#include "storage/sale_queue.h"
#include "storage/till_cache.h"
#include "storage/voucher_cache.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

class SqliteConnection;

// The local database file: its one connection and the stores over it (the product, till and
// voucher caches, the offline sales queue, held carts, the journal, the catalogue writer). The
// application builds one instance for the process; the statements of the connection run one at a
// time on the calling thread. The operations below are the stores' own, reached through here; a
// feature with a table of its own adds a store beside them.
//
// Failures of the database (no file, a constraint) are thrown as Failure; a map value of the
// wrong type as RecordTypeError.
class DatabaseService {
public:
    static constexpr const char* kFileName = DatabaseConnection::kFileName;

    // The file lives in the folder; an empty folder means the user's Documents folder.
    explicit DatabaseService(QString folder = QString());
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // Closes the connection, as a restart of the terminal would; the next use opens it again.
    void close();
    // The open connection, opened on first use. A failed open leaves no connection behind,
    // so the next call tries again.
    QCoro::Task<SqliteConnection*> database();
    // Opens the file now unless it is open: none when it can be used, else why not, naming the
    // file. The start of the program stops on a file this terminal must not write to.
    QCoro::Task<std::optional<QString>> checkOpen();

    DatabaseConnection& connection() { return m_connection; }
    CatalogueWriter& catalogueWriter() { return m_catalogueWriter; }
    ProductCache& productCache() { return m_productCache; }
    TillCache& tillCache() { return m_tillCache; }
    VoucherCache& voucherCache() { return m_voucherCache; }
    SaleQueue& saleQueue() { return m_saleQueue; }
    HeldSaleStore& heldSaleStore() { return m_heldSaleStore; }
    JournalStore& journal() { return m_journal; }

    // Catalogue caches (ProductCache, TillCache, VoucherCache).
    QCoro::Task<> cacheProducts(QString businessId, std::vector<JsonMap> products);
    QCoro::Task<std::vector<JsonMap>> searchProductsLocal(QString businessId, QString query);
    QCoro::Task<std::optional<JsonMap>> lookupBarcodeLocal(QString businessId, QString barcode);
    QCoro::Task<std::int64_t> getCachedProductCount(QString businessId);
    QCoro::Task<> cacheTills(QString businessId, std::vector<JsonMap> tills);
    QCoro::Task<std::vector<JsonMap>> getCachedTills(QString businessId);
    QCoro::Task<> cacheVoucher(QString businessId, JsonMap voucher);
    QCoro::Task<std::optional<JsonMap>> lookupVoucherLocal(QString businessId, QString code,
                                                           double subtotal);

    // Offline sales queue (SaleQueue), and the stock a sale takes from the product cache.
    QCoro::Task<> saveOfflineSale(JsonMap sale);
    QCoro::Task<QString> saveOfflineSaleUnderFreeNumber(JsonMap sale,
                                                        SaleQueue::NextReceiptNumber next);
    QCoro::Task<std::optional<JsonMap>> saleByReceiptNumber(std::optional<QString> tillId,
                                                            QString receiptNumber);
    QCoro::Task<> decrementStock(QString businessId, QString productId, double quantity);
    QCoro::Task<std::vector<JsonMap>> getUnsyncedSales();
    QCoro::Task<std::int64_t> getUnsyncedCount();
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> markSaleSynced(QString saleId);
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

    // Held carts (HeldSaleStore).
    QCoro::Task<> saveHeldSale(HeldSale sale);
    QCoro::Task<std::vector<HeldSale>> heldSales(QString businessId, QString tillId);
    QCoro::Task<std::optional<HeldSale>> takeHeldSale(QString id, QString businessId,
                                                      QString tillId);

private:
    // Built in this order over the one connection; the catalogue writer, gone before it, lets
    // go of the file first.
    DatabaseConnection m_connection;
    CatalogueWriter m_catalogueWriter;
    ProductCache m_productCache;
    TillCache m_tillCache;
    VoucherCache m_voucherCache;
    SaleQueue m_saleQueue;
    HeldSaleStore m_heldSaleStore;
    JournalStore m_journal;
};

#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/held_sale.h"
#include "utils/json_map.h"
#include "utils/timestamp.h"

class AnswerArrival;
class SqliteConnection;

// The local database file: catalogue caches (products, tills, vouchers) and the queue of
// sales made offline. The application builds one instance, with one connection, for the
// process; the statements of the connection run one at a time on the calling thread.
//
// Failures of the database (no file, a constraint) are thrown as Failure; a map value of the
// wrong type as RecordTypeError.
class DatabaseService {
public:
    static constexpr const char* kFileName = "ovanta_dorix.db";

    // The file lives in the folder; an empty folder means the user's Documents folder.
    explicit DatabaseService(QString folder = QString());
    ~DatabaseService();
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

    // Catalogue caches. Each write replaces the row with the same id. All products are written in
    // one transaction with one time stamp, or none are. During a catalogue refresh they are written
    // right after it, without waiting for it.
    QCoro::Task<> cacheProducts(QString businessId, std::vector<JsonMap> products);
    // Writes the products of the back office's whole-catalogue answer (its JSON text) on a thread
    // and connection of its own, in one transaction: readers see the old rows until it commits. The
    // number of products written; 0, and nothing written, when the answer is refused or lists none.
    // Fails, writing nothing, on text that is not JSON or a product that cannot be stored. progress
    // is told the percent of the text read, on this thread. Meanwhile the other writes wait for it,
    // and a second refresh waits its turn.
    QCoro::Task<std::int64_t> refreshProducts(QString businessId, QByteArray answerText,
                                              std::function<void(int percent)> progress = {});
    // Case-insensitive (ASCII) match anywhere in the name; at most 20 rows.
    QCoro::Task<std::vector<JsonMap>> searchProductsLocal(QString businessId, QString query);
    QCoro::Task<std::optional<JsonMap>> lookupBarcodeLocal(QString businessId, QString barcode);
    QCoro::Task<std::int64_t> getCachedProductCount(QString businessId);
    // One write per till, no transaction: a failure keeps the tills written before it.
    QCoro::Task<> cacheTills(QString businessId, std::vector<JsonMap> tills);
    // Active tills by till number.
    QCoro::Task<std::vector<JsonMap>> getCachedTills(QString businessId);
    QCoro::Task<> cacheVoucher(QString businessId, JsonMap voucher);
    // The validation map of an active cached voucher that passes the offline rules, or none.
    QCoro::Task<std::optional<JsonMap>> lookupVoucherLocal(QString businessId, QString code,
                                                           double subtotal);

    // Offline sales queue. Rows are never deleted.
    // Throws OfflineSaleIdClash when a queued sale already has the id; nothing is written.
    // A disk that refuses the row (full, failing) fails with a message naming the file.
    QCoro::Task<> saveOfflineSale(JsonMap sale);
    // Stock may fall below zero; a product not in the cache is left alone.
    QCoro::Task<> decrementStock(QString businessId, QString productId, double quantity);
    // Unsent sales of every business, in the order they were queued.
    QCoro::Task<std::vector<JsonMap>> getUnsyncedSales();
    QCoro::Task<std::int64_t> getUnsyncedCount();
    // When the oldest sale still waiting to be sent was queued; none when every sale is sent.
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> markSaleSynced(QString saleId);
    // Rewrites the shift id of every queued sale that carries the old one, sent or not.
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

    // Held carts, kept on this till only; nothing here is ever sent.
    // Stored under the sale's id with the time of writing as its held_at.
    QCoro::Task<> saveHeldSale(HeldSale sale);
    // The carts held on the till, oldest first.
    QCoro::Task<std::vector<HeldSale>> heldSales(QString businessId, QString tillId);
    // Reads and deletes the cart in one transaction, so that it can be resumed once only;
    // none when it is gone or was held on another till.
    QCoro::Task<std::optional<HeldSale>> takeHeldSale(QString id, QString businessId,
                                                      QString tillId);

private:
    struct DeferredProducts {
        std::string businessId;
        std::string timestamp;
        std::vector<JsonMap> products;
    };

    std::unique_ptr<SqliteConnection> _initDatabase() const;
    QString _databasePath() const;
    // Ends once no catalogue refresh is writing; at once when none is.
    QCoro::Task<> _writeTurn();
    bool _isRefreshing() const;

    QString m_folder;
    std::unique_ptr<SqliteConnection> m_connection;
    // The catalogue refresh now writing, if any: arrives when it has ended.
    std::shared_ptr<AnswerArrival> m_refresh;
    std::vector<DeferredProducts> m_deferredProducts;
    // The running refresh's worker: it still hears back while the flag is set, and the future is
    // ready once it has let go of the file.
    std::shared_ptr<bool> m_refreshListening;
    std::shared_future<void> m_refreshWorker;
};

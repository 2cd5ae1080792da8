#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/product.h"
#include "models/search_result.h"
#include "services/pos_sale.h"
#include "utils/json_map.h"

class ApiService;
class DatabaseService;

// The sale side of the terminal: catalogue lookup with the product cache standing in while
// the back office cannot be reached, checkout, and the queue of sales made offline with its
// sync run. Built once for the process over its one DatabaseService; one sync run at a time.
class PosService {
public:
    PosService(ApiService& api, DatabaseService& database);

    // Online first, written through to the cache; from the cache when the back office cannot
    // be reached. Fails only when the cache itself cannot be read.
    QCoro::Task<SearchResult> searchProducts(QString businessId, QString query);
    QCoro::Task<std::optional<Product>> lookupBarcode(QString businessId, QString barcode);
    // The number of products written to the cache; 0 on any failure.
    QCoro::Task<std::int64_t> syncProductCache(QString businessId);

    // The validation map: "valid", "voucher_id", "voucher_code", "discount_amount",
    // "discount_type" and, when given, "description". Online answers are copied to the voucher
    // cache; when the back office cannot be reached the cached voucher is judged by the
    // offline rules. Fails with the back office's message on a refusal.
    QCoro::Task<JsonMap> validateVoucher(QString businessId, QString code, double subtotal);
    // The number of active vouchers written to the cache; stops quietly at the first failure.
    QCoro::Task<std::int64_t> syncVoucherCache(QString businessId);

    // The back office's answer. Fails on a refusal ("Checkout failed" or the back office's
    // message) and on every failure of the request. Once the sale is accepted it no longer
    // fails: a stock update that fails is logged. The sale key, when there is one, goes out
    // as the "Idempotency-Key" header.
    QCoro::Task<JsonMap> checkout(Sale sale);
    // Queues the sale under a fresh millisecond id, the next free one when it is taken, with
    // its sale key (a fresh one when it has none). The receipt number it was queued under.
    QCoro::Task<QString> saveOfflineSale(Sale sale);
    // Sends the queued sales in order, each with its row's sale key. A call made while a pass
    // is going waits for it and then for a pass of its own, which reads the queue afresh.
    // Fails only when the queue cannot be read.
    QCoro::Task<> syncOfflineSales();
    // Posts one queued row; accepted only when the answer's "success" is true.
    QCoro::Task<> _syncSingleSale(JsonMap row, JsonMap lines, bool skipVoucher = false);
    QCoro::Task<std::int64_t> getUnsyncedCount();
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

private:
    struct SyncAttempt;

    QCoro::Task<JsonMap> _validateOnline(QString businessId, QString code, double subtotal);
    QCoro::Task<> _lowerCachedStock(QString businessId, CartList items);
    QCoro::Task<> _runSync();
    // One post of a queued row, and its sync mark when the post was accepted.
    QCoro::Task<SyncAttempt> _attemptSale(JsonMap row, bool skipVoucher);
    QCoro::Task<> _markSent(QString saleId);
    // The online products, or nullopt when the back office refused; throws when the back
    // office cannot be reached or its answer cannot be read.
    QCoro::Task<std::optional<std::vector<JsonMap>>> _fetchProducts(QString businessId,
                                                                    QString query);
    QCoro::Task<std::optional<Product>> _fetchBarcode(QString businessId, QString barcode);

    ApiService& m_api;
    DatabaseService& m_database;
};

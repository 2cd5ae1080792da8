#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/held_sale.h"
#include "models/product.h"
#include "models/search_result.h"
#include "services/pos_sale.h"
#include "utils/json_map.h"
#include "utils/pending_answer.h"
#include "utils/timestamp.h"

class ApiService;
class BackOfficeStatus;
class DatabaseService;
struct Config;

// The sale side of the terminal: catalogue lookup with the product cache standing in while
// the back office cannot be reached, checkout, and the queue of sales made offline with its
// sync run. Built once for the process over its one DatabaseService; one sync run at a time.
//
// The counter never waits long for the back office: a lookup, search or voucher check that
// has no answer within the lookup budget answers from the caches (the late answer still
// refreshes them), a checkout gives up after the checkout budget, and while the back office
// is known not to answer they go to the caches, or fail at once, without asking it.
class PosService {
public:
    PosService(ApiService& api, DatabaseService& database, BackOfficeStatus& backOffice,
               const Config& config);
    ~PosService();
    PosService(const PosService&) = delete;
    PosService& operator=(const PosService&) = delete;

    // Online first, written through to the cache; from the cache when the back office cannot
    // be reached or keeps the counter waiting. What the cache does not hold is waited for up
    // to the request limit. Fails only when the cache itself cannot be read.
    QCoro::Task<SearchResult> searchProducts(QString businessId, QString query);
    QCoro::Task<std::optional<Product>> lookupBarcode(QString businessId, QString barcode);
    // How far a catalogue refresh is, in percent: the download is the first half, reading and
    // writing the list the second.
    using RefreshProgress = std::function<void(int percent)>;

    // The number of products written to the cache; 0 on any failure, and at once while the back
    // office does not answer a check. One refresh at a time: a call while one runs waits for it,
    // then refreshes on its own. The list is read and written off this thread; until it is written
    // whole the cache answers with its old rows. progress is told each percent gained, on this
    // thread.
    QCoro::Task<std::int64_t> syncProductCache(QString businessId, RefreshProgress progress = {});

    // The validation map: "valid", "voucher_id", "voucher_code", "discount_amount",
    // "discount_type" and, when given, "description". Online answers are copied to the voucher
    // cache; when the back office cannot be reached the cached voucher is judged by the
    // offline rules. Fails with the back office's message on a refusal.
    QCoro::Task<JsonMap> validateVoucher(QString businessId, QString code, double subtotal);
    // The number of active vouchers written to the cache; stops quietly at the first failure.
    // One refresh at a time, as for the products.
    QCoro::Task<std::int64_t> syncVoucherCache(QString businessId);

    // The back office's answer. Fails on a refusal ("Checkout failed" or the back office's
    // message), on every failure of the request, when no answer came within the checkout
    // budget, and at once while the back office is known not to answer. Once the sale is
    // accepted it no longer fails: a stock update that fails is logged. The sale key, when
    // there is one, goes out as the "Idempotency-Key" header.
    QCoro::Task<JsonMap> checkout(Sale sale);
    // Queues the sale under a fresh millisecond id, the next free one when it is taken, with
    // its sale key (a fresh one when it has none). The receipt number it was queued under.
    QCoro::Task<QString> saveOfflineSale(Sale sale);
    // Sends the queued sales in order, each with its row's sale key. A call made while a pass
    // is going waits for it and then for a pass of its own, which reads the queue afresh.
    // While the back office does not answer a check, a pass sends nothing. Fails only when the
    // queue cannot be read.
    QCoro::Task<> syncOfflineSales();
    // Posts one queued row; accepted only when the answer's "success" is true.
    QCoro::Task<> _syncSingleSale(JsonMap row, JsonMap lines, bool skipVoucher = false);
    QCoro::Task<std::int64_t> getUnsyncedCount();
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);

    // Carts held on a till: in the local database only, never queued or sent.
    QCoro::Task<> holdSale(HeldSale sale);
    QCoro::Task<std::vector<HeldSale>> heldSales(QString businessId, QString tillId);
    QCoro::Task<std::optional<HeldSale>> takeHeldSale(QString id, QString businessId,
                                                      QString tillId);

private:
    struct SyncAttempt;

    QCoro::Task<JsonMap> _validateOnline(QString businessId, QString code, double subtotal);
    QCoro::Task<> _lowerCachedStock(QString businessId, CartList items);
    QCoro::Task<> _runSync();
    // One post of a queued row, and its sync mark when the post was accepted.
    QCoro::Task<SyncAttempt> _attemptSale(JsonMap row, bool skipVoucher);
    QCoro::Task<> _markSent(QString saleId);
    // The online result, written through to the cache; throws when the back office cannot
    // be reached or its answer cannot be read.
    QCoro::Task<SearchResult> _searchOnline(QString businessId, QString query);
    // The online products, or nullopt when the back office refused; throws when the back
    // office cannot be reached or its answer cannot be read.
    QCoro::Task<std::optional<std::vector<JsonMap>>> _fetchProducts(QString businessId,
                                                                    QString query);
    QCoro::Task<std::optional<Product>> _fetchBarcode(QString businessId, QString barcode);
    QCoro::Task<std::vector<Product>> _searchCache(QString businessId, QString query);
    QCoro::Task<std::optional<Product>> _cachedBarcode(QString businessId, QString barcode);
    QCoro::Task<std::int64_t> _refreshProducts(QString businessId, RefreshProgress progress);
    QCoro::Task<std::int64_t> _refreshVouchers(QString businessId);
    // Waits for the refresh in running to end, if one runs, then starts one of its own there;
    // 0 when the service has gone meanwhile (alive false), its slot with it.
    static QCoro::Task<std::int64_t> _inTurn(std::shared_ptr<const bool> alive,
                                             std::optional<PendingAnswer<std::int64_t>>* running,
                                             std::function<QCoro::Task<std::int64_t>()> start);

    ApiService& m_api;
    DatabaseService& m_database;
    BackOfficeStatus& m_backOffice;
    std::chrono::milliseconds m_lookupBudget;
    std::chrono::milliseconds m_checkoutBudget;
    std::optional<PendingAnswer<std::int64_t>> m_productRefresh;
    std::optional<PendingAnswer<std::int64_t>> m_voucherRefresh;
    // False once the service is gone, for the refreshes still waiting their turn.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

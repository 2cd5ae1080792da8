#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/checkout_answer.h"
#include "models/held_sale.h"
#include "models/product.h"
#include "models/sale_detail.h"
#include "models/sales_history_record.h"
#include "models/search_result.h"
#include "models/vat_settings.h"
#include "models/voucher_validation.h"
#include "services/back_office_reachability.h"
#include "services/pos_sale.h"
#include "services/pos_sync_gate.h"
#include "utils/json_map.h"
#include "utils/pending_answer.h"
#include "utils/timestamp.h"

class ApiService;
class BackOfficeStatus;
class CatalogueClient;
class CheckoutClient;
class DatabaseService;
class HistoryClient;
class RefundClient;
class VatClient;
class VoucherClient;
struct Config;

// The sale side of the terminal: catalogue lookup with the product cache standing in while
// the back office cannot be reached, checkout, and the queue of sales made offline with its
// sync run; besides, the reads the sale screen's pages make: VAT settings, the sales history
// and the cache counts. Built once for the process over its one DatabaseService; one sync run
// at a time.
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
    // How far a catalogue refresh is, in percent: up to 90 while the answer arrives and is read,
    // the rest while the list is written into the cache.
    using RefreshProgress = std::function<void(int percent)>;

    // The number of products written to the cache; 0 on any failure, and at once while the back
    // office does not answer a check. One refresh at a time: a call while one runs waits for it,
    // then refreshes on its own. The list is read off this thread as it arrives, never held whole,
    // and written once it is whole; until then the cache answers with its old rows. progress is
    // told each percent gained, on this thread.
    QCoro::Task<std::int64_t> syncProductCache(QString businessId, RefreshProgress progress = {});

    // How the voucher applies. Online answers are copied to the voucher cache; when the back
    // office cannot be reached the cached voucher is judged by the offline rules. Fails with the
    // back office's message on a refusal.
    QCoro::Task<VoucherValidation> validateVoucher(QString businessId, QString code,
                                                   double subtotal);
    // The number of active vouchers written to the cache; stops quietly at the first failure.
    // One refresh at a time, as for the products.
    QCoro::Task<std::int64_t> syncVoucherCache(QString businessId);

    // The back office's figures for the sale. Fails on a refusal ("Checkout failed" or the back
    // office's message), on every failure of the request, when no answer came within the checkout
    // budget, and at once while the back office is known not to answer. Once the sale is
    // accepted it no longer fails: the cached stock is lowered in the background, and a stock
    // update that fails is logged. The sale key, when there is one, goes out as the
    // "Idempotency-Key" header.
    QCoro::Task<CheckoutAnswer> checkout(Sale sale);
    // Queues the sale under a fresh millisecond id, the next free one when it is taken, with
    // its sale key (a fresh one when it has none). The receipt number it was queued under.
    QCoro::Task<QString> saveOfflineSale(Sale sale);
    // Sends the queued sales in order, each with its row's sale key, then the queued refunds
    // in order under theirs, by the same rules: a refund follows the sale it returns. A call
    // made while a pass is going waits for it and then for a pass of its own, which reads the
    // queue afresh.
    // While the back office does not answer a check, a pass sends nothing. Fails only when the
    // queue cannot be read.
    QCoro::Task<> syncOfflineSales();
    // Posts one queued row; accepted only when the answer's "success" is true.
    // The back office's receipt number of the sale, when its answer gives one.
    QCoro::Task<std::optional<QString>> _syncSingleSale(JsonMap row, JsonMap lines,
                                                        bool skipVoucher = false);
    QCoro::Task<std::int64_t> getUnsyncedCount();
    // The receipt numbers of the till's queued sales still waiting to be sent, oldest first.
    QCoro::Task<QStringList> unsentReceiptNumbers(QString businessId, QString tillId);
    QCoro::Task<std::optional<Timestamp>> oldestUnsyncedSaleTime();
    QCoro::Task<> relinkOfflineShiftId(QString oldShiftId, QString newShiftId);
    // The product cache's rows of the business.
    QCoro::Task<std::int64_t> cachedProductCount(QString businessId);

    // The business's VAT settings; nothing when the back office refuses.
    QCoro::Task<std::optional<VatSettings>> vatSettings(QString businessId);
    // The recorded sales as the back office lists them; fails with the text to show.
    QCoro::Task<std::vector<SalesHistoryRecord>> salesHistory(QString businessId);
    // The lines of one recorded sale; fails with the text to show.
    QCoro::Task<SaleDetail> saleDetail(QString saleId);

    // Whether the back office answers, as the header shows it.
    const BackOfficeReachability& reachability() const { return m_reachability; }

    // Carts held on a till: in the local database only, never queued or sent.
    QCoro::Task<> holdSale(HeldSale sale);
    QCoro::Task<std::vector<HeldSale>> heldSales(QString businessId, QString tillId);
    QCoro::Task<std::optional<HeldSale>> takeHeldSale(QString id, QString businessId,
                                                      QString tillId);

private:
    struct SyncAttempt;

    QCoro::Task<VoucherValidation> _validateOnline(QString businessId, QString code,
                                                   double subtotal);
    // Touches only the database, which outlives the service: it may run on in the background.
    static QCoro::Task<> _lowerCachedStock(DatabaseService& database, QString businessId,
                                           CartList items);
    QCoro::Task<> _runSync();
    // One post of a queued row, and its sync mark when the post was accepted.
    QCoro::Task<SyncAttempt> _attemptSale(JsonMap row, bool skipVoucher);
    QCoro::Task<> _markSent(QString saleId);
    // The back office's number of a sent sale, by which its returns name it.
    QCoro::Task<> _noteRecordedReceipt(QString saleId, QString receiptNumber);
    // Ends early, as the sales do, when the back office cannot be reached.
    QCoro::Task<> _syncRefunds();
    // The online result, written through to the cache; throws when the back office cannot
    // be reached or its answer cannot be read.
    QCoro::Task<SearchResult> _searchOnline(QString businessId, QString query);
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

    std::unique_ptr<CatalogueClient> m_catalogue;
    std::unique_ptr<VoucherClient> m_vouchers;
    std::unique_ptr<CheckoutClient> m_sales;
    std::unique_ptr<HistoryClient> m_history;
    std::unique_ptr<RefundClient> m_refunds;
    std::unique_ptr<VatClient> m_vat;
    DatabaseService& m_database;
    BackOfficeStatus& m_backOffice;
    BackOfficeReachability m_reachability;
    PosSyncGate m_syncGate;
    std::chrono::milliseconds m_lookupBudget;
    std::chrono::milliseconds m_checkoutBudget;
    std::optional<PendingAnswer<std::int64_t>> m_productRefresh;
    std::optional<PendingAnswer<std::int64_t>> m_voucherRefresh;
    // False once the service is gone, for the refreshes still waiting their turn.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

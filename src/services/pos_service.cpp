#include "services/pos_service.h"

#include <exception>
#include <memory>
#include <utility>

#include "backoffice/answer_pipe.h"
#include "backoffice/back_office_status.h"
#include "backoffice/catalogue_answer.h"
#include "backoffice/catalogue_client.h"
#include "backoffice/checkout_client.h"
#include "backoffice/history_client.h"
#include "backoffice/refund_client.h"
#include "backoffice/vat_client.h"
#include "backoffice/voucher_client.h"
#include "platform/config.h"
#include "services/pos_products.h"
#include "storage/catalogue_writer.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"

namespace {

const FailurePattern kNetworkError(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));

// Tells progress only what it gains, from any number of reports.
PosService::RefreshProgress onlyGains(PosService::RefreshProgress progress) {
    // An empty callback must stay empty: a lambda wrapped around it would count as set in
    // _refreshProducts, and calling it would throw.
    if (!progress) {
        return {};
    }
    // The highest percent told sits behind a shared pointer because std::function copies its
    // target, and the download and write callbacks must share one mark. It starts at -1 so that 0
    // is still told: reports of 0, 10, 7, 10, 12 reach the caller as 0, 10, 12.
    return [progress = std::move(progress), told = std::make_shared<int>(-1)](int percent) {
        if (percent > *told) {
            *told = percent;
            progress(percent);
        }
    };
}

// How much of a catalogue refresh's progress the reading of the answer is; copying it into the
// cache is the rest.
constexpr int kReadShare = 90;

// The end of a task whose failure is told elsewhere: true when it succeeded.
QCoro::Task<bool> endOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception&) {
        co_return false;
    }
    co_return true;
}

// The text of any failure of an online step: the reported form for a Failure.
QString failureText(const std::exception& failure) {
    if (const auto* reported = dynamic_cast<const Failure*>(&failure)) {
        return reported->toString();
    }
    return QString::fromUtf8(failure.what());
}

}  // namespace

PosService::PosService(ApiService& api, DatabaseService& database, BackOfficeStatus& backOffice,
                       const Config& config)
    : m_catalogue(std::make_unique<CatalogueClient>(api)),
      m_vouchers(std::make_unique<VoucherClient>(api)),
      m_sales(std::make_unique<CheckoutClient>(api)),
      m_history(std::make_unique<HistoryClient>(api)),
      m_refunds(std::make_unique<RefundClient>(api)),
      m_vat(std::make_unique<VatClient>(api)),
      m_database(database),
      m_backOffice(backOffice),
      m_reachability(backOffice),
      m_lookupBudget(config.lookupBudget),
      m_checkoutBudget(config.checkoutBudget) {}

// Refreshes waiting in _inTurn hold their own reference to this flag, so it outlives the service.
// Once they see false they return 0 and leave the slot alone, which is destroyed with the service.
PosService::~PosService() {
    *m_alive = false;
}

QCoro::Task<SearchResult> PosService::searchProducts(QString businessId, QString query) {
    const bool waitFirst = m_backOffice.isWorthWaitingFor();
    if (!waitFirst) {
        // No wait and no request while the back office is known not to answer, or an overdue
        // answer of it is being checked on.
        // Named before use: GCC 12 mishandles a co_await inside a braced initializer.
        std::vector<Product> found = co_await _searchCache(businessId, query);
        SearchResult cached{std::move(found), std::nullopt};
        if (!cached.products.empty()) {
            co_return cached;
        }
        if (m_backOffice.isUnreachable()) {
            cached.error = kNetworkError.arg(Failure(m_backOffice.failure()).toString());
            co_return cached;
        }
    }
    const PendingAnswer<SearchResult> online(_searchOnline(businessId, query));
    if (waitFirst) {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<bool> inTime = online.arrivesWithin(m_lookupBudget);
        if (!co_await std::move(inTime)) {
            m_backOffice.reportOverdue();
            try {
                std::vector<Product> found = co_await _searchCache(businessId, query);
                SearchResult cached{std::move(found), std::nullopt};
                if (!cached.products.empty()) {
                    co_return cached;
                }
            } catch (const std::exception& failure) {
                qCWarning(posLog).noquote().nospace()
                    << "Search waits for the back office, the cache cannot be read: "
                    << failure.what();
            }
        }
    }
    QString unreachable;
    try {
        QCoro::Task<SearchResult> answer = online.result();
        co_return co_await std::move(answer);
    } catch (const std::exception& failure) {
        unreachable = failureText(failure);
    }

    std::vector<Product> found = co_await _searchCache(businessId, query);
    SearchResult result{std::move(found), std::nullopt};
    if (result.products.empty()) {
        result.error = kNetworkError.arg(unreachable);
    }
    co_return result;
}

QCoro::Task<SearchResult> PosService::_searchOnline(QString businessId, QString query) {
    std::optional<CatalogueClient::Listed> listed = co_await m_catalogue->search(businessId, query);
    if (!listed) {
        co_return SearchResult{
            {}, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "API returned success=false"))};
    }
    SearchResult result{std::move(listed->products), std::nullopt};
    try {
        co_await m_database.cacheProducts(businessId, std::move(listed->maps));
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace() << "Search results not cached: " << failure.what();
    }
    co_return result;
}

QCoro::Task<std::vector<Product>> PosService::_searchCache(QString businessId, QString query) {
    std::vector<Product> products;
    for (const JsonMap& row : co_await m_database.searchProductsLocal(businessId, query)) {
        products.push_back(PosProducts::fromCacheRow(row));
    }
    co_return products;
}

QCoro::Task<std::optional<Product>> PosService::lookupBarcode(QString businessId, QString barcode) {
    const bool waitFirst = m_backOffice.isWorthWaitingFor();
    if (!waitFirst) {
        // No wait and no request while the back office is known not to answer, or an overdue
        // answer of it is being checked on.
        std::optional<Product> cached = co_await _cachedBarcode(businessId, barcode);
        if (cached || m_backOffice.isUnreachable()) {
            co_return cached;
        }
    }
    const PendingAnswer<std::optional<Product>> online(_fetchBarcode(businessId, barcode));
    if (waitFirst) {
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<bool> inTime = online.arrivesWithin(m_lookupBudget);
        if (!co_await std::move(inTime)) {
            m_backOffice.reportOverdue();
            try {
                std::optional<Product> cached = co_await _cachedBarcode(businessId, barcode);
                if (cached) {
                    co_return cached;
                }
            } catch (const std::exception& failure) {
                qCWarning(posLog).noquote().nospace()
                    << "Barcode " << barcode
                    << " waits for the back office, the cache cannot be read: " << failure.what();
            }
        }
    }
    if (!online.hasArrived()) {
        qCInfo(posLog).noquote().nospace()
            << "Barcode " << barcode << " is not in the cache; waiting for the back office";
    }
    try {
        QCoro::Task<std::optional<Product>> answer = online.result();
        co_return co_await std::move(answer);
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "Barcode " << barcode << " looked up in the cache: " << failure.what();
    }
    co_return co_await _cachedBarcode(businessId, barcode);
}

QCoro::Task<std::optional<Product>> PosService::_cachedBarcode(QString businessId,
                                                               QString barcode) {
    const std::optional<JsonMap> row = co_await m_database.lookupBarcodeLocal(businessId, barcode);
    if (!row) {
        co_return std::nullopt;
    }
    co_return PosProducts::fromCacheRow(*row);
}

QCoro::Task<std::optional<Product>> PosService::_fetchBarcode(QString businessId, QString barcode) {
    std::optional<CatalogueClient::Found> found =
        co_await m_catalogue->barcode(businessId, barcode);
    if (!found) {
        co_return std::nullopt;
    }
    std::vector<JsonMap> maps{std::move(found->map)};
    co_await m_database.cacheProducts(businessId, std::move(maps));
    co_return std::move(found->product);
}

// The callback is wrapped once per call, so each refresh has its own highest percent. The lambda's
// plain this pointer is used only after _inTurn has found the slot free and, if it had to wait,
// the service still alive.
QCoro::Task<std::int64_t> PosService::syncProductCache(QString businessId,
                                                       RefreshProgress progress) {
    return _inTurn(m_alive, &m_productRefresh, [this, businessId, progress = onlyGains(progress)] {
        return _refreshProducts(businessId, progress);
    });
}

// Static, so that no member is reached through this after a wait; running may be followed again
// only once alive has been checked.
QCoro::Task<std::int64_t> PosService::_inTurn(std::shared_ptr<const bool> alive,
                                              std::optional<PendingAnswer<std::int64_t>>* running,
                                              std::function<QCoro::Task<std::int64_t>()> start) {
    // A loop, because one ending can wake several callers. With A running and B and C waiting, B
    // may start its refresh first; C then finds the slot busy again and waits for B.
    while (*running && !(*running)->hasArrived()) {
        // A copy, because the slot can be refilled or destroyed while this call is suspended.
        const PendingAnswer<std::int64_t> previous = **running;
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<std::int64_t> ended = previous.result();
        co_await std::move(ended);
        // The previous refresh's end is told through the event loop: the service may be gone.
        if (!*alive) {
            co_return 0;
        }
    }
    // Nothing suspends between the last check of the loop and this call, so two waiting callers
    // cannot both find the slot free.
    running->emplace(start());
    // The caller's own refresh is also awaited through a copy: once it ends, a later call may fill
    // the slot before this one resumes.
    const PendingAnswer<std::int64_t> mine = **running;
    QCoro::Task<std::int64_t> count = mine.result();
    co_return co_await std::move(count);
}

QCoro::Task<std::int64_t> PosService::_refreshProducts(QString businessId,
                                                       RefreshProgress progress) {
    try {
        if (!co_await m_backOffice.answersNow()) {
            qCInfo(posLog).noquote().nospace()
                << "Product cache not refreshed: the back office does not answer";
            co_return 0;
        }
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace() << "Product cache not refreshed: " << failure.what();
        co_return 0;
    }
    ApiService::DownloadProgress received;
    if (progress) {
        received = [progress](qint64 done, qint64 total) {
            if (total > 0) {
                progress(static_cast<int>(done * kReadShare / total));
            }
        };
    }
    const auto text = std::make_shared<AnswerPipe>();
    // Runs on by itself, the answer going to the reader as it arrives and as fast as the reader
    // takes it; its failure reaches the reader through the pipe.
    const PendingAnswer<bool> download(
        endOf(m_catalogue->wholeCatalogue(businessId, text, std::move(received))));
    std::int64_t written = 0;
    try {
        // Read and staged on the writer's thread, each product as soon as it is read.
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        QCoro::Task<std::int64_t> write = m_database.catalogueWriter().refresh(
            businessId,
            [text](const CatalogueWriter::ProductSink& sink) {
                const CatalogueAnswer::Outcome outcome =
                    CatalogueAnswer::read([&text] { return text->take(); }, sink);
                return outcome.accepted && outcome.hasList;
            },
            [text] { text->abandon(); });
        written = co_await std::move(write);
        if (progress) {
            progress(100);
        }
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace() << "Product cache not refreshed: " << failure.what();
    }
    // A reader that stopped before the end, or never started, lets the download go; the refresh
    // ends after it, so that nothing of it is still in flight.
    text->abandon();
    QCoro::Task<bool> over = download.result();
    co_await std::move(over);
    co_return written;
}

QCoro::Task<std::optional<VatSettings>> PosService::vatSettings(QString businessId) {
    return m_vat->businessVat(std::move(businessId));
}

QCoro::Task<std::vector<SalesHistoryRecord>> PosService::salesHistory(QString businessId) {
    return m_history->sales(std::move(businessId));
}

QCoro::Task<SaleDetail> PosService::saleDetail(QString saleId) {
    return m_history->saleDetail(std::move(saleId));
}

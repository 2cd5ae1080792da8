#include "services/pos_service.h"

#include <exception>
#include <utility>

#include "services/api_service.h"
#include "services/database_service.h"
#include "services/pos_products.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

const QString kInvalidResponse =
    QStringLiteral("Invalid response from server. Please contact support.");

// The text of any failure of an online step: the reported form for a Failure.
QString failureText(const std::exception& failure) {
    if (const auto* reported = dynamic_cast<const Failure*>(&failure)) {
        return reported->toString();
    }
    return QString::fromUtf8(failure.what());
}

}  // namespace

PosService::PosService(ApiService& api, DatabaseService& database)
    : m_api(api), m_database(database) {}

QCoro::Task<SearchResult> PosService::searchProducts(QString businessId, QString query) {
    QString unreachable;
    try {
        const std::optional<std::vector<JsonMap>> maps = co_await _fetchProducts(businessId, query);
        if (!maps) {
            co_return SearchResult{{}, QStringLiteral("API returned success=false")};
        }
        SearchResult result{PosProducts::fromMaps(*maps), std::nullopt};
        try {
            co_await m_database.cacheProducts(businessId, *maps);
        } catch (const std::exception& failure) {
            qCWarning(posLog).noquote().nospace()
                << "[POS] Search results not cached: " << failure.what();
        }
        co_return result;
    } catch (const std::exception& failure) {
        unreachable = failureText(failure);
    }

    SearchResult result;
    for (const JsonMap& row : co_await m_database.searchProductsLocal(businessId, query)) {
        result.products.push_back(PosProducts::fromCacheRow(row));
    }
    if (result.products.empty()) {
        result.error = QStringLiteral("Network error: ") + unreachable;
    }
    co_return result;
}

QCoro::Task<std::optional<std::vector<JsonMap>>> PosService::_fetchProducts(QString businessId,
                                                                            QString query) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    params.append({QStringLiteral("search"), query});
    const JsonMap answer = co_await m_api.get(QStringLiteral("/products"), params);
    if (!PosProducts::isAccepted(answer)) {
        co_return std::nullopt;
    }
    const auto list = answer.find("products");
    if (list == answer.end() || !list->is_array()) {
        throw Failure(kInvalidResponse);
    }
    co_return std::vector<JsonMap>(list->begin(), list->end());
}

QCoro::Task<std::optional<Product>> PosService::lookupBarcode(QString businessId, QString barcode) {
    try {
        co_return co_await _fetchBarcode(businessId, barcode);
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "[POS] Barcode " << barcode << " looked up in the cache: " << failure.what();
    }
    const std::optional<JsonMap> row = co_await m_database.lookupBarcodeLocal(businessId, barcode);
    if (!row) {
        co_return std::nullopt;
    }
    co_return PosProducts::fromCacheRow(*row);
}

QCoro::Task<std::optional<Product>> PosService::_fetchBarcode(QString businessId, QString barcode) {
    ApiService::QueryParams params;
    params.append({QStringLiteral("business_id"), businessId});
    const JsonMap answer = co_await m_api.get(
        QStringLiteral("/inventory/barcode/") + ApiService::pathSegment(barcode), params);
    if (!PosProducts::isAccepted(answer)) {
        co_return std::nullopt;
    }
    const auto map = answer.find("product");
    if (map == answer.end() || !map->is_object()) {
        throw Failure(kInvalidResponse);
    }
    Product product = Product::fromMap(*map);
    std::vector<JsonMap> maps{*map};
    co_await m_database.cacheProducts(businessId, std::move(maps));
    co_return product;
}

QCoro::Task<std::int64_t> PosService::syncProductCache(QString businessId) {
    try {
        ApiService::QueryParams params;
        params.append({QStringLiteral("business_id"), businessId});
        const JsonMap answer = co_await m_api.get(QStringLiteral("/products"), params);
        if (!PosProducts::isAccepted(answer)) {
            co_return 0;
        }
        const auto list = answer.find("products");
        if (list == answer.end() || !list->is_array() || list->empty()) {
            co_return 0;
        }
        std::vector<JsonMap> maps(list->begin(), list->end());
        const auto count = static_cast<std::int64_t>(maps.size());
        co_await m_database.cacheProducts(businessId, std::move(maps));
        co_return count;
    } catch (const std::exception& failure) {
        qCWarning(posLog).noquote().nospace()
            << "[POS] Product cache not refreshed: " << failure.what();
    }
    co_return 0;
}

#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/product.h"
#include "models/search_result.h"
#include "utils/json_map.h"

class ApiService;
class DatabaseService;

// The sale side of the terminal: catalogue lookup with the product cache standing in while
// the back office cannot be reached. Each screen makes its own instance; all instances share
// the one DatabaseService.
class PosService {
public:
    explicit PosService(ApiService& api);

    // Online first, written through to the cache; from the cache when the back office cannot
    // be reached. Fails only when the cache itself cannot be read.
    QCoro::Task<SearchResult> searchProducts(QString businessId, QString query);
    QCoro::Task<std::optional<Product>> lookupBarcode(QString businessId, QString barcode);
    // The number of products written to the cache; 0 on any failure.
    QCoro::Task<std::int64_t> syncProductCache(QString businessId);

private:
    // The online products, or nullopt when the back office refused; throws when the back
    // office cannot be reached or its answer cannot be read.
    QCoro::Task<std::optional<std::vector<JsonMap>>> _fetchProducts(QString businessId,
                                                                    QString query);
    QCoro::Task<std::optional<Product>> _fetchBarcode(QString businessId, QString barcode);

    ApiService& m_api;
    DatabaseService& m_database;
};

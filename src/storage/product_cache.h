#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "utils/json_map.h"

class CatalogueWriter;
class DatabaseConnection;

// The cached products of every business ("products_cache"), found by name or barcode when the
// back office cannot be reached. Each write replaces the row with the same id.
class ProductCache {
public:
    // Products cached while the writer refreshes the catalogue are written right after it.
    ProductCache(DatabaseConnection& database, CatalogueWriter& catalogue);
    ProductCache(const ProductCache&) = delete;
    ProductCache& operator=(const ProductCache&) = delete;

    // All products are written in one transaction with one time stamp, or none are. During a
    // catalogue refresh they are written again right after it, without waiting for it.
    QCoro::Task<> cacheProducts(QString businessId, std::vector<JsonMap> products);
    // Case-insensitive (ASCII) match anywhere in the name; at most 20 rows, in the order they were
    // cached. Through the name index when the query is long enough for it, else by a scan.
    QCoro::Task<std::vector<JsonMap>> searchProductsLocal(QString businessId, QString query);
    QCoro::Task<std::optional<JsonMap>> lookupBarcodeLocal(QString businessId, QString barcode);
    QCoro::Task<std::int64_t> getCachedProductCount(QString businessId);
    // Stock may fall below zero; a product not in the cache is left alone.
    QCoro::Task<> decrementStock(QString businessId, QString productId, double quantity);

private:
    DatabaseConnection& m_database;
    CatalogueWriter& m_catalogue;
};

/*
 * Writes and searches the product rows of products_cache over the shared database connection.
 * Lists of products go through ProductBatch, which updates the name index in the same transaction,
 * and are handed to the catalogue writer as well while it refreshes. A name search uses that index
 * when the query allows and a LIKE scan otherwise, so its results depend on index and table
 * staying in step. The stock update changes neither name nor rowid and can therefore leave the
 * index alone.
 */
#include "storage/product_cache.h"

#include <string>
#include <utility>

#include "storage/catalogue_writer.h"
#include "storage/database_connection.h"
#include "storage/database_rows.h"
#include "storage/database_values.h"
#include "storage/product_batch.h"
#include "storage/product_name_index.h"
#include "storage/sqlite_connection.h"

ProductCache::ProductCache(DatabaseConnection& database, CatalogueWriter& catalogue)
    : m_database(database), m_catalogue(catalogue) {}

QCoro::Task<> ProductCache::cacheProducts(QString businessId, std::vector<JsonMap> products) {
    SqliteConnection* connection = co_await m_database.connection();
    const std::string timestamp = DatabaseRows::timestampNow();
    // Nothing is awaited from this check to the write below, so no other coroutine on this thread
    // can change the refresh state in between.
    if (m_catalogue.isRefreshing()) {
        // A scan or a search does not wait for a whole catalogue: its rows are written again
        // after the refresh, so they are never older than the refresh's.
        m_catalogue.writeAfter(businessId.toStdString(), timestamp, products);
        // While the writer is copying, the rows are left to it alone; in the rest of a refresh
        // they are also written at once, with the same time stamp.
        if (m_catalogue.isCopying()) {
            co_return;
        }
    }
    ProductBatch::write(*connection, businessId.toStdString(), timestamp, products);
}

QCoro::Task<std::vector<JsonMap>> ProductCache::searchProductsLocal(QString businessId,
                                                                    QString query) {
    SqliteConnection* connection = co_await m_database.connection();
    const std::string pattern = (QStringLiteral("%") + query + QStringLiteral("%")).toStdString();
    if (const std::optional<std::string> match = ProductNameIndex::matchFor(query)) {
        SqliteStatementUse select = connection->prepare(ProductNameIndex::kSearch);
        select->bindText(1, *match);
        select->bindText(2, businessId.toStdString());
        // The index alone can find too much: "cola" asks for the runs "col" and "ola", which "Colt
        // Viola" holds too. The LIKE pattern drops such names.
        select->bindText(3, pattern);
        co_return DatabaseValues::readRows(*select);
    }
    // The scan walks the business's index, in rowid order: the order the name index gives too.
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND name LIKE ? ORDER BY rowid "
        "LIMIT 20");
    // Reached by queries such as "co" or "50%". An empty query makes the pattern "%%", which
    // matches every name, so the business's first 20 products come back.
    select->bindText(1, businessId.toStdString());
    select->bindText(2, pattern);
    co_return DatabaseValues::readRows(*select);
}

QCoro::Task<std::optional<JsonMap>> ProductCache::lookupBarcodeLocal(QString businessId,
                                                                     QString barcode) {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND barcode = ? LIMIT 1");
    // Equality, not LIKE: the whole barcode must match.
    select->bindText(1, businessId.toStdString());
    select->bindText(2, barcode.toStdString());
    co_return DatabaseValues::readFirstRow(*select);
}

QCoro::Task<std::int64_t> ProductCache::getCachedProductCount(QString businessId) {
    SqliteConnection* connection = co_await m_database.connection();
    SqliteStatementUse count =
        connection->prepare("SELECT COUNT(*) as count FROM products_cache WHERE business_id = ?");
    count->bindText(1, businessId.toStdString());
    co_return DatabaseValues::readCount(*count);
}

QCoro::Task<> ProductCache::decrementStock(QString businessId, QString productId, double quantity) {
    co_await m_database.writeTurn();
    SqliteConnection* connection = co_await m_database.connection();
    // The subtraction is done in SQL, so no stock value read earlier can overwrite a newer one: 5
    // less 7 leaves -2, and a null stock stays null.
    SqliteStatementUse update = connection->prepare(
        "UPDATE products_cache SET stock_quantity = stock_quantity - ? "
        "WHERE business_id = ? AND id = ?");
    update->bindDouble(1, quantity);
    update->bindText(2, businessId.toStdString());
    update->bindText(3, productId.toStdString());
    update->step();
}

#include "storage/database_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>
#include <cerrno>
#include <exception>
#include <future>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "backoffice/catalogue_answer.h"
#include "platform/clock.h"
#include "storage/database_file_problem.h"
#include "storage/database_rows.h"
#include "storage/database_schema.h"
#include "storage/database_values.h"
#include "storage/database_voucher_rules.h"
#include "storage/offline_sale_id_clash.h"
#include "storage/sqlite_connection.h"
#include "storage/sqlite_failure.h"
#include "storage/sqlite_transaction.h"
#include "storage/unflushed_write.h"
#include "utils/answer_arrival.h"
#include "utils/failure.h"
#include "utils/log_categories.h"

namespace {

std::string timestampText() {
    return Clock::now().toIsoText().toStdString();
}

std::vector<JsonMap> readRows(SqliteStatement& statement) {
    std::vector<JsonMap> rows;
    while (statement.step()) {
        rows.push_back(DatabaseValues::readRow(statement));
    }
    return rows;
}

std::optional<JsonMap> readFirstRow(SqliteStatement& statement) {
    if (!statement.step()) {
        return std::nullopt;
    }
    return DatabaseValues::readRow(statement);
}

std::int64_t readCount(SqliteStatement& statement) {
    statement.step();
    return statement.columnInteger(0);
}

void writeProducts(SqliteConnection& connection, std::string_view business, std::string_view stamp,
                   const std::vector<JsonMap>& products) {
    SqliteTransaction transaction(connection);
    // One statement for the whole list, rewound after each row: a catalogue refresh writes
    // tens of thousands of rows.
    SqliteStatementUse insert = connection.prepare(DatabaseRows::kInsertProduct);
    for (const JsonMap& product : products) {
        DatabaseRows::bindProduct(*insert, product, business, stamp);
        insert->step();
        insert->reset();
    }
    transaction.commit();
}

// Runs on a worker thread with its own connection, the only writer while it runs. Each product is
// written as soon as it is read, so the list is never held beside its text.
std::int64_t writeCatalogue(const QString& path, const std::string& business,
                            const std::string& stamp, const QByteArray& text,
                            const CatalogueAnswer::ReadProgress& progress) {
    SqliteConnection connection(path);
    connection.execute("PRAGMA busy_timeout = 5000");
    connection.execute("PRAGMA synchronous = FULL");
    SqliteTransaction transaction(connection);
    SqliteStatementUse insert = connection.prepare(DatabaseRows::kInsertProduct);
    const CatalogueAnswer::Outcome outcome = CatalogueAnswer::read(
        text,
        [&insert, &business, &stamp](const JsonMap& product) {
            DatabaseRows::bindProduct(*insert, product, business, stamp);
            insert->step();
            insert->reset();
        },
        progress);
    if (!outcome.accepted || !outcome.hasList || outcome.products == 0) {
        return 0;
    }
    transaction.commit();
    return outcome.products;
}

// What the worker hands back; read once it has said it is done.
struct CatalogueWritten {
    std::int64_t products = 0;
    std::exception_ptr failure;
};

// Always ends through the event loop, never inside the call: nothing the caller does right after it
// can find the write already over. done arrives only while listening is set: a service gone
// meanwhile is never resumed. The future is ready once the worker has let go of the file.
std::shared_future<void> startCatalogueWrite(QString path, std::string business, std::string stamp,
                                             QByteArray text,
                                             CatalogueAnswer::ReadProgress progress,
                                             std::shared_ptr<CatalogueWritten> written,
                                             std::shared_ptr<const bool> listening,
                                             std::shared_ptr<AnswerArrival> done) {
    const auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> ended = finished->get_future().share();
    QThreadPool::globalInstance()->start(
        [path = std::move(path), business = std::move(business), stamp = std::move(stamp),
         text = std::move(text), progress = std::move(progress), written = std::move(written),
         listening = std::move(listening), done = std::move(done), finished]() mutable {
            try {
                written->products = writeCatalogue(path, business, stamp, text, progress);
            } catch (...) {
                written->failure = std::current_exception();
            }
            text = QByteArray();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [listening = std::move(listening), done = std::move(done)] {
                    if (*listening) {
                        done->arrive();
                    }
                },
                Qt::QueuedConnection);
            finished->set_value();
        });
    return ended;
}

// The worker's reports, handed to progress on the calling thread while reporting is set.
CatalogueAnswer::ReadProgress reportHere(std::shared_ptr<const bool> reporting,
                                         std::function<void(int)> progress) {
    if (!progress) {
        return {};
    }
    const auto observer = std::make_shared<const std::function<void(int)>>(std::move(progress));
    return [reporting = std::move(reporting), observer](int percent) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [reporting, observer, percent] {
                if (*reporting) {
                    (*observer)(percent);
                }
            },
            Qt::QueuedConnection);
    };
}

}  // namespace

DatabaseService::DatabaseService(QString folder) : m_folder(std::move(folder)) {}

DatabaseService::~DatabaseService() {
    // A refresh still writing is neither resumed nor reported once the service is gone, and the
    // file is let go before the service is.
    if (m_refreshListening) {
        *m_refreshListening = false;
    }
    if (m_refreshWorker.valid()) {
        m_refreshWorker.wait();
    }
}

void DatabaseService::close() {
    m_connection.reset();
}

QCoro::Task<SqliteConnection*> DatabaseService::database() {
    if (!m_connection) {
        try {
            m_connection = _initDatabase();
        } catch (const Failure& failure) {
            qCWarning(databaseLog).noquote().nospace()
                << "Could not open the database: " << failure.message();
            throw;
        }
    }
    co_return m_connection.get();
}

QString DatabaseService::_databasePath() const {
    const QString folder = m_folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : m_folder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        throw Failure(QStringLiteral("The Documents folder is not available: ") + folder);
    }
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(kFileName)));
}

std::unique_ptr<SqliteConnection> DatabaseService::_initDatabase() const {
    const QString path = _databasePath();
    try {
        auto connection = std::make_unique<SqliteConnection>(path);
        connection->execute("PRAGMA busy_timeout = 5000");
        connection->execute("PRAGMA foreign_keys = ON");
        // A committed sale must survive a power cut: every commit waits for the disk.
        connection->execute("PRAGMA synchronous = FULL");
        if (DatabaseSchema::prepare(*connection) == DatabaseSchema::Step::Newer) {
            throw DatabaseFileProblem::newerVersion(path, DatabaseSchema::fileVersion(*connection),
                                                    DatabaseSchema::kVersion);
        }
        // Switched after the schema step, so that a failed upgrade leaves the file untouched.
        SqliteStatementUse journal = connection->prepare("PRAGMA journal_mode = WAL");
        if (!journal->step() || journal->columnText(0) != "wal") {
            qCWarning(databaseLog).noquote().nospace()
                << "Write-ahead log not available; using the rollback journal";
        }
        return connection;
    } catch (const SqliteFailure& failure) {
        throw DatabaseFileProblem::unusable(path, failure);
    }
}

QCoro::Task<std::optional<QString>> DatabaseService::checkOpen() {
    try {
        co_await database();
    } catch (const Failure& failure) {
        co_return failure.message();
    }
    co_return std::nullopt;
}

QCoro::Task<> DatabaseService::_writeTurn() {
    while (_isRefreshing()) {
        const std::shared_ptr<AnswerArrival> running = m_refresh;
        // Named before the await: GCC 12 mishandles temporaries in a co_await.
        AnswerArrival::Wait ended = running->upTo(std::nullopt);
        co_await ended;
    }
}

bool DatabaseService::_isRefreshing() const {
    return m_refresh && !m_refresh->hasArrived();
}

QCoro::Task<> DatabaseService::cacheProducts(QString businessId, std::vector<JsonMap> products) {
    SqliteConnection* connection = co_await database();
    if (_isRefreshing()) {
        // A scan or a search does not wait for a whole catalogue: its rows follow the refresh, so
        // they are never older than the refresh's.
        m_deferredProducts.push_back(
            {businessId.toStdString(), timestampText(), std::move(products)});
        co_return;
    }
    writeProducts(*connection, businessId.toStdString(), timestampText(), products);
}

QCoro::Task<std::int64_t> DatabaseService::refreshProducts(QString businessId,
                                                           QByteArray answerText,
                                                           std::function<void(int)> progress) {
    co_await _writeTurn();
    // Opened here first: the schema is made or upgraded by the one connection that owns it.
    SqliteConnection* connection = co_await database();
    const auto refresh = std::make_shared<AnswerArrival>();
    m_refresh = refresh;
    const auto listening = std::make_shared<bool>(true);
    m_refreshListening = listening;
    const auto written = std::make_shared<CatalogueWritten>();
    const auto done = std::make_shared<AnswerArrival>();
    m_refreshWorker =
        startCatalogueWrite(DatabaseFileProblem::pathOf(*connection), businessId.toStdString(),
                            timestampText(), std::exchange(answerText, QByteArray()),
                            reportHere(listening, std::move(progress)), written, listening, done);
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    AnswerArrival::Wait ended = done->upTo(std::nullopt);
    co_await ended;
    *listening = false;
    std::vector<DeferredProducts> deferred = std::exchange(m_deferredProducts, {});
    try {
        connection = co_await database();
        for (const DeferredProducts& write : deferred) {
            writeProducts(*connection, write.businessId, write.timestamp, write.products);
        }
    } catch (const std::exception& failure) {
        qCWarning(databaseLog).noquote().nospace()
            << "Products looked up during the catalogue refresh not cached: " << failure.what();
    }
    refresh->arrive();
    if (written->failure) {
        std::rethrow_exception(written->failure);
    }
    co_return written->products;
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::searchProductsLocal(QString businessId,
                                                                       QString query) {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND name LIKE ? LIMIT 20");
    select->bindText(1, businessId.toStdString());
    select->bindText(2, (QStringLiteral("%") + query + QStringLiteral("%")).toStdString());
    co_return readRows(*select);
}

QCoro::Task<std::optional<JsonMap>> DatabaseService::lookupBarcodeLocal(QString businessId,
                                                                        QString barcode) {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM products_cache WHERE business_id = ? AND barcode = ? LIMIT 1");
    select->bindText(1, businessId.toStdString());
    select->bindText(2, barcode.toStdString());
    co_return readFirstRow(*select);
}

QCoro::Task<std::int64_t> DatabaseService::getCachedProductCount(QString businessId) {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse count =
        connection->prepare("SELECT COUNT(*) as count FROM products_cache WHERE business_id = ?");
    count->bindText(1, businessId.toStdString());
    co_return readCount(*count);
}

QCoro::Task<> DatabaseService::cacheTills(QString businessId, std::vector<JsonMap> tills) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    const std::string business = businessId.toStdString();
    const std::string stamp = timestampText();
    for (const JsonMap& till : tills) {
        SqliteStatementUse insert = connection->prepare(DatabaseRows::kInsertTill);
        DatabaseRows::bindTill(*insert, till, business, stamp);
        insert->step();
    }
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::getCachedTills(QString businessId) {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse select = connection->prepare(
        "SELECT * FROM tills_cache WHERE business_id = ? AND is_active = 1 "
        "ORDER BY till_number ASC");
    select->bindText(1, businessId.toStdString());
    co_return readRows(*select);
}

QCoro::Task<> DatabaseService::cacheVoucher(QString businessId, JsonMap voucher) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    SqliteStatementUse insert = connection->prepare(DatabaseRows::kInsertVoucher);
    DatabaseRows::bindVoucher(*insert, voucher, businessId.toStdString(), timestampText());
    insert->step();
}

QCoro::Task<std::optional<JsonMap>> DatabaseService::lookupVoucherLocal(QString businessId,
                                                                        QString code,
                                                                        double subtotal) {
    SqliteConnection* connection = co_await database();
    std::optional<JsonMap> row;
    {
        SqliteStatementUse select = connection->prepare(
            "SELECT * FROM vouchers_cache WHERE business_id = ? AND code = ? AND is_active = 1 "
            "LIMIT 1");
        select->bindText(1, businessId.toStdString());
        select->bindText(2, code.toUpper().toStdString());
        row = readFirstRow(*select);
    }
    if (!row) {
        co_return std::nullopt;
    }
    co_return DatabaseVoucherRules::judge(*row, subtotal, Clock::now());
}

QCoro::Task<> DatabaseService::saveOfflineSale(JsonMap sale) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    SqliteStatementUse insert = connection->prepare(DatabaseRows::kInsertOfflineSale);
    DatabaseRows::bindOfflineSale(*insert, sale, timestampText());
    try {
        insert->step();
    } catch (const SqliteFailure& failure) {
        // SQLite keeps no error number for a failed write to the log; the one the write left
        // behind tells a full disk from a failing one, and nothing since has touched it.
        const int systemError = errno;
        if (failure.extendedCode() != SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw DatabaseFileProblem::saleNotSaved(DatabaseFileProblem::pathOf(*connection),
                                                    failure, systemError);
        }
        const JsonMap& id = sale.at("id");
        const QString saleId =
            QString::fromStdString(id.is_string() ? id.get<std::string>() : id.dump());
        qCWarning(databaseLog).noquote().nospace()
            << "Offline sale " << saleId << " is already queued";
        throw OfflineSaleIdClash(saleId);
    }
}

QCoro::Task<> DatabaseService::decrementStock(QString businessId, QString productId,
                                              double quantity) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    SqliteStatementUse update = connection->prepare(
        "UPDATE products_cache SET stock_quantity = stock_quantity - ? "
        "WHERE business_id = ? AND id = ?");
    update->bindDouble(1, quantity);
    update->bindText(2, businessId.toStdString());
    update->bindText(3, productId.toStdString());
    update->step();
}

QCoro::Task<std::vector<JsonMap>> DatabaseService::getUnsyncedSales() {
    SqliteConnection* connection = co_await database();
    // Rowid order is insertion order (rows are never deleted): sales go out as they were made.
    SqliteStatementUse select =
        connection->prepare("SELECT * FROM offline_sales WHERE synced = 0 ORDER BY rowid");
    co_return readRows(*select);
}

QCoro::Task<std::int64_t> DatabaseService::getUnsyncedCount() {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse count =
        connection->prepare("SELECT COUNT(*) as count FROM offline_sales WHERE synced = 0");
    co_return readCount(*count);
}

QCoro::Task<std::optional<Timestamp>> DatabaseService::oldestUnsyncedSaleTime() {
    SqliteConnection* connection = co_await database();
    SqliteStatementUse select = connection->prepare(
        "SELECT created_at FROM offline_sales WHERE synced = 0 ORDER BY rowid LIMIT 1");
    if (!select->step()) {
        co_return std::nullopt;
    }
    const std::string_view text = select->columnText(0);
    co_return Timestamp::parseIso(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QCoro::Task<> DatabaseService::markSaleSynced(QString saleId) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    SqliteStatementUse update =
        connection->prepare("UPDATE offline_sales SET synced = 1 WHERE id = ?");
    update->bindText(1, saleId.toStdString());
    // A mark lost to a power cut sends the sale once more under its key, which the back office
    // records once: not worth a flush of the disk for every sale a sync run sends.
    const UnflushedWrite unflushed(*connection);
    update->step();
}

QCoro::Task<> DatabaseService::relinkOfflineShiftId(QString oldShiftId, QString newShiftId) {
    co_await _writeTurn();
    SqliteConnection* connection = co_await database();
    SqliteStatementUse update =
        connection->prepare("UPDATE offline_sales SET shift_id = ? WHERE shift_id = ?");
    update->bindText(1, newShiftId.toStdString());
    update->bindText(2, oldShiftId.toStdString());
    update->step();
}

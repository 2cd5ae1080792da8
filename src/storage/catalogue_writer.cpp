#include "storage/catalogue_writer.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <exception>
#include <utility>

#include "storage/database_connection.h"
#include "storage/database_file_problem.h"
#include "storage/database_rows.h"
#include "storage/product_batch.h"
#include "storage/sqlite_connection.h"
#include "utils/answer_arrival.h"
#include "utils/log_categories.h"

namespace {

// Runs on a worker thread with its own connection, the only writer while it runs. Each product is
// written as soon as the source reads it, so the source never has to hold the list whole.
std::int64_t writeCatalogue(const QString& path, std::string business, std::string stamp,
                            const CatalogueWriter::ProductSource& source,
                            const CatalogueWriter::ReadProgress& progress) {
    SqliteConnection connection(path);
    connection.execute("PRAGMA busy_timeout = 5000");
    connection.execute("PRAGMA synchronous = FULL");
    // A whole catalogue replaces most of the cache: the name index is made anew at the end.
    ProductBatch batch(connection, std::move(business), std::move(stamp),
                       ProductBatch::NameIndexUpkeep::Rebuild);
    std::int64_t products = 0;
    const bool kept = source(
        [&batch, &products](const JsonMap& product) {
            batch.add(product);
            ++products;
        },
        progress);
    if (!kept || products == 0) {
        return 0;
    }
    batch.commit();
    return products;
}

// Raised for its life, which is the life of the refresh's hold on the write turn.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RaisedFlag() { m_flag = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& m_flag;
};

// What the worker hands back; read once it has said it is done.
struct CatalogueWritten {
    std::int64_t products = 0;
    std::exception_ptr failure;
};

// Always ends through the event loop, never inside the call: nothing the caller does right after it
// can find the write already over. done arrives only while listening is set: a writer gone
// meanwhile is never resumed. The future is ready once the worker has let go of the file.
std::shared_future<void> startCatalogueWrite(QString path, std::string business, std::string stamp,
                                             CatalogueWriter::ProductSource source,
                                             CatalogueWriter::ReadProgress progress,
                                             std::shared_ptr<CatalogueWritten> written,
                                             std::shared_ptr<const bool> listening,
                                             std::shared_ptr<AnswerArrival> done) {
    const auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> ended = finished->get_future().share();
    QThreadPool::globalInstance()->start(
        [path = std::move(path), business = std::move(business), stamp = std::move(stamp),
         source = std::move(source), progress = std::move(progress), written = std::move(written),
         listening = std::move(listening), done = std::move(done), finished]() mutable {
            try {
                written->products =
                    writeCatalogue(path, std::move(business), std::move(stamp), source, progress);
            } catch (...) {
                written->failure = std::current_exception();
            }
            // What the source read from goes with it, here and now.
            source = nullptr;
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
CatalogueWriter::ReadProgress reportHere(std::shared_ptr<const bool> reporting,
                                         std::function<void(int)> progress) {
    if (!progress) {
        return [](int) {};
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

CatalogueWriter::CatalogueWriter(DatabaseConnection& database) : m_database(database) {}

CatalogueWriter::~CatalogueWriter() {
    // A refresh still writing is neither resumed nor reported once the writer is gone, and the
    // file is let go before the writer is.
    if (m_refreshListening) {
        *m_refreshListening = false;
    }
    if (m_refreshWorker.valid()) {
        m_refreshWorker.wait();
    }
}

void CatalogueWriter::writeAfter(std::string businessId, std::string timestamp,
                                 std::vector<JsonMap> products) {
    m_deferredProducts.push_back(
        {std::move(businessId), std::move(timestamp), std::move(products)});
}

QCoro::Task<std::int64_t> CatalogueWriter::refresh(QString businessId, ProductSource source,
                                                   std::function<void(int)> progress) {
    co_await m_database.writeTurn();
    // Opened here first: the schema is made or upgraded by the one connection that owns it.
    SqliteConnection* connection = co_await m_database.connection();
    const DatabaseConnection::HeldTurn turn = m_database.holdTurn();
    const RaisedFlag writing(m_writing);
    const auto listening = std::make_shared<bool>(true);
    m_refreshListening = listening;
    const auto written = std::make_shared<CatalogueWritten>();
    const auto done = std::make_shared<AnswerArrival>();
    m_refreshWorker =
        startCatalogueWrite(DatabaseFileProblem::pathOf(*connection), businessId.toStdString(),
                            DatabaseRows::timestampNow(), std::exchange(source, nullptr),
                            reportHere(listening, std::move(progress)), written, listening, done);
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    AnswerArrival::Wait ended = done->upTo(std::nullopt);
    co_await ended;
    *listening = false;
    std::vector<DeferredProducts> deferred = std::exchange(m_deferredProducts, {});
    try {
        // Asked again: the connection may have been closed and opened anew meanwhile.
        connection = co_await m_database.connection();
        for (DeferredProducts& write : deferred) {
            ProductBatch::write(*connection, std::move(write.businessId),
                                std::move(write.timestamp), write.products);
        }
    } catch (const std::exception& failure) {
        qCWarning(databaseLog).noquote().nospace()
            << "Products looked up during the catalogue refresh not cached: " << failure.what();
    }
    if (written->failure) {
        std::rethrow_exception(written->failure);
    }
    co_return written->products;
}

#include "storage/catalogue_writer.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include "storage/catalogue_staging.h"
#include "storage/database_connection.h"
#include "storage/database_file_problem.h"
#include "storage/database_rows.h"
#include "storage/product_batch.h"
#include "storage/sqlite_connection.h"
#include "utils/answer_arrival.h"
#include "utils/log_categories.h"

namespace {

// The worker's wait for the write turn, which this thread takes for it: it goes on once the turn
// is granted, or gives up when the writer goes away first.
class TurnGate {
public:
    // True once granted, false once cancelled.
    bool waitForTurn() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_state != State::Waiting; });
        return m_state == State::Granted;
    }
    void grant() { settle(State::Granted); }
    void cancel() { settle(State::Cancelled); }

private:
    enum class State { Waiting, Granted, Cancelled };

    void settle(State state) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_state == State::Waiting) {
                m_state = state;
            }
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::Waiting;
};

// What the worker hands back; each part read once the worker has said so.
struct CatalogueWritten {
    // The catalogue is staged whole and to be kept: the worker waits for the write turn.
    bool wantsTurn = false;
    std::int64_t products = 0;
    std::exception_ptr failure;
};

// Raised for its life: the life of a refresh's copy, which holds the write turn.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RaisedFlag() { m_flag = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& m_flag;
};

// Told through the event loop, never inside the worker's call, and only while listening is set: a
// writer gone meanwhile is never resumed.
void tell(const std::shared_ptr<const bool>& listening,
          const std::shared_ptr<AnswerArrival>& arrival) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [listening, arrival] {
            if (*listening) {
                arrival->arrive();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

struct CatalogueWriter::Run {
    // This thread's only: false once the writer is gone.
    std::shared_ptr<bool> listening = std::make_shared<bool>(true);
    SourceStop stop;
    std::shared_ptr<TurnGate> gate = std::make_shared<TurnGate>();
    std::shared_ptr<CatalogueWritten> written = std::make_shared<CatalogueWritten>();
    // The worker asks for the turn, or ends without needing it.
    std::shared_ptr<AnswerArrival> turnAsked = std::make_shared<AnswerArrival>();
    std::shared_ptr<AnswerArrival> done = std::make_shared<AnswerArrival>();
    // Ready once the worker has let go of the file.
    std::shared_future<void> worker;
    // Products cached meanwhile, written again after the copy.
    struct Products {
        std::string businessId;
        std::string timestamp;
        std::vector<JsonMap> products;
    };
    std::vector<Products> after;
};

namespace {

// On a worker thread with its own connection: stages the catalogue as the source reads it, then,
// in its turn, copies it into the cache.
std::int64_t writeCatalogue(const QString& path, std::string business, std::string stamp,
                            const CatalogueWriter::ProductSource& source, CatalogueWritten& written,
                            TurnGate& gate, const std::shared_ptr<const bool>& listening,
                            const std::shared_ptr<AnswerArrival>& turnAsked) {
    SqliteConnection connection(path);
    connection.execute("PRAGMA busy_timeout = 5000");
    connection.execute("PRAGMA synchronous = FULL");
    CatalogueStaging staging(connection, std::move(business), std::move(stamp));
    const bool kept = source([&staging](const JsonMap& product) { staging.add(product); });
    if (!kept || staging.count() == 0) {
        return 0;
    }
    written.wantsTurn = true;
    tell(listening, turnAsked);
    if (!gate.waitForTurn()) {
        return 0;
    }
    staging.copyIntoCache();
    return staging.count();
}

}  // namespace

CatalogueWriter::CatalogueWriter(DatabaseConnection& database) : m_database(database) {}

CatalogueWriter::~CatalogueWriter() {
    // A refresh still running is neither resumed nor reported once the writer is gone, a source
    // still reading gives up, a worker waiting for its turn copies nothing, and the file is let
    // go before the writer is.
    for (const std::shared_ptr<Run>& run : m_runs) {
        *run->listening = false;
        if (run->stop) {
            run->stop();
        }
        run->gate->cancel();
    }
    for (const std::shared_ptr<Run>& run : m_runs) {
        run->worker.wait();
    }
}

void CatalogueWriter::writeAfter(std::string businessId, std::string timestamp,
                                 std::vector<JsonMap> products) {
    for (const std::shared_ptr<Run>& run : m_runs) {
        run->after.push_back({businessId, timestamp, products});
    }
}

QCoro::Task<std::int64_t> CatalogueWriter::refresh(QString businessId, ProductSource source,
                                                   SourceStop stop) {
    // Opened here first: the schema is made or upgraded by the one connection that owns it.
    SqliteConnection* connection = co_await m_database.connection();
    const auto run = std::make_shared<Run>();
    run->stop = std::move(stop);
    m_runs.push_back(run);
    const auto finished = std::make_shared<std::promise<void>>();
    run->worker = finished->get_future().share();
    QThreadPool::globalInstance()->start(
        [path = DatabaseFileProblem::pathOf(*connection), business = businessId.toStdString(),
         stamp = DatabaseRows::timestampNow(), source = std::exchange(source, nullptr),
         written = run->written, gate = run->gate,
         listening = std::shared_ptr<const bool>(run->listening), turnAsked = run->turnAsked,
         done = run->done, finished]() mutable {
            try {
                written->products = writeCatalogue(path, std::move(business), std::move(stamp),
                                                   source, *written, *gate, listening, turnAsked);
            } catch (...) {
                written->failure = std::current_exception();
            }
            // What the source read from goes with it, here and now.
            source = nullptr;
            if (!written->wantsTurn) {
                tell(listening, turnAsked);
            }
            tell(listening, done);
            finished->set_value();
        });
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    AnswerArrival::Wait asked = run->turnAsked->upTo(std::nullopt);
    co_await asked;
    if (run->written->wantsTurn) {
        QCoro::Task<> copy = _copyInTurn(run);
        co_await std::move(copy);
    } else {
        AnswerArrival::Wait ended = run->done->upTo(std::nullopt);
        co_await ended;
    }
    m_runs.erase(std::find(m_runs.begin(), m_runs.end(), run));
    if (run->written->failure) {
        std::rethrow_exception(run->written->failure);
    }
    co_return run->written->products;
}

QCoro::Task<> CatalogueWriter::_copyInTurn(std::shared_ptr<Run> run) {
    co_await m_database.writeTurn();
    const DatabaseConnection::HeldTurn turn = m_database.holdTurn();
    const RaisedFlag copying(m_copying);
    run->gate->grant();
    AnswerArrival::Wait ended = run->done->upTo(std::nullopt);
    co_await ended;
    // Still in the turn, so that no other write comes between the catalogue and these.
    std::vector<Run::Products> after = std::exchange(run->after, {});
    try {
        // Asked again: the connection may have been closed and opened anew meanwhile.
        SqliteConnection* connection = co_await m_database.connection();
        for (Run::Products& write : after) {
            ProductBatch::write(*connection, std::move(write.businessId),
                                std::move(write.timestamp), write.products);
        }
    } catch (const std::exception& failure) {
        qCWarning(databaseLog).noquote().nospace()
            << "Products looked up during the catalogue refresh not cached: " << failure.what();
    }
}

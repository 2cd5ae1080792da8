// Sending 1,000 sales queued offline (DORIX_BENCH_QUEUED sets another count) to the sandbox back
// office over loopback: the terminal's sync run (read the queue, post each sale with its key,
// mark it sent) beside a bare QNetworkAccessManager loop posting the same records, one after
// another, in the same run. Each side gets a sandbox of its own, so both make the back office
// record the same sales.
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "bench_main.h"
#include "bench_size.h"
#include "platform/config.h"
#include "services/pos_queued_lines.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "storage/database_service.h"
#include "support/demo_sale.h"
#include "support/sandbox_server.h"

namespace {

const int kQueuedSales = BenchSize::fromEnvironment("DORIX_BENCH_QUEUED", 1000);

// QCoro 0.8's waitFor never returns when the task throws: a failure becomes a text.
QCoro::Task<QString> failureOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& failure) {
        co_return QString::fromUtf8(failure.what());
    }
    co_return QString();
}

template <typename T>
QCoro::Task<std::optional<T>> valueOrNull(QCoro::Task<T> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception& failure) {
        qWarning("%s", failure.what());
    }
    co_return std::nullopt;
}

// A terminal of its own: sandbox, database file and services.
class Terminal {
public:
    Terminal() : m_sandbox(sandboxExecutable()) {
        m_config.baseUrl = m_sandbox.baseUrl();
        m_api = std::make_unique<ApiService>(m_config);
        m_backOffice = std::make_unique<BackOfficeStatus>(*m_api);
        m_pos = std::make_unique<PosService>(*m_api, m_database, *m_backOffice, m_config);
    }

    // Fills the queue as a till does when the back office is out of reach.
    bool queueSales() {
        for (int i = 0; i < kQueuedSales; ++i) {
            if (!QCoro::waitFor(valueOrNull(m_pos->saveOfflineSale(
                    saleOf({CartItem{DemoSale::milk(), 1 + i % 3, 0.0}}))))) {
                return false;
            }
        }
        return true;
    }

    std::int64_t unsent() {
        return QCoro::waitFor(valueOrNull(m_pos->getUnsyncedCount())).value_or(-1);
    }

    PosService& pos() { return *m_pos; }
    DatabaseService& database() { return m_database; }
    QString baseUrl() const { return m_config.baseUrl; }

private:
    SandboxServer m_sandbox;
    QTemporaryDir m_folder;
    DatabaseService m_database{m_folder.path()};
    Config m_config;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<BackOfficeStatus> m_backOffice;
    std::unique_ptr<PosService> m_pos;
};

void BM_TerminalSyncsQueuedSales(benchmark::State& state) {
    for (auto _ : state) {
        Terminal terminal;
        if (!terminal.queueSales()) {
            state.SkipWithError("the sales could not be queued");
            return;
        }
        QElapsedTimer elapsed;
        elapsed.start();
        const QString failure = QCoro::waitFor(failureOf(terminal.pos().syncOfflineSales()));
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
        if (!failure.isEmpty() || terminal.unsent() != 0) {
            state.SkipWithError("the sync run left sales unsent");
            return;
        }
    }
    state.counters["sales"] = kQueuedSales;
}

struct Post {
    QByteArray body;
    QByteArray key;
};

// The records the sync run would post, made before the clock starts.
std::vector<Post> postsOf(Terminal& terminal) {
    std::vector<Post> posts;
    const auto rows = QCoro::waitFor(valueOrNull(terminal.database().getUnsyncedSales()));
    for (const JsonMap& row : rows.value_or(std::vector<JsonMap>())) {
        posts.push_back({QByteArray::fromStdString(
                             PosSale::syncRecord(row, PosQueuedLines::read(row), false).dump()),
                         PosSale::rowKey(row).toUtf8()});
    }
    return posts;
}

bool acceptedBy(QNetworkAccessManager& manager, QNetworkRequest& request, const Post& post) {
    request.setRawHeader("Idempotency-Key", post.key);
    std::unique_ptr<QNetworkReply> reply(manager.post(request, post.body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const JsonMap answer = JsonMap::parse(reply->readAll().toStdString(), nullptr, false);
    return answer.is_object() && answer.value("success", false);
}

void BM_QtNetworkPostsSameSales(benchmark::State& state) {
    for (auto _ : state) {
        Terminal terminal;
        if (!terminal.queueSales()) {
            state.SkipWithError("the sales could not be queued");
            return;
        }
        const std::vector<Post> posts = postsOf(terminal);
        if (posts.size() != static_cast<std::size_t>(kQueuedSales)) {
            state.SkipWithError("the queue could not be read");
            return;
        }
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(terminal.baseUrl() + QStringLiteral("/sales/checkout")));
        request.setRawHeader("Content-Type", "application/json");
        QElapsedTimer elapsed;
        elapsed.start();
        for (const Post& post : posts) {
            if (!acceptedBy(manager, request, post)) {
                state.SkipWithError("the sandbox refused a sale");
                return;
            }
        }
        state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
    }
    state.counters["sales"] = kQueuedSales;
}

BENCHMARK(BM_TerminalSyncsQueuedSales)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_QtNetworkPostsSameSales)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain::run<QCoreApplication>(argc, argv);
}

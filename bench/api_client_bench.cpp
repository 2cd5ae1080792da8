// Sequential round trips to the sandbox back office over loopback: ApiService beside a bare
// QNetworkAccessManager and a bare cpp-httplib client doing the same requests, so that the
// client's own cost shows apart from the Qt network stack's.
#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "backoffice/api_service.h"
#include "bench_main.h"
#include "support/sandbox_server.h"
#include "utils/failure.h"

namespace {

// Six benchmarks send the same two requests, a till query and a voucher check, through three
// clients, and hand each answer to accepted(), which ends that benchmark at the first refusal. All
// of them use the sandbox in g_sandbox, so main starts it in a hook before the first runs and lets
// it go in another. Clients and whatever is reused between iterations are built ahead of the timed
// loops.
const std::string kBusinessId = "biz_freshmart";
const JsonMap kVoucherCheck = {
    {"business_id", kBusinessId}, {"code", "SAVE500"}, {"subtotal", 2500.0}};

std::unique_ptr<SandboxServer> g_sandbox;

// QCoro 0.8's waitFor never returns when the task throws: a failure becomes a null answer.
QCoro::Task<JsonMap> answerOrNull(QCoro::Task<JsonMap> task) {
    // A default JsonMap is null, so after a Failure accepted() refuses the answer at its
    // is_object() test.
    JsonMap answer;
    try {
        answer = co_await std::move(task);
    } catch (const Failure& failure) {
        qWarning("%s", failure.what());
    }
    co_return answer;
}

Config sandboxConfig() {
    Config config;
    config.baseUrl = g_sandbox->baseUrl();
    return config;
}

// Every client parses the answer and checks it, so that they all do the same work.
bool accepted(benchmark::State& state, const JsonMap& answer) {
    // The type is tested first because value() throws on anything but an object; a missing
    // "success" counts as false.
    if (answer.is_object() && answer.value("success", false)) {
        return true;
    }
    state.SkipWithError("the sandbox did not accept the request");
    return false;
}

bool accepted(benchmark::State& state, const httplib::Result& result) {
    // Without a response result is empty, so it is tested before being dereferenced, and the
    // status before parse(), which throws on text that is not JSON.
    if (!result || result->status != 200) {
        state.SkipWithError("the sandbox did not answer 200");
        return false;
    }
    return accepted(state, JsonMap::parse(result->body));
}

const ApiService::QueryParams kTillQuery = {
    {QStringLiteral("business_id"), QString::fromStdString(kBusinessId)},
    {QStringLiteral("staff_id"), QStringLiteral("staff_chidi")}};

void BM_ApiServiceGet(benchmark::State& state) {
    ApiService api(sandboxConfig());
    for (auto _ : state) {
        if (!accepted(state, QCoro::waitFor(
                                 answerOrNull(api.get(QStringLiteral("/tills"), kTillQuery))))) {
            // SkipWithError() only marks the run as failed; the loop has to be left by hand.
            break;
        }
    }
}

void BM_HttplibGet(benchmark::State& state) {
    // This client takes only host and port, so its paths spell out the /api that the others leave
    // to baseUrl().
    httplib::Client client("127.0.0.1", g_sandbox->port());
    const httplib::Params params = {{"business_id", kBusinessId}, {"staff_id", "staff_chidi"}};
    for (auto _ : state) {
        if (!accepted(state, client.Get("/api/tills", params, httplib::Headers{}))) {
            break;
        }
    }
}

void BM_ApiServicePost(benchmark::State& state) {
    ApiService api(sandboxConfig());
    for (auto _ : state) {
        if (!accepted(state, QCoro::waitFor(answerOrNull(
                                 api.post(QStringLiteral("/vouchers/validate"), kVoucherCheck))))) {
            break;
        }
    }
}

void BM_HttplibPost(benchmark::State& state) {
    httplib::Client client("127.0.0.1", g_sandbox->port());
    // Serialised once, outside the timed loop, whereas api.post() is handed the map itself each
    // time.
    const std::string body = kVoucherCheck.dump();
    for (auto _ : state) {
        if (!accepted(state, client.Post("/api/vouchers/validate", body, "application/json"))) {
            break;
        }
    }
}

// The same exchange through Qt's network stack alone: no coroutine, decoding or checks
// beyond parsing.
JsonMap qtExchange(QNetworkAccessManager& manager, const QNetworkRequest& request,
                   const QByteArray* body) {
    // A null body selects GET. The caller owns the reply, hence the unique_ptr.
    std::unique_ptr<QNetworkReply> reply(body ? manager.post(request, *body)
                                              : manager.get(request));
    QEventLoop loop;
    // The finished signal comes after failures too, so the wait ends either way.
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // With exceptions off, an empty or broken body parses to a discarded value, which accepted()
    // refuses as no object.
    return JsonMap::parse(reply->readAll().toStdString(), nullptr, false);
}

void BM_QtNetworkGet(benchmark::State& state) {
    QNetworkAccessManager manager;
    const QNetworkRequest request(
        QUrl(g_sandbox->baseUrl() + QStringLiteral("/tills?business_id=") +
             QString::fromStdString(kBusinessId) + QStringLiteral("&staff_id=staff_chidi")));
    for (auto _ : state) {
        if (!accepted(state, qtExchange(manager, request, nullptr))) {
            break;
        }
    }
}

void BM_QtNetworkPost(benchmark::State& state) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(g_sandbox->baseUrl() + QStringLiteral("/vouchers/validate")));
    request.setRawHeader("Content-Type", "application/json");
    const QByteArray body = QByteArray::fromStdString(kVoucherCheck.dump());
    for (auto _ : state) {
        if (!accepted(state, qtExchange(manager, request, &body))) {
            break;
        }
    }
}

BENCHMARK(BM_ApiServiceGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtNetworkGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HttplibGet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApiServicePost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtNetworkPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HttplibPost)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Both hooks run while the application object exists. Left to static destruction, the sandbox
    // would outlive it.
    return BenchMain::run<QCoreApplication>(
        argc, argv,
        {[] { g_sandbox = std::make_unique<SandboxServer>(sandboxExecutable()); },
         [] { g_sandbox.reset(); }});
}

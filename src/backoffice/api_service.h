#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/config.h"
#include "utils/json_map.h"

class AnswerPipe;
class QNetworkAccessManager;
class QNetworkRequest;
class QUrl;

// The one client of the back office: GET with query parameters, POST with a JSON body, and
// every failure turned into a Failure with a message for the cashier. Keeps no session,
// cookies, cache or retry; a request still running when the service is destroyed completes
// on its own.
class ApiService {
public:
    // Query parameters in the order they are sent.
    using QueryParams = QList<QPair<QString, QString>>;
    // Extra request headers, name and value, in the order they are sent.
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // A time limit of the request's own; never longer than the configured request limit.
    using TimeLimit = std::optional<std::chrono::milliseconds>;

    // How one request ended, as far as reaching the back office goes.
    struct Outcome {
        // Requests are numbered from 1 in the order they are sent.
        std::uint64_t sequence = 0;
        // The back office answered, whatever it said.
        bool answered = false;
        // When it did not: the message of the failure (a time-out, a refused, lost or unusable
        // connection).
        QString failure;
    };
    using OutcomeObserver = std::function<void(const Outcome&)>;

    // An answer as it came, for readApiAnswer to judge.
    struct RawAnswer {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };
    // Bytes of the answer received so far, and its length (-1 while unknown).
    using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

    // Throws Failure when the configuration cannot be used (see validateConfig).
    explicit ApiService(const Config& config);
    ~ApiService();
    ApiService(const ApiService&) = delete;
    ApiService& operator=(const ApiService&) = delete;

    // Inside a coroutine, build params and data in a local first: GCC 12 rejects a braced
    // list within a co_await expression ("array used as initializer").
    QCoro::Task<JsonMap> get(QString path, QueryParams params = {}, TimeLimit timeLimit = {});
    // The same request for a long answer, which is never held whole: the body of a 2xx answer
    // goes into `body` as UTF-8 JSON text while it arrives (AnswerTextDecoder), and the answer is
    // not read further while the pipe is full. The time limit stands still while the answer is
    // held back so: that wait is the terminal's own. Fails as get() does for the request, another
    // status, a body that cannot be decoded or HTML, and then fails the pipe with the same
    // message; a pipe abandoned by its reader ends the request. Ends once the whole answer is in
    // the pipe.
    QCoro::Task<> getInPieces(QString path, QueryParams params, std::shared_ptr<AnswerPipe> body,
                              DownloadProgress progress = {});
    // extraHeaders go out after Content-Type and Content-Length; without them the request is
    // the plain JSON post. Every request is sent at most once: a connection that closes before
    // the answer fails the request instead of letting Qt send it again.
    QCoro::Task<JsonMap> post(QString path, JsonMap data, Headers extraHeaders = {},
                              TimeLimit timeLimit = {});
    // The same post, answered as it came, for a caller that reads the status itself: fails
    // only when the back office did not answer.
    QCoro::Task<RawAnswer> postRaw(QString path, JsonMap data, Headers extraHeaders = {},
                                   TimeLimit timeLimit = {});

    // Told how every request ends from now on; an empty observer stops it.
    void setOutcomeObserver(OutcomeObserver observer);

    // An identifier or barcode as one path segment appended to an endpoint: letters, digits,
    // "-", ".", "_" and "~" as they are, every other byte of its UTF-8 form percent-encoded,
    // so that "/", "?" or "#" cannot reach another endpoint or query. Throws Failure for "",
    // "." and "..", which would name another endpoint however they were written.
    static QString pathSegment(const QString& text);

    // Exchanges with the back office started by any client of the process and not yet ended:
    // nothing that waits on the back office is still suspended when it is 0.
    static int pendingExchanges();

    // Checked once at start-up: the base URL must be https, or http to a loopback host, and an
    // extra CA file must be readable and hold at least one PEM certificate. Throws Failure
    // with a message for the console.
    static void validateConfig(const Config& config);

private:
    struct Shared;

    // Holds the shared state so that the manager outlives the request even when the service
    // that started it is gone.
    static QCoro::Task<RawAnswer> exchange(std::shared_ptr<Shared> shared, QByteArray method,
                                           QNetworkRequest request, QByteArray body,
                                           TimeLimit timeLimit);
    static QCoro::Task<> exchangeInPieces(std::shared_ptr<Shared> shared, QNetworkRequest request,
                                          std::shared_ptr<AnswerPipe> body,
                                          DownloadProgress progress);
    QUrl _getUrl(const QString& path, const QueryParams& params) const;

    std::shared_ptr<Shared> m_shared;
};

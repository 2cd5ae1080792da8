/*
 * Sends GET and POST requests to the back office as coroutines and turns each transport failure
 * into a Failure with a readable message. A public call builds the URL and request, then hands
 * them to exchange, which collects the whole body, or to exchangeInPieces, which feeds an
 * AnswerPipe while the answer arrives. Both hold the Shared state by shared pointer, so the
 * network manager and observer outlive the service while a request is under way. The observer
 * hears whether the back office was reached, not whether it accepted the request.
 */
#include "backoffice/api_service.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "backoffice/answer_pipe.h"
#include "backoffice/api_answer.h"
#include "backoffice/api_upload_body.h"
#include "backoffice/reply_pump.h"
#include "backoffice/reply_reader.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"

namespace {

// Exchanges started and not yet ended, by every client of the process.
int g_pendingExchanges = 0;

// Lives in the coroutine's frame, so the count falls again whether the exchange returns, throws or
// is destroyed while suspended.
struct PendingExchange {
    PendingExchange() { ++g_pendingExchanges; }
    ~PendingExchange() { --g_pendingExchanges; }
    PendingExchange(const PendingExchange&) = delete;
    PendingExchange& operator=(const PendingExchange&) = delete;
};

// What Qt itself holds of a long answer that is not read on.
constexpr qint64 kHeldByQt = qint64{1024} * 1024;

const QString kNoInternet = QStringLiteral(QT_TRANSLATE_NOOP(
    "Failure", "No internet connection. Please check your network and try again."));
const FailurePattern kNetworkError(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));

QString networkError(const QString& description) {
    return kNetworkError.arg(description);
}

// Encodes a query name or value over its UTF-8 bytes, with a space as "+": "a b&c" becomes
// "a+b%26c". A path segment writes the space as "%20" instead, so the two encoders cannot stand in
// for each other.
QByteArray encodeComponent(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char c : text.toUtf8()) {
        // Unsigned, because a negative char would give a negative index into kHex below. Byte 0xC3
        // gives index 12, "C", and then index 3, "3".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            encoded.append(c);
        } else if (byte == ' ') {
            encoded.append('+');
        } else {
            encoded.append('%');
            encoded.append(kHex[byte >> 4]);
            encoded.append(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

QByteArray encodeQuery(const ApiService::QueryParams& params) {
    QByteArray query;
    for (const auto& [name, value] : params) {
        if (!query.isEmpty()) {
            query.append('&');
        }
        query.append(encodeComponent(name));
        // A parameter with an empty value is written as its bare name: q = "a b" followed by an
        // empty "all" gives "q=a+b&all".
        if (!value.isEmpty()) {
            query.append('=');
            query.append(encodeComponent(value));
        }
    }
    return query;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // QHostAddress reads numeric addresses only and looks up no names, so any host name other than
    // localhost ends up null here and is not loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void checkBaseUrl(const QString& baseUrl) {
    const QUrl url(baseUrl, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        throw Failure(QStringLiteral("The back-office URL \"") + baseUrl +
                      QStringLiteral("\" is not a valid URL"));
    }
    // Paths are appended to the base URL as plain text, so after a "?" or "#" they would become
    // part of the query or fragment.
    if (url.hasQuery() || url.hasFragment()) {
        throw Failure(QStringLiteral("The back-office URL \"") + baseUrl +
                      QStringLiteral("\" must not carry a query or fragment"));
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) {
        return;
    }
    if (scheme == QStringLiteral("http")) {
        // Plain http is let through only where the traffic stays on this machine.
        if (isLoopbackHost(url.host())) {
            return;
        }
        throw Failure(QStringLiteral("The back-office URL \"") + baseUrl +
                      QStringLiteral("\" uses plain http; only https is allowed except for a "
                                     "loopback host (localhost, 127.0.0.0/8, ::1)"));
    }
    throw Failure(QStringLiteral("The back-office URL \"") + baseUrl +
                  QStringLiteral("\" must start with https://"));
}

QList<QSslCertificate> loadCaCertificates(const QString& path) {
    // An empty setting means no extra certificates and is not an error.
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Cannot read the CA certificate file ") + path +
                      QStringLiteral(": ") + file.errorString());
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll());
    // fromData gives an empty list for data it cannot read instead of failing, so a wrong file has
    // to be caught here.
    if (certificates.isEmpty()) {
        throw Failure(QStringLiteral("The CA certificate file ") + path +
                      QStringLiteral(" holds no PEM certificate"));
    }
    return certificates;
}

// Failures below HTTP: the host cannot be reached, or the connection broke. A request whose
// connection closed before the answer ends in ContentReSendError, as its body cannot be sent
// again (see ApiUploadBody).
bool isSocketLevel(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return true;
        // Timeouts, TLS failures and the like are no sign of a missing network; transportFailure
        // words them separately.
        default:
            return false;
    }
}

// Errors Qt derives from an HTTP status; the answer itself arrived and is judged by its body.
bool isStatusError(QNetworkReply::NetworkError error) {
    // The first range also spans ContentReSendError, which isSocketLevel treats as a broken
    // connection. The callers therefore require an HTTP status as well before they count a request
    // as answered.
    return error == QNetworkReply::ProxyAuthenticationRequiredError ||
           (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

QString transportFailure(QNetworkReply::NetworkError error, const QString& description) {
    if (isSocketLevel(error)) {
        return kNoInternet;
    }
    // This is a timeout reported by Qt itself; the limit kept by the exchange's own timer is
    // handled before this function is reached.
    if (error == QNetworkReply::TimeoutError) {
        return networkError(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The connection timed out")));
    }
    return networkError(description);
}

// Deferred: a reply or manager must not be deleted inside a signal it is emitting.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Takes the task by value so that this coroutine's frame owns the exchange while it waits for it.
// A transport failure passes through unchanged; an answer that did arrive is judged by
// readApiAnswer.
QCoro::Task<JsonMap> answerOf(QCoro::Task<ApiService::RawAnswer> exchange) {
    const ApiService::RawAnswer answer = co_await std::move(exchange);
    co_return readApiAnswer(answer.status, answer.contentType, answer.body);
}

}  // namespace

// What the service and its running exchanges have in common. Each exchange holds its own shared
// pointer to it.
struct ApiService::Shared {
    QString baseUrl;
    std::chrono::milliseconds timeout;
    QList<QSslCertificate> extraCaCertificates;
    // Made at the first https request, not at start: the TLS library costs megabytes that a
    // till standing at its login screen does not need yet.
    std::optional<QSslConfiguration> sslConfiguration;
    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager;
    // Numbers the requests in the order they start. Outcomes can come in another order, as request
    // 1 may end after request 2, and the number lets the observer tell which is newer.
    std::uint64_t sent = 0;
    OutcomeObserver observer;

    // The TLS settings of a request to the URL; none for plain http.
    const QSslConfiguration* tlsFor(const QUrl& url) {
        if (url.scheme() != QStringLiteral("https")) {
            return nullptr;
        }
        if (!sslConfiguration) {
            sslConfiguration = QSslConfiguration::defaultConfiguration();
            // Added to the default authorities, not put in their place, so publicly signed servers
            // are still accepted.
            sslConfiguration->addCaCertificates(extraCaCertificates);
        }
        return &*sslConfiguration;
    }

    void tell(const Outcome& outcome) const {
        // Calling an empty std::function would throw, and setting an observer is optional.
        if (observer) {
            observer(outcome);
        }
    }
};

namespace {

QNetworkRequest makeRequest(const QUrl& url, const QSslConfiguration* tls) {
    QNetworkRequest request(url);
    if (tls != nullptr) {
        request.setSslConfiguration(*tls);
    }
    // With cookies and stored credentials switched off, a request depends only on what its caller
    // puts in, not on earlier answers.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // No cache is installed; AlwaysNetwork would add Cache-Control and Pragma headers.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect comes back as a plain 3xx answer, which readApiAnswer refuses. The body and
    // headers are thus not sent on to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

}  // namespace

int ApiService::pendingExchanges() {
    return g_pendingExchanges;
}

QCoro::Task<ApiService::RawAnswer> ApiService::exchange(std::shared_ptr<Shared> shared,
                                                        QByteArray method, QNetworkRequest request,
                                                        QByteArray body, TimeLimit timeLimit) {
    const PendingExchange pending;
    // Taken before the first suspension, so the numbers follow the order of the calls.
    const std::uint64_t sequence = ++shared->sent;
    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (method == "POST") {
        auto* upload = new ApiUploadBody(std::move(body));
        reply.reset(shared->manager->post(request, upload));
        // The manager does not take ownership of the device, which must last as long as the reply
        // reads from it. As the reply's child it is deleted along with it.
        upload->setParent(reply.get());
    } else {
        // Any method other than POST is sent as GET, and the body is ignored.
        reply.reset(shared->manager->get(request));
    }
    // Queued, so that the coroutine never resumes inside the timer's own signal. The flag is
    // shared because a queued call may still arrive after this frame is gone.
    const auto timedOut = std::make_shared<bool>(false);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(
        &timer, &QTimer::timeout, reply.get(),
        [timedOut, raw = reply.get()] {
            *timedOut = true;
            raw->abort();
        },
        Qt::QueuedConnection);
    // A caller can shorten the configured limit but not extend it: with 30 s configured, 5 s gives
    // 5 s and 60 s gives 30 s. The limit covers the whole exchange, including the download of the
    // body.
    timer.start(timeLimit ? std::min(*timeLimit, shared->timeout) : shared->timeout);
    // Taken as it arrives: a long answer is then held once, not in the reply's buffers and again in
    // the copy that reads them out at the end.
    ReplyReader reader(*reply);
    co_await reply.get();
    // Checked before the reply's error, because abort() ends the reply as a cancelled operation
    // and the cashier would read that instead of the timeout.
    if (*timedOut) {
        const QString failure =
            networkError(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The request timed out")));
        shared->tell({sequence, false, failure});
        throw Failure(failure);
    }
    const QNetworkReply::NetworkError error = reply->error();
    // Needs both a status and a harmless error. A 404 with its body counts as answered; a
    // connection that breaks after the headers has a status but does not.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          (error == QNetworkReply::NoError || isStatusError(error));
    if (!answered) {
        const QString failure = transportFailure(error, reply->errorString());
        shared->tell({sequence, false, failure});
        throw Failure(failure);
    }
    // A 500 is also reported as reached, since the status is only judged later.
    shared->tell({sequence, true, {}});
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<QByteArray> rest = reader.rest();
    QByteArray answer = co_await std::move(rest);
    co_return RawAnswer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                        reply->rawHeader("Content-Type"), std::move(answer)};
}

// The streaming counterpart of exchange, for GET only. A Failure after the wait goes two ways:
// into the pipe for the reader, and to whoever awaits this task.
QCoro::Task<> ApiService::exchangeInPieces(std::shared_ptr<Shared> shared, QNetworkRequest request,
                                           std::shared_ptr<AnswerPipe> body,
                                           DownloadProgress progress) {
    const PendingExchange pending;
    const std::uint64_t sequence = ++shared->sent;
    std::unique_ptr<QNetworkReply, DeleteLater> reply(shared->manager->get(request));
    // Qt reads the socket on only while its own buffer has room.
    reply->setReadBufferSize(kHeldByQt);
    const auto timedOut = std::make_shared<bool>(false);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(
        &timer, &QTimer::timeout, reply.get(),
        [timedOut, raw = reply.get()] {
            *timedOut = true;
            raw->abort();
        },
        Qt::QueuedConnection);
    timer.start(shared->timeout);
    if (progress) {
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         std::move(progress));
    }
    // Stands still while the answer is held back; the pump goes before the timer.
    bool limitStopped = false;
    // The callback refers to the timer and the flag, so both must be declared before the pump,
    // which is then destroyed first.
    ReplyPump pump(*reply, body, [&timer, &limitStopped](bool holding) {
        // A pause keeps the time left: if the pipe fills 12 s into a 30 s limit, 18 s are stored
        // as the interval and run once reading resumes. A timer that has already fired is inactive
        // and is not started again.
        if (holding && timer.isActive()) {
            const std::chrono::milliseconds left = timer.remainingTimeAsDuration();
            timer.stop();
            timer.setInterval(left);
            limitStopped = true;
        } else if (!holding && limitStopped) {
            limitStopped = false;
            timer.start();
        }
    });
    co_await reply.get();
    try {
        // Comes first so that a reader who gave up is not reported to the observer as a timeout or
        // network failure.
        if (pump.wasAbandoned()) {
            // The reader's own doing: says nothing of the back office.
            throw Failure(AnswerPipe::abandonedText());
        }
        // The pump refused an answer that did arrive, so the observer hears success while the
        // caller gets the failure.
        if (pump.failure()) {
            shared->tell({sequence, true, {}});
            throw *pump.failure();
        }
        if (*timedOut) {
            const QString failure =
                networkError(QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The request timed out")));
            shared->tell({sequence, false, failure});
            throw Failure(failure);
        }
        const QNetworkReply::NetworkError error = reply->error();
        const bool answered =
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
            (error == QNetworkReply::NoError || isStatusError(error));
        if (!answered) {
            const QString failure = transportFailure(error, reply->errorString());
            shared->tell({sequence, false, failure});
            throw Failure(failure);
        }
        shared->tell({sequence, true, {}});
        // The pipe still has to receive what remains of the answer; a Failure while this is
        // awaited is caught below like the earlier ones.
        QCoro::Task<> rest = pump.finish();
        co_await std::move(rest);
    } catch (const Failure& failure) {
        // Without this a reader waiting in take() would never wake. On a pipe that has already
        // ended it changes nothing, so an abandoned pipe stays abandoned.
        body->fail(failure.message());
        throw;
    }
}

ApiService::ApiService(const Config& config) : m_shared(std::make_shared<Shared>()) {
    // Throws Failure on a bad URL or certificate file, before a network manager is made.
    checkBaseUrl(config.baseUrl);
    m_shared->baseUrl = config.baseUrl;
    m_shared->timeout = config.requestTimeout;
    m_shared->extraCaCertificates = loadCaCertificates(config.caCertificatesFile);
    m_shared->manager.reset(new QNetworkAccessManager);
    m_shared->manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiService::~ApiService() = default;

// Runs the constructor's checks without making a client; the certificates it loads are dropped.
void ApiService::validateConfig(const Config& config) {
    checkBaseUrl(config.baseUrl);
    loadCaCertificates(config.caCertificatesFile);
}

void ApiService::setOutcomeObserver(OutcomeObserver observer) {
    // Also applies to exchanges already under way, as they look the observer up in Shared when
    // they report.
    m_shared->observer = std::move(observer);
}

QUrl ApiService::_getUrl(const QString& path, const QueryParams& params) const {
    // Joined as text with no separator added: a base ending in "/api" and the path "/orders" give
    // "/api/orders". The path must already be encoded, for instance with pathSegment.
    QUrl url(m_shared->baseUrl + path);
    if (!params.isEmpty()) {
        // The query is already percent-encoded ASCII, so Latin-1 loses nothing, and strict mode
        // takes it without trying to repair it.
        url.setQuery(QString::fromLatin1(encodeQuery(params)), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<JsonMap> ApiService::get(QString path, QueryParams params, TimeLimit timeLimit) {
    const QUrl url = _getUrl(path, params);
    // A QCoro task starts at once, so the request is sent by this call and not when the result is
    // awaited.
    return answerOf(exchange(m_shared, QByteArrayLiteral("GET"),
                             makeRequest(url, m_shared->tlsFor(url)), {}, timeLimit));
}

QCoro::Task<> ApiService::getInPieces(QString path, QueryParams params,
                                      std::shared_ptr<AnswerPipe> body, DownloadProgress progress) {
    const QUrl url = _getUrl(path, params);
    return exchangeInPieces(m_shared, makeRequest(url, m_shared->tlsFor(url)), std::move(body),
                            std::move(progress));
}

QCoro::Task<JsonMap> ApiService::post(QString path, JsonMap data, Headers extraHeaders,
                                      TimeLimit timeLimit) {
    return answerOf(postRaw(std::move(path), std::move(data), std::move(extraHeaders), timeLimit));
}

// Hands back status, content type and body unjudged, so a refusal by the back office is not thrown
// here; post adds that step through answerOf.
QCoro::Task<ApiService::RawAnswer> ApiService::postRaw(QString path, JsonMap data,
                                                       Headers extraHeaders, TimeLimit timeLimit) {
    const QUrl url(m_shared->baseUrl + path);
    QNetworkRequest request = makeRequest(url, m_shared->tlsFor(url));
    QByteArray body = QByteArray::fromStdString(data.dump());
    request.setRawHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    // The body is streamed from a device that cannot be rewound, so Qt needs its length up
    // front and must not copy it into a buffer of its own (which it could rewind).
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // Set last, and setRawHeader replaces a header of the same name, so a caller can override the
    // Content-Type above.
    for (const auto& [name, value] : extraHeaders) {
        request.setRawHeader(name, value);
    }
    return exchange(m_shared, QByteArrayLiteral("POST"), std::move(request), std::move(body),
                    timeLimit);
}

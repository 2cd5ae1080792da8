/*
 * Carries one terminal connection to the sandbox and back, a whole HTTP message at a time.
 * Requests are classified, noted in m_inFlight and forwarded, or parked in m_waiting until the
 * sandbox connection stands. Answers take the oldest noted request, so both sides must keep their
 * order. The hooks are called around checkout posts and may refuse an answer. When either side
 * ends, the link closes both sockets and deletes itself, with m_ended making that happen once.
 */
#include "relay_link.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <utility>

#include "http_framing.h"

namespace {

const QByteArray kCheckoutLine = QByteArrayLiteral("POST /api/sales/checkout ");
// Only the sync record of a queued sale names its shift.
const QByteArray kShiftKey = QByteArrayLiteral("\"shift_id\":");

// Empty for a request that is no checkout post; such requests pass through without touching the
// hooks.
std::optional<CheckoutRelay::Post> postOf(const QByteArray& request) {
    if (!request.startsWith(kCheckoutLine)) {
        return std::nullopt;
    }
    return request.contains(kShiftKey) ? CheckoutRelay::Post::Sync : CheckoutRelay::Post::Checkout;
}

}  // namespace

RelayLink::RelayLink(QTcpSocket* client, quint16 upstreamPort, const CheckoutRelay::Hooks& hooks,
                     QObject* parent)
    : QObject(parent), m_hooks(hooks), m_client(client), m_upstream(new QTcpSocket(this)) {
    // Both sockets are now children of the link and are destroyed with it.
    client->setParent(this);
    connect(m_client, &QTcpSocket::readyRead, this, &RelayLink::fromClient);
    connect(m_client, &QTcpSocket::disconnected, this, &RelayLink::clientEnded);
    connect(m_client, &QTcpSocket::errorOccurred, this, &RelayLink::clientEnded);
    connect(m_upstream, &QTcpSocket::connected, this, &RelayLink::upstreamConnected);
    connect(m_upstream, &QTcpSocket::readyRead, this, &RelayLink::fromUpstream);
    connect(m_upstream, &QTcpSocket::disconnected, this, &RelayLink::upstreamEnded);
    connect(m_upstream, &QTcpSocket::errorOccurred, this, &RelayLink::upstreamEnded);
    m_upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_upstream->connectToHost(QHostAddress::LocalHost, upstreamPort);
}

void RelayLink::fromClient() {
    m_fromClient += m_client->readAll();
    for (const QByteArray& request : HttpFraming::takeMessages(m_fromClient)) {
        const std::optional<CheckoutRelay::Post> post = postOf(request);
        // Other requests are noted too, as empty entries; leaving them out would pair later
        // answers with the wrong post.
        m_inFlight.push_back(post);
        if (m_upstream->state() == QAbstractSocket::ConnectedState) {
            forward(request, post);
        } else {
            m_waiting.append({request, post});
        }
    }
}

void RelayLink::forward(const QByteArray& request, std::optional<CheckoutRelay::Post> post) {
    m_upstream->write(request);
    // Hands the bytes to the system before the hook runs, since the hook may be the moment a
    // process is killed.
    m_upstream->flush();
    if (post) {
        m_hooks.forwarded(*post);
    }
}

void RelayLink::upstreamConnected() {
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& [request, post] : waiting) {
        forward(request, post);
    }
}

void RelayLink::fromUpstream() {
    m_fromUpstream += m_upstream->readAll();
    for (const QByteArray& answer : HttpFraming::takeMessages(m_fromUpstream)) {
        // A hook or a socket call made for an earlier answer in this batch may have ended the
        // link.
        if (m_ended) {
            return;
        }
        std::optional<CheckoutRelay::Post> post;
        if (!m_inFlight.empty()) {
            post = m_inFlight.front();
            m_inFlight.pop_front();
        }
        if (post && !m_hooks.answerArrived(*post)) {
            // Set before the aborts, because abort can emit disconnected at once and so call back
            // into the ended handlers.
            m_ended = true;
            m_client->abort();
            m_upstream->abort();
            deleteLater();
            return;
        }
        m_client->write(answer);
        m_client->flush();
        if (post) {
            m_hooks.answerDelivered(*post);
        }
    }
}

void RelayLink::upstreamEnded() {
    if (m_ended) {
        return;
    }
    // Answers that came in together with the close are still passed on before the link ends.
    if (m_upstream->bytesAvailable() > 0) {
        fromUpstream();
        if (m_ended) {
            return;
        }
    }
    m_ended = true;
    m_client->disconnectFromHost();
    m_upstream->abort();
    deleteLater();
}

void RelayLink::clientEnded() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_upstream->abort();
    m_client->abort();
    deleteLater();
}

/*
 * Passes each client request to the server on a connection of its own and decides, when the answer
 * arrives, whether to deliver or keep it. Kept answers stay in one list shared by all clients
 * until release() writes them or dropHeld() aborts their connections. Everything runs through
 * socket signals, so the event loop must turn for anything to move.
 */
#include "support/holding_relay.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <stdexcept>
#include <utility>

#include "support/raw_http_server.h"

namespace {

// The request target of a request line ("GET /api/x?y=1 HTTP/1.1"), without its query.
QByteArray pathOf(const QByteArray& request) {
    // For the line above the target is "/api/x?y=1" and the result "/api/x"; value(1) gives an
    // empty path when the line has no second word.
    const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

}  // namespace

HoldingRelay::HoldingRelay(quint16 upstreamPort) : m_upstreamPort(upstreamPort) {
    if (!listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("relay cannot listen: " + errorString().toStdString());
    }
}

QString HoldingRelay::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()) +
           QStringLiteral("/api");
}

void HoldingRelay::hold(const QByteArray& pathPrefix) {
    m_heldPrefixes.append(pathPrefix);
}

bool HoldingRelay::isHeld(const QByteArray& path) const {
    for (const QByteArray& prefix : m_heldPrefixes) {
        if (path.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

void HoldingRelay::release() {
    // Answers still on their way from upstream will now pass straight through.
    m_heldPrefixes.clear();
    for (const HeldAnswer& held : std::as_const(m_held)) {
        // The pointer is null once the client socket has been deleted.
        if (held.client) {
            held.client->write(held.answer);
        }
    }
    m_held.clear();
}

void HoldingRelay::dropHeld() {
    for (const HeldAnswer& held : std::as_const(m_held)) {
        if (held.client) {
            held.client->abort();
        }
    }
    // The prefixes stay, so later answers under them are still held.
    m_held.clear();
}

void HoldingRelay::incomingConnection(qintptr descriptor) {
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    // The buffer outlives a single readyRead, since TCP may split a request or join several.
    auto buffer = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer] {
        *buffer += client->readAll();
        for (const QByteArray& request : takeHttpMessages(*buffer)) {
            forward(client, request);
        }
    });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}

void HoldingRelay::forward(QTcpSocket* client, const QByteArray& request) {
    // Owned by the relay rather than the client, so a client that leaves early does not cut off
    // the server's work.
    auto* upstream = new QTcpSocket(this);
    const QPointer<QTcpSocket> to(client);
    const QByteArray path = pathOf(request);
    auto answered = std::make_shared<bool>(false);
    auto buffer = std::make_shared<QByteArray>();
    connect(upstream, &QTcpSocket::connected, upstream,
            [upstream, request] { upstream->write(request); });
    connect(upstream, &QTcpSocket::readyRead, this, [this, upstream, to, path, answered, buffer] {
        *buffer += upstream->readAll();
        const QList<QByteArray> answers = takeHttpMessages(*buffer);
        if (answers.isEmpty() || *answered) {
            return;
        }
        *answered = true;
        // The prefixes are checked now, not when the request was sent, so a hold() made in between
        // still catches this answer.
        if (isHeld(path)) {
            m_held.append({to, answers.front()});
        } else if (to) {
            to->write(answers.front());
        }
        // This leads to the disconnected handler below, which sees the answered flag, spares the
        // client and deletes the upstream socket.
        upstream->disconnectFromHost();
    });
    // A server that closes without an answer closes the client's connection too.
    connect(upstream, &QTcpSocket::disconnected, this, [upstream, to, answered] {
        if (!*answered && to) {
            to->abort();
        }
        upstream->deleteLater();
    });
    upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
}

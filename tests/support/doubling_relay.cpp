/*
 * Accepts client connections on a free loopback port and pairs each with one upstream connection.
 * Requests wait in a queue per connection; the front one is sent, answered, sent again and
 * answered again before the next goes out. Both answers are recorded, but only the first reaches
 * the client.
 */
#include "support/doubling_relay.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>
#include <stdexcept>

#include "support/raw_http_server.h"

DoublingRelay::DoublingRelay(quint16 upstreamPort) : m_upstreamPort(upstreamPort) {
    if (!listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("relay cannot listen: " + errorString().toStdString());
    }
}

QString DoublingRelay::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()) +
           QStringLiteral("/api");
}

void DoublingRelay::incomingConnection(qintptr descriptor) {
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    // As a child of the client socket, the upstream connection is closed and deleted with it.
    auto* upstream = new QTcpSocket(client);
    upstream->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
    relay(client, upstream);
}

void DoublingRelay::relay(QTcpSocket* client, QTcpSocket* upstream) {
    // The repeat goes out once the first answer is in: the server reads one request at a time.
    struct Link {
        QByteArray fromClient;
        QByteArray fromUpstream;
        // The front request is the one upstream is working on; it stays until its second answer.
        QList<QByteArray> inFlight;
        // True between the first answer and the answer to the repeat.
        bool repeated = false;
    };
    auto link = std::make_shared<Link>();
    connect(client, &QTcpSocket::readyRead, upstream, [client, upstream, link] {
        link->fromClient += client->readAll();
        for (const QByteArray& request : takeHttpMessages(link->fromClient)) {
            link->inFlight.append(request);
            // Size 1 means upstream was idle; otherwise the answer handler sends this request in
            // its turn.
            if (link->inFlight.size() == 1) {
                upstream->write(request);
            }
        }
    });
    connect(upstream, &QTcpSocket::readyRead, client, [this, client, upstream, link] {
        link->fromUpstream += upstream->readAll();
        for (const QByteArray& answer : takeHttpMessages(link->fromUpstream)) {
            m_answers.append(answer);
            // With A and B queued, A's first answer goes to the client and A is resent; A's second
            // answer is only kept, A leaves the queue and B is sent.
            if (!link->repeated) {
                client->write(answer);
                link->repeated = true;
                upstream->write(link->inFlight.constFirst());
                continue;
            }
            link->repeated = false;
            link->inFlight.removeFirst();
            if (!link->inFlight.isEmpty()) {
                upstream->write(link->inFlight.constFirst());
            }
        }
    });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
}

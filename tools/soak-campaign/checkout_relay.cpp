/*
 * Listens on a local port of its own and hands each connection to a RelayLink, together with the
 * sandbox's current port and the campaign's hooks.
 */
#include "checkout_relay.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <stdexcept>
#include <utility>

#include "relay_link.h"

CheckoutRelay::CheckoutRelay(Hooks hooks) : m_hooks(std::move(hooks)) {
    // Port 0 lets the system pick a free one; baseUrl reads it back through serverPort.
    if (!listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the relay cannot listen: " + errorString().toStdString());
    }
}

QString CheckoutRelay::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(serverPort()) +
           QStringLiteral("/api");
}

void CheckoutRelay::incomingConnection(qintptr descriptor) {
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    // No sandbox is running, so the client is cut off at once instead of being left to wait.
    if (m_upstreamPort == 0) {
        client->abort();
        client->deleteLater();
        return;
    }
    new RelayLink(client, m_upstreamPort, m_hooks, this);
}

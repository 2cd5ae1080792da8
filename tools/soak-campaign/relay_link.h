#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <deque>
#include <optional>

#include "checkout_relay.h"

class QTcpSocket;

// One connection of the terminal through the relay, and its own connection to the sandbox.
// Requests go on in order; each answer is matched with the oldest request still waiting.
class RelayLink : public QObject {
    Q_OBJECT

public:
    RelayLink(QTcpSocket* client, quint16 upstreamPort, const CheckoutRelay::Hooks& hooks,
              QObject* parent);

private:
    void fromClient();
    void fromUpstream();
    void forward(const QByteArray& request, std::optional<CheckoutRelay::Post> post);
    void upstreamConnected();
    // Lets the terminal's side go once what it was sent has gone out.
    void upstreamEnded();
    void clientEnded();

    const CheckoutRelay::Hooks& m_hooks;
    QTcpSocket* m_client;
    QTcpSocket* m_upstream;
    QByteArray m_fromClient;
    QByteArray m_fromUpstream;
    // Requests read before the sandbox took the connection.
    QList<QPair<QByteArray, std::optional<CheckoutRelay::Post>>> m_waiting;
    std::deque<std::optional<CheckoutRelay::Post>> m_inFlight;
    bool m_ended = false;
};

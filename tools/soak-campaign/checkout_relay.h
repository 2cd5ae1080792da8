#pragma once

#include <QString>
#include <QTcpServer>
#include <functional>

// Stands between the driven terminal and the sandbox on loopback and passes every exchange on
// unchanged, telling the campaign of each checkout post and its answer as they pass, so that
// a process can be killed at that very step. The sandbox may come and go: while it is down a
// new connection is closed at once, as a back office that cannot be reached would be.
class CheckoutRelay : public QTcpServer {
    Q_OBJECT

public:
    // A post of a sale at the checkout: the sale being paid, or a queued sale being synced
    // (which alone names its shift).
    enum class Post { Checkout, Sync };

    struct Hooks {
        // The post went on to the sandbox.
        std::function<void(Post)> forwarded;
        // The sandbox answered; false keeps the answer from the terminal and closes its
        // connection.
        std::function<bool(Post)> answerArrived;
        // The answer went on to the terminal.
        std::function<void(Post)> answerDelivered;
    };

    explicit CheckoutRelay(Hooks hooks);

    // "http://127.0.0.1:PORT/api".
    QString baseUrl() const;
    // The sandbox's port; 0 while it is down.
    void setUpstreamPort(quint16 port) { m_upstreamPort = port; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Hooks m_hooks;
    quint16 m_upstreamPort = 0;
};

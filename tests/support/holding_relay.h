#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// Stands between a client and an HTTP server on loopback, as a back office whose answers come
// late: every request is passed on at once (so the server does its work), and every answer is
// passed back, except the answers to requests under the held paths, which wait until the test
// releases or drops them. Runs on the test's own event loop.
class HoldingRelay : public QTcpServer {
    Q_OBJECT

public:
    explicit HoldingRelay(quint16 upstreamPort);

    // "http://127.0.0.1:PORT/api".
    QString baseUrl() const;

    // From now on, answers to requests whose path starts with pathPrefix ("/api/...") are held.
    void hold(const QByteArray& pathPrefix);
    // The answers held so far and not yet released or dropped.
    int heldCount() const { return static_cast<int>(m_held.size()); }
    // Passes every held answer on to its client, and holds nothing more.
    void release();
    // Closes the connections of the held answers without a byte of them.
    void dropHeld();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct HeldAnswer {
        QPointer<QTcpSocket> client;
        QByteArray answer;
    };

    // One upstream connection per request: the answer that comes back is that request's.
    void forward(QTcpSocket* client, const QByteArray& request);
    bool isHeld(const QByteArray& path) const;

    quint16 m_upstreamPort;
    QList<QByteArray> m_heldPrefixes;
    QList<HeldAnswer> m_held;
};

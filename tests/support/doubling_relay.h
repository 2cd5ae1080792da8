#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// Stands between a client and an HTTP server on loopback and sends every request twice on
// the one upstream connection (the repeat right after the first answer), as a proxy or
// network layer that resends would. The client gets the first answer to each request; every
// answer is kept for the test.
// Runs on the test's own event loop.
class DoublingRelay : public QTcpServer {
    Q_OBJECT

public:
    explicit DoublingRelay(quint16 upstreamPort);

    // "http://127.0.0.1:PORT/api".
    QString baseUrl() const;
    // Every complete answer from upstream, in order: two per request.
    const QList<QByteArray>& answers() const { return m_answers; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void relay(QTcpSocket* client, QTcpSocket* upstream);

    quint16 m_upstreamPort;
    QList<QByteArray> m_answers;
};

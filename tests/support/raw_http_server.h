#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <optional>

class QSslSocket;

// A bare HTTP/1.1 server on a loopback port, for what the sandbox cannot do: answer with
// exactly the bytes a test chooses, stay silent, speak TLS with a chosen certificate, and
// keep the raw bytes of every request it received. Runs on the test's own event loop.
class RawHttpServer : public QTcpServer {
    Q_OBJECT

public:
    // A certificate and its elliptic-curve key, both PEM.
    struct Tls {
        QString certificateFile;
        QString keyFile;
    };

    // Listens on 127.0.0.1 with a port of the system's choosing.
    explicit RawHttpServer(std::optional<Tls> tls = std::nullopt);

    // "http://127.0.0.1:PORT/api", or https with TLS.
    QString baseUrl() const;

    // The bytes sent back for every request; std::nullopt keeps the connection open and
    // silent. By default: 200 with {"success":true}.
    void setAnswer(std::optional<QByteArray> rawAnswer);
    // A complete answer: status line, Content-Type (left out when empty), Content-Length,
    // Connection: close, and the body.
    static QByteArray answer(int status, const QByteArray& contentType, const QByteArray& body);

    // Every complete request received so far, head and body as they came.
    const QList<QByteArray>& requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QSslSocket* socket);

    std::optional<Tls> m_tls;
    std::optional<QByteArray> m_answer;
    QList<QByteArray> m_requests;
    QHash<QSslSocket*, QByteArray> m_pending;
};

// A parsed copy of one raw request.
struct RawRequest {
    QByteArray requestLine;
    // Header names and values in the order received.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static RawRequest parse(const QByteArray& raw);
    QList<QByteArray> headerNames() const;
    QByteArray header(const QByteArray& name) const;
};

// Takes every whole HTTP message (head and Content-Length body), request or answer, off the
// front of buffer.
QList<QByteArray> takeHttpMessages(QByteArray& buffer);

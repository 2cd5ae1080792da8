/*
 * Collects the bytes of each connection until they hold one whole request, stores that request raw
 * and sends back the configured answer, if there is one. The end of a message comes from its blank
 * line plus Content-Length, a rule the server shares with takeHttpMessages(). The work is driven
 * by socket signals, so the thread's event loop must run for a request to be served.
 */
#include "support/raw_http_server.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <stdexcept>
#include <utility>

namespace {

const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The length of the first whole message in buffer, or -1 while it is incomplete.
qsizetype completeRequestLength(const QByteArray& buffer) {
    const qsizetype headEnd = buffer.indexOf(kHeadEnd);
    if (headEnd < 0) {
        return -1;
    }
    const RawRequest head = RawRequest::parse(buffer.left(headEnd + kHeadEnd.size()));
    // A missing Content-Length reads as an empty value, which converts to 0, so the message ends
    // at its blank line. With the blank line found at 60 and a length of 10 the total is 60 + 4 +
    // 10 = 74: 70 bytes give -1, 80 bytes give 74 and leave 6 for the next message.
    const qsizetype total = headEnd + kHeadEnd.size() + head.header("content-length").toLongLong();
    return buffer.size() >= total ? total : -1;
}

}  // namespace

RawHttpServer::RawHttpServer(std::optional<Tls> tls)
    : m_tls(std::move(tls)), m_answer(answer(200, "application/json", R"({"success":true})")) {
    if (!listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("raw test server cannot listen: " + errorString().toStdString());
    }
}

QString RawHttpServer::baseUrl() const {
    return (m_tls ? QStringLiteral("https") : QStringLiteral("http")) +
           QStringLiteral("://127.0.0.1:") + QString::number(serverPort()) + QStringLiteral("/api");
}

void RawHttpServer::setAnswer(std::optional<QByteArray> rawAnswer) {
    m_answer = std::move(rawAnswer);
}

QByteArray RawHttpServer::answer(int status, const QByteArray& contentType,
                                 const QByteArray& body) {
    QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty()) {
        raw += "Content-Type: " + contentType + "\r\n";
    }
    raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return raw + body;
}

void RawHttpServer::incomingConnection(qintptr descriptor) {
    // Until startServerEncryption() is called a QSslSocket works as a plain TCP socket, so one
    // class serves http and https.
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        // The buffer is keyed by the socket's address, so it goes before the socket does; a later
        // socket at the same address would otherwise inherit its bytes.
        m_pending.remove(socket);
        socket->deleteLater();
    });
    if (m_tls) {
        socket->setLocalCertificate(m_tls->certificateFile);
        socket->setPrivateKey(m_tls->keyFile, QSsl::Ec);
        socket->startServerEncryption();
    }
}

void RawHttpServer::readFrom(QSslSocket* socket) {
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype length = completeRequestLength(buffer);
    if (length < 0) {
        return;
    }
    m_requests.append(buffer.left(length));
    buffer.remove(0, length);
    // disconnectFromHost() closes only after the written bytes are out. Without an answer the
    // socket stays open, and the request has still been recorded.
    if (m_answer) {
        socket->write(*m_answer);
        socket->disconnectFromHost();
    }
}

RawRequest RawRequest::parse(const QByteArray& raw) {
    RawRequest request;
    const qsizetype headEnd = raw.indexOf(kHeadEnd);
    const QByteArray head = headEnd < 0 ? raw : raw.left(headEnd);
    request.body = headEnd < 0 ? QByteArray() : raw.mid(headEnd + kHeadEnd.size());
    const QList<QByteArray> lines = head.split('\n');
    request.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Only the first colon splits, so "Host: localhost:80" keeps its port in the value. Lines
        // without a name, such as the blank ones at the end of the head, are skipped.
        if (colon > 0) {
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }
    return request;
}

QList<QByteArray> RawRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto& header : headers) {
        names.append(header.first);
    }
    return names;
}

QByteArray RawRequest::header(const QByteArray& name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return header.second;
        }
    }
    return {};
}

QList<QByteArray> takeHttpMessages(QByteArray& buffer) {
    QList<QByteArray> messages;
    // Two whole messages and half of a third give two entries, and the half stays in buffer for
    // the next call.
    for (qsizetype length = completeRequestLength(buffer); length >= 0;
         length = completeRequestLength(buffer)) {
        messages.append(buffer.left(length));
        buffer.remove(0, length);
    }
    return messages;
}

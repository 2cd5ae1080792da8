/*
 * Cuts whole HTTP messages off the front of a growing buffer: the blank line ends the head, the
 * head gives the body's length, and an unfinished message stays for the next call.
 */
#include "http_framing.h"

namespace {

const QByteArray kHeadEnd = QByteArrayLiteral("\r\n\r\n");

qsizetype contentLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            return line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    // A head that names no length, such as a plain GET, is a message without a body.
    return 0;
}

// The length of the first whole message in buffer, or -1 while it is incomplete.
qsizetype messageLength(const QByteArray& buffer) {
    const qsizetype headEnd = buffer.indexOf(kHeadEnd);
    if (headEnd < 0) {
        return -1;
    }
    const qsizetype bodyStart = headEnd + kHeadEnd.size();
    // A 40-byte head with Content-Length 10 needs 40 + 4 + 10 = 54 bytes; with 53 buffered the
    // answer is -1.
    const qsizetype total = bodyStart + contentLength(buffer.left(headEnd));
    return buffer.size() >= total ? total : -1;
}

}  // namespace

namespace HttpFraming {

QList<QByteArray> takeMessages(QByteArray& buffer) {
    QList<QByteArray> messages;
    for (qsizetype length = messageLength(buffer); length >= 0; length = messageLength(buffer)) {
        messages.append(buffer.left(length));
        buffer.remove(0, length);
    }
    return messages;
}

}  // namespace HttpFraming

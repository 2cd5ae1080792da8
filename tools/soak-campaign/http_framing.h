#pragma once

#include <QByteArray>
#include <QList>

// HTTP/1.1 messages on a byte stream, told apart by their head and Content-Length: enough for
// the terminal's requests and the sandbox's answers, which always carry a length.
namespace HttpFraming {

// Takes every whole message off the front of buffer, leaving a partial one in place.
QList<QByteArray> takeMessages(QByteArray& buffer);

}  // namespace HttpFraming

#pragma once

#include <QByteArray>
#include <QStringDecoder>
#include <optional>

#include "utils/json_map.h"

// The back office's answer as the client reads it: the body decoded by the charset its
// Content-Type names, parsed as JSON, and judged by the HTTP status. Returns the answer object
// of a 2xx status; throws Failure with a message for the cashier for anything else.
JsonMap readApiAnswer(int status, const QByteArray& contentType, const QByteArray& body);

// The body of a 2xx answer piece by piece as UTF-8 JSON text, unparsed, for a reader of a long
// answer that parses it as it arrives: decoded by the charset its Content-Type names, and refused
// as readApiAnswer refuses it when it cannot be decoded or is HTML. UTF-8 pieces are handed back
// as they came, without a copy.
class AnswerTextDecoder {
public:
    AnswerTextDecoder(int status, const QByteArray& contentType);

    // The next piece of the body as UTF-8; throws Failure.
    QByteArray decode(QByteArray piece);

private:
    int m_status;
    // None for UTF-8, which the JSON reader checks itself.
    std::optional<QStringDecoder> m_decoder;
    bool m_textSeen = false;
};

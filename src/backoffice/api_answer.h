#pragma once

#include <QByteArray>

#include "utils/json_map.h"

// The back office's answer as the client reads it: the body decoded by the charset its
// Content-Type names, parsed as JSON, and judged by the HTTP status. Returns the answer object
// of a 2xx status; throws Failure with a message for the cashier for anything else.
JsonMap readApiAnswer(int status, const QByteArray& contentType, const QByteArray& body);

// The body of a 2xx answer as UTF-8 JSON text, unparsed, for a reader of a long answer that parses
// it in a way of its own; fails as readApiAnswer does on another status, a body that cannot be
// decoded, or HTML. A UTF-8 body is handed back as it came, without a copy.
QByteArray readApiAnswerText(int status, const QByteArray& contentType, QByteArray body);

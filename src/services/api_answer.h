#pragma once

#include <QByteArray>

#include "utils/json_map.h"

// The back office's answer as the client reads it: the body decoded by the charset its
// Content-Type names, parsed as JSON, and judged by the HTTP status. Returns the answer object
// of a 2xx status; throws Failure with a message for the cashier for anything else.
JsonMap readApiAnswer(int status, const QByteArray& contentType, const QByteArray& body);

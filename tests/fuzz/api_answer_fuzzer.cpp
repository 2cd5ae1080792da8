// A back-office reply into an answer or a Failure. The bytes are "STATUS\nCONTENT-TYPE\nBODY":
// the status as the reply's status line gives it, the Content-Type header, the body.
#include <QByteArray>

#include "backoffice/api_answer.h"
#include "fuzz_target.h"
#include "utils/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype statusEnd = input.indexOf('\n');
    const qsizetype typeEnd = statusEnd < 0 ? -1 : input.indexOf('\n', statusEnd + 1);
    // A reply without a readable status line has status 0, as Qt gives it.
    const int status = input.left(statusEnd < 0 ? input.size() : statusEnd).toInt();
    const QByteArray contentType =
        statusEnd < 0 ? QByteArray()
                      : input.mid(statusEnd + 1, typeEnd < 0 ? -1 : typeEnd - statusEnd - 1);
    const QByteArray body = typeEnd < 0 ? QByteArray() : input.mid(typeEnd + 1);
    try {
        const JsonMap answer = readApiAnswer(status, contentType, body);
        if (status < 200 || status > 299 || !answer.is_object()) {
            fuzzFault("an answer other than an object of a 2xx reply was accepted");
        }
    } catch (const Failure&) {
    }
    return 0;
}

// Identifiers and barcodes into one path segment. The first byte chooses how the rest becomes
// text: as UTF-8 (typed or scanned), or as raw UTF-16 code units, unpaired surrogates included.
#include <QByteArray>
#include <QString>
#include <cstring>

#include "backoffice/api_service.h"
#include "fuzz_target.h"
#include "utils/failure.h"

namespace {

// Reads data[0] and takes size - 1 without checking, so size must be at least 1; the entry point
// returns early on empty input.
QString textOf(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    if (data[0] % 2 == 0) {
        return QString::fromUtf8(bytes + 1, static_cast<qsizetype>(size - 1));
    }
    // Halving drops an odd last byte: a size of 6 leaves 5 bytes after the first, which make 2
    // code units. The copy below fills every unit, so the text may start uninitialized.
    QString text(static_cast<qsizetype>((size - 1) / 2), Qt::Uninitialized);
    std::memcpy(text.data(), bytes + 1, static_cast<std::size_t>(text.size()) * sizeof(QChar));
    return text;
}

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Lower-case digits fail here, so "%2f" is a fault where "%2F" passes.
bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString text = textOf(data, size);
    const bool dotOrEmpty =
        text.isEmpty() || text == QStringLiteral(".") || text == QStringLiteral("..");
    QByteArray segment;
    try {
        segment = ApiService::pathSegment(text).toLatin1();
    } catch (const Failure&) {
        if (!dotOrEmpty) {
            fuzzFault("a segment that names no other endpoint was refused");
        }
        return 0;
    }
    if (dotOrEmpty) {
        fuzzFault("an empty or dot segment was encoded");
    }
    for (qsizetype i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%') {
            // The length test comes first, so a segment ending in "%4" is a fault and not a read
            // past its end.
            if (i + 2 >= segment.size() || !isUpperHex(segment[i + 1]) ||
                !isUpperHex(segment[i + 2])) {
                fuzzFault("a percent sign is not followed by two upper-case hex digits");
            }
            // Steps over both digits; the loop's own increment then leaves the escape.
            i += 2;
        } else if (!isUnreserved(segment[i])) {
            fuzzFault("a reserved character was left unencoded");
        }
    }
    // Compared as UTF-8 bytes because an unpaired surrogate has no UTF-8 encoding and could not
    // come back as the original text.
    if (QByteArray::fromPercentEncoding(segment) != text.toUtf8()) {
        fuzzFault("the segment does not decode to the text's UTF-8 form");
    }
    return 0;
}

// ApiService::pathSegment apart from the network client: it needs no network, so it also
// builds on its own for its fuzz target.
#include "backoffice/api_service.h"
#include "utils/failure.h"

namespace {

// A path segment keeps letters, digits, "-", ".", "_" and "~"; every other byte of its UTF-8
// form is written as "%" and two hexadecimal digits.
QByteArray encodeSegment(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            encoded.append(c);
        } else {
            encoded.append('%');
            encoded.append(kHex[byte >> 4]);
            encoded.append(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

}  // namespace

QString ApiService::pathSegment(const QString& text) {
    // "." and ".." stay dot segments however they are encoded (URLs treat %2E as "."), and
    // an empty segment names the endpoint's parent: none of them can be sent.
    if (text.isEmpty() || text == QStringLiteral(".") || text == QStringLiteral("..")) {
        throw Failure(QStringLiteral("\"") + text +
                      QStringLiteral("\" cannot be sent to the back office as a path segment"));
    }
    return QString::fromLatin1(encodeSegment(text));
}

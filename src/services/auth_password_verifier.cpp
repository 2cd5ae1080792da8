#include "services/auth_password_verifier.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <array>

#include <sodium.h>

#include "utils/failure.h"

namespace AuthPasswordVerifier {

namespace {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw Failure(QStringLiteral("The password library could not be initialised"));
    }
}

}  // namespace

QString create(const QString& password) {
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(
            out.data(), bytes.constData(), static_cast<unsigned long long>(bytes.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Failure(QStringLiteral("The password could not be protected for offline login"));
    }
    return QString::fromLatin1(out.data());
}

bool isLegacyDigest(const QString& verifier) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return hex.match(verifier).hasMatch();
}

bool verify(const QString& verifier, const QString& password) {
    const QByteArray bytes = password.toUtf8();
    if (isLegacyDigest(verifier)) {
        const QByteArray expected = verifier.toLower().toLatin1();
        const QByteArray actual =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        ensureSodium();
        return sodium_memcmp(expected.constData(), actual.constData(), 64) == 0;
    }
    ensureSodium();
    const QByteArray stored = verifier.toLatin1();
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace AuthPasswordVerifier

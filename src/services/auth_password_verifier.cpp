/*
 * Makes and checks password verifiers with libsodium's Argon2id strings, and still accepts bare
 * SHA-256 hex digests; verify() picks the method from the form of the verifier itself. The
 * off-thread versions run the same functions on Qt's thread pool and carry a Failure back as a
 * value, which resultOf() throws again for the awaiting caller.
 */
#include "services/auth_password_verifier.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <array>
#include <variant>

#include <QtConcurrent/QtConcurrentRun>

#include <sodium.h>

#include "utils/failure.h"

namespace AuthPasswordVerifier {

namespace {

// Failure is not a QException, so work on the thread pool hands it back as a value.
template <typename Result>
using Outcome = std::variant<Result, Failure>;

template <typename Result, typename Work>
QFuture<Outcome<Result>> runOnThreadPool(Work work) {
    return QtConcurrent::run([work]() -> Outcome<Result> {
        try {
            return work();
        } catch (const Failure& failure) {
            return failure;
        }
    });
}

// Awaits the work and throws its failure again on the awaiting thread. Takes the future, not
// the work: g++ 12 freed the captures of a closure passed to this coroutine twice.
template <typename Result>
QCoro::Task<Result> resultOf(QFuture<Outcome<Result>> future) {
    const Outcome<Result> outcome = co_await future;
    if (const Failure* failure = std::get_if<Failure>(&outcome)) {
        throw *failure;
    }
    co_return std::get<Result>(outcome);
}

void ensureSodium() {
    // The local static runs sodium_init() once, even when several pool threads arrive together. A
    // failed start is remembered, so every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw Failure(QStringLiteral(
            QT_TRANSLATE_NOOP("Failure", "The password library could not be initialised")));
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
        throw Failure(QStringLiteral(
            QT_TRANSLATE_NOOP("Failure", "The password could not be protected for offline login")));
    }
    // The text ends at a NUL and holds the salt and cost settings beside the hash, so verify()
    // needs nothing else, and hashing one password twice gives two different strings.
    return QString::fromLatin1(out.data());
}

bool isLegacyDigest(const QString& verifier) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return hex.match(verifier).hasMatch();
}

bool verify(const QString& verifier, const QString& password) {
    const QByteArray bytes = password.toUtf8();
    if (isLegacyDigest(verifier)) {
        // A stored digest may use capitals, while toHex() writes lower case. SHA-256 gives 32
        // bytes, so 64 hex digits, the length that the constant-time comparison reads from both
        // sides.
        const QByteArray expected = verifier.toLower().toLatin1();
        const QByteArray actual =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        ensureSodium();
        return sodium_memcmp(expected.constData(), actual.constData(), 64) == 0;
    }
    ensureSodium();
    const QByteArray stored = verifier.toLatin1();
    // crypto_pwhash_STRBYTES includes the closing NUL, so a text of that length or longer cannot
    // be a verifier and counts as a mismatch.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

QCoro::Task<QString> createOffThread(QString password) {
    return resultOf(runOnThreadPool<QString>([password] { return create(password); }));
}

QCoro::Task<bool> verifyOffThread(QString verifier, QString password) {
    return resultOf(
        runOnThreadPool<bool>([verifier, password] { return verify(verifier, password); }));
}

}  // namespace AuthPasswordVerifier

#pragma once

#include <QCoroTask>
#include <QString>

// The password verifier kept in the cached-credential record: a salted, memory-hard
// Argon2id string, so that a copied preferences file does not hand out the password.
namespace AuthPasswordVerifier {

// Argon2id with the interactive limits, over the password's UTF-8 bytes exactly as typed.
// Throws Failure when the hash cannot be computed (out of memory).
QString create(const QString& password);

// True when the password matches the verifier. A 64-digit hex SHA-256 digest written by an
// older installation is still accepted.
bool verify(const QString& verifier, const QString& password);

// True for the old unsalted SHA-256 form, which the caller replaces once it has matched.
bool isLegacyDigest(const QString& verifier);

// create and verify on a worker thread: Argon2id takes tens of milliseconds and 64 MiB, and
// the screen must keep turning meanwhile. The work touches nothing but its arguments.
QCoro::Task<QString> createOffThread(QString password);
QCoro::Task<bool> verifyOffThread(QString verifier, QString password);

}  // namespace AuthPasswordVerifier

#pragma once

#include <QString>

// A self-signed certificate and its P-256 key, made by the openssl command line for a test.
struct TestCertificate {
    QString certificateFile;
    QString keyFile;

    // Writes cert.pem and key.pem into folder; subjectAltName such as "IP:127.0.0.1".
    // Throws std::runtime_error when openssl fails.
    static TestCertificate create(const QString& folder, const QString& subjectAltName);
};

/*
 * Runs the openssl command line to make a short-lived self-signed certificate and its key, waits
 * for it to end, and hands back the paths of the two files.
 */
#include "support/test_certificate.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

TestCertificate TestCertificate::create(const QString& folder, const QString& subjectAltName) {
    const TestCertificate certificate{folder + QStringLiteral("/cert.pem"),
                                      folder + QStringLiteral("/key.pem")};
    QProcess openssl;
    // The arguments go as a list with no shell between, so a folder with spaces needs no quoting.
    // -nodes leaves the key unencrypted; otherwise openssl would ask for a passphrase.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=Dorix test"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + subjectAltName, QStringLiteral("-keyout"),
                   certificate.keyFile, QStringLiteral("-out"), certificate.certificateFile});
    // waitForFinished is also false when openssl cannot be started. The exit code means something
    // only after a normal exit.
    if (!openssl.waitForFinished(30'000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        throw std::runtime_error("openssl could not make a test certificate: " +
                                 openssl.readAllStandardError().toStdString());
    }
    return certificate;
}

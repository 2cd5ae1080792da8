/*
 * Runs the sandbox as a child process, learns its port from the first line it prints, and drives
 * it over HTTP through its control endpoints. The constructor returns only once the port is known,
 * so baseUrl() can be used straight away. The port, the data file and the extra arguments outlast
 * stop(), which lets restart() bring back the same back office. Fault injection and the request
 * log go through control(), which blocks in a local event loop and turns a failed exchange into an
 * exception.
 */
#include "support/sandbox_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <signal.h>
#include <sys/prctl.h>

namespace {

const QByteArray kPortLine = QByteArrayLiteral("listening on ");

}  // namespace

QString sandboxExecutable() {
    const QString configured = qEnvironmentVariable("DORIX_SANDBOX_EXECUTABLE");
    if (!configured.isEmpty()) {
        return configured;
    }
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../tools/backoffice-sandbox/dorix-backoffice-sandbox");
}

SandboxServer::SandboxServer(QString executable, QStringList extraArgs)
    : m_executable(std::move(executable)), m_extraArgs(std::move(extraArgs)) {
    if (!m_folder.isValid()) {
        throw std::runtime_error("cannot create a temporary folder for the sandbox");
    }
    start(0);
}

SandboxServer::~SandboxServer() {
    stop();
}

QString SandboxServer::baseUrl() const {
    return (tlsCertificate().isEmpty() ? QStringLiteral("http") : QStringLiteral("https")) +
           QStringLiteral("://127.0.0.1:") + QString::number(m_port) + QStringLiteral("/api");
}

QString SandboxServer::dataFile() const {
    return m_folder.filePath(QStringLiteral("sandbox.db"));
}

void SandboxServer::start(quint16 port) {
    m_process.setProgram(m_executable);
    m_process.setArguments(QStringList{QStringLiteral("--port"), QString::number(port),
                                       QStringLiteral("--data"), dataFile(),
                                       QStringLiteral("--allow-faults")} +
                           m_extraArgs);
    // The sandbox's diagnostics belong in the test log.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its sandbox behind: it would keep serving, and keep
    // ctest waiting on the output it still holds open.
    m_process.setChildProcessModifier([]() { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The modifier set above runs in the child between fork and exec, so it may make only calls
    // allowed there. Linux ties the death signal to the thread that started the child, so that
    // thread has to last as long as the sandbox is needed.
    m_process.start();
    if (!m_process.waitForStarted(10'000)) {
        throw std::runtime_error("cannot start the sandbox " + m_executable.toStdString() + ": " +
                                 m_process.errorString().toStdString());
    }
    const QDeadlineTimer deadline(30'000);
    // Output may arrive in pieces, so this waits for a whole line. One deadline covers all the
    // waits: after 12 s spent, the next one lasts at most 18 s.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() ||
            !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            // The destructor does not run when the constructor throws, so the child is ended here
            // first.
            stop();
            throw std::runtime_error("the sandbox did not report its port");
        }
    }
    const QByteArray line = m_process.readLine().trimmed();
    bool ok = false;
    // "listening on 41233" gives 41233. A line without the prefix leaves ok false. The range check
    // keeps the cast below from wrapping: 65536 would become 0.
    const uint reported = line.startsWith(kPortLine) ? line.mid(kPortLine.size()).toUInt(&ok) : 0;
    if (!ok || reported == 0 || reported > 65535) {
        stop();
        throw std::runtime_error("unexpected first line from the sandbox: " + line.toStdString());
    }
    m_port = static_cast<quint16>(reported);
}

void SandboxServer::stop() {
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    // The sandbox gets 15 s to exit by itself before it is killed. Waiting after the kill as well
    // lets restart() find the process object free and the port released.
    m_process.terminate();
    if (!m_process.waitForFinished(15'000)) {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

void SandboxServer::restart() {
    stop();
    start(m_port);
}

void SandboxServer::injectFault(const JsonMap& fault) {
    control("POST", QStringLiteral("/__control/faults"), fault);
}

void SandboxServer::releaseHeld() {
    control("POST", QStringLiteral("/__control/faults/release"));
}

void SandboxServer::clearFaults() {
    control("POST", QStringLiteral("/__control/faults/clear"));
}

JsonMap SandboxServer::receivedRequests() {
    return control("GET", QStringLiteral("/__control/requests")).at("requests");
}

void SandboxServer::clearReceivedRequests() {
    control("POST", QStringLiteral("/__control/requests/clear"));
}

JsonMap SandboxServer::control(const QByteArray& method, const QString& path, const JsonMap& body) {
    const QString origin = baseUrl().chopped(4);  // without "/api"
    QNetworkRequest request(QUrl(origin + path));
    if (!tlsCertificate().isEmpty()) {
        QFile file(tlsCertificate());
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot read the sandbox certificate");
        }
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(QSslCertificate::fromData(file.readAll()));
        request.setSslConfiguration(ssl);
    }
    QNetworkAccessManager manager;
    // Declared after manager so that it is destroyed first; the manager would otherwise delete the
    // reply it owns, and this pointer would delete it again.
    std::unique_ptr<QNetworkReply> reply;
    if (method == "GET") {
        reply.reset(manager.get(request));
    } else {
        request.setRawHeader("Content-Type", "application/json");
        reply.reset(
            manager.sendCustomRequest(request, method, QByteArray::fromStdString(body.dump())));
    }
    // finished is delivered from the event loop, so connecting after the request was sent misses
    // nothing. Other events of this thread, such as timers, also run while this waits.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    // With exceptions switched off, text that is not JSON gives a discarded value, which is no
    // object and so fails below with the full message. An exchange without any HTTP answer has
    // status 0 and ends there too.
    const JsonMap answer = JsonMap::parse(bytes.toStdString(), nullptr, false);
    if (status < 200 || status > 299 || !answer.is_object()) {
        throw std::runtime_error("sandbox control " + method.toStdString() + " " +
                                 path.toStdString() + " failed (" + std::to_string(status) + "): " +
                                 reply->errorString().toStdString() + " " + bytes.toStdString());
    }
    return answer;
}

QString SandboxServer::tlsCertificate() const {
    // The certificate is the argument after the flag, and its presence is what switches baseUrl()
    // to https. value() returns an empty string when nothing follows the flag.
    const qsizetype at = m_extraArgs.indexOf(QStringLiteral("--tls-cert"));
    return at >= 0 ? m_extraArgs.value(at + 1) : QString();
}

/*
 * Runs the sandbox as a child process and talks to it over HTTP on loopback. start launches it and
 * learns the port from its first output line; request needs that port, so it works only between a
 * start and the next kill or stop. After kill, awaitEnd has to be called before the next start,
 * while stop does its own waiting. The waits go through waitUntil, so other sockets and timers of
 * the campaign keep being served.
 */
#include "sandbox_child.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <signal.h>
#include <sys/prctl.h>

#include "event_wait.h"

namespace {

using namespace std::chrono_literals;

const QByteArray kPortLine = QByteArrayLiteral("listening on ");

}  // namespace

SandboxChild::SandboxChild(QString executable, QString dataFile, QString logFile, int productCount)
    : m_executable(std::move(executable)),
      m_dataFile(std::move(dataFile)),
      m_logFile(std::move(logFile)),
      m_productCount(productCount) {}

SandboxChild::~SandboxChild() {
    stop();
}

void SandboxChild::start() {
    // The product count matters only when the data file is new and gets seeded.
    m_process.setProgram(m_executable);
    // Port 0 leaves the choice to the system, which is why the real one has to be read from the
    // output.
    m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                            m_dataFile, QStringLiteral("--allow-faults"),
                            QStringLiteral("--products"), QString::number(m_productCount)});
    m_process.setStandardErrorFile(m_logFile, QIODevice::Append);
    // Whatever ends the campaign ends its sandbox too.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start();
    if (!m_process.waitForStarted(30'000)) {
        throw std::runtime_error("cannot start the sandbox " + m_executable.toStdString() + ": " +
                                 m_process.errorString().toStdString());
    }
    // Also ends when the process exits, so a failed launch is reported at once and not after a
    // minute; the second canReadLine tells the two endings apart.
    if (!waitUntil(
            [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
            60s) ||
        !m_process.canReadLine()) {
        throw std::runtime_error("the sandbox did not tell its port");
    }
    const QByteArray line = m_process.readLine().trimmed();
    bool ok = false;
    // "listening on 40123" gives 40123; without the prefix ok stays false and the line is
    // rejected.
    const uint port = line.startsWith(kPortLine) ? line.mid(kPortLine.size()).toUInt(&ok) : 0;
    if (!ok || port == 0 || port > 65535) {
        throw std::runtime_error("unexpected first line from the sandbox: " + line.toStdString());
    }
    m_port = static_cast<quint16>(port);
}

void SandboxChild::kill() {
    // Makes isUp false at once, even while QProcess still reports the dying process as running.
    m_port = 0;
    // processId is 0 when nothing runs, and signalling pid 0 would hit the campaign's own process
    // group.
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
    }
}

void SandboxChild::stop() {
    m_port = 0;
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        awaitEnd();
    }
}

void SandboxChild::awaitEnd() {
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, 30s)) {
        // A process that ignores SIGTERM for 30 seconds is killed; this last wait blocks for up to
        // five seconds.
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

JsonMap SandboxChild::request(const QByteArray& method, const QString& path, const JsonMap& body) {
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + path));
    std::unique_ptr<QNetworkReply> reply;
    if (method == "GET") {
        reply.reset(m_network.get(request));
    } else {
        // The body goes out with every method but GET, where it is ignored.
        request.setRawHeader("Content-Type", "application/json");
        reply.reset(
            m_network.sendCustomRequest(request, method, QByteArray::fromStdString(body.dump())));
    }
    QNetworkReply* pending = reply.get();
    if (!waitUntil([pending] { return pending->isFinished(); }, 60s)) {
        reply->abort();
        throw std::runtime_error("the sandbox did not answer " + path.toStdString());
    }
    // Reads as 0 when no HTTP answer came, for example on a refused connection, and so fails the
    // range check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    JsonMap answer = JsonMap::parse(bytes.toStdString(), nullptr, false);
    if (status < 200 || status > 299 || !answer.is_object()) {
        throw std::runtime_error("sandbox " + method.toStdString() + " " + path.toStdString() +
                                 " failed (" + std::to_string(status) +
                                 "): " + reply->errorString().toStdString());
    }
    return answer;
}

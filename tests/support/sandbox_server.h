#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "utils/json_map.h"

// The sandbox back office run as a child process on a loopback port, with a fresh data file
// and its control endpoints enabled (fault injection, the log of received requests).
class SandboxServer {
public:
    // Starts `executable` with --port 0 --data <fresh file> --allow-faults and extraArgs
    // (for example --tls-cert FILE --tls-key FILE). Throws std::runtime_error when it does
    // not report its port.
    explicit SandboxServer(QString executable, QStringList extraArgs = {});
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // "http://127.0.0.1:PORT/api" (https when started with --tls-cert).
    QString baseUrl() const;
    quint16 port() const { return m_port; }
    QString dataFile() const;

    // Sends SIGTERM and waits for the exit.
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Starts again on the same port with the same data file.
    void restart();

    // POST {"count", "path_prefix", "except_prefixes", "mode", "delay_ms", "status", "body",
    // "content_type", "hold"}.
    void injectFault(const JsonMap& fault);
    // Lets the requests that faults with "hold" keep waiting go on.
    void releaseHeld();
    void clearFaults();
    // The requests received since the last clear, oldest first: "method", "path", "query",
    // "query_string", "content_type", "body", "json".
    JsonMap receivedRequests();
    void clearReceivedRequests();

    // One exchange with a control endpoint; returns the JSON answer and throws
    // std::runtime_error unless it is a 2xx JSON object.
    JsonMap control(const QByteArray& method, const QString& path,
                    const JsonMap& body = JsonMap::object());

private:
    void start(quint16 port);
    QString tlsCertificate() const;

    QString m_executable;
    QStringList m_extraArgs;
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};

// The sandbox built in this tree: $DORIX_SANDBOX_EXECUTABLE when set, otherwise
// tools/backoffice-sandbox/dorix-backoffice-sandbox beside the folder of the running test
// or benchmark program.
QString sandboxExecutable();

#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>

#include "utils/json_map.h"

// The sandbox back office as the campaign runs it: on one data file that outlasts its deaths,
// with its control endpoints on, killed and started again at the campaign's will. Its console
// goes to a log file.
class SandboxChild {
public:
    SandboxChild(QString executable, QString dataFile, QString logFile, int productCount);
    ~SandboxChild();
    SandboxChild(const SandboxChild&) = delete;
    SandboxChild& operator=(const SandboxChild&) = delete;

    // Starts it and waits for its port (a new one each time); throws std::runtime_error.
    void start();
    // SIGKILL at once; the process is gone by the time awaitEnd returns.
    void kill();
    void awaitEnd();
    // SIGTERM, then waits for the end.
    void stop();
    bool isUp() const { return m_process.state() == QProcess::Running && m_port != 0; }
    quint16 port() const { return m_port; }

    // One exchange with the sandbox ("/__control/..." or "/api/..."): the JSON answer; throws
    // std::runtime_error unless it is a 2xx JSON object.
    JsonMap request(const QByteArray& method, const QString& path,
                    const JsonMap& body = JsonMap::object());

private:
    QString m_executable;
    QString m_dataFile;
    QString m_logFile;
    int m_productCount;
    QProcess m_process;
    quint16 m_port = 0;
    QNetworkAccessManager m_network;
};

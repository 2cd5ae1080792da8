#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#include "utils/json_map.h"

// The driven terminal as the campaign runs it: started on one HOME that outlasts its deaths,
// given commands, heard through its announcements, and killed with SIGKILL at any instant.
class TerminalChild {
public:
    struct Setup {
        QString executable;
        QStringList arguments;
        QString home;
        // Its console (the terminal's own lines) is appended here.
        QString logFile;
        // Called with each announcement as it arrives, even one that arrives after a kill.
        std::function<void(const QByteArray&)> heard;
    };

    explicit TerminalChild(Setup setup);
    ~TerminalChild();
    TerminalChild(const TerminalChild&) = delete;
    TerminalChild& operator=(const TerminalChild&) = delete;

    // Starts it; the caller waits for its "ready".
    void start();
    // SIGKILL at once; the process is gone by the time awaitEnd returns.
    void kill();
    void awaitEnd();
    // Closes its commands, which it takes as the end, and waits.
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // True when it ended without being killed or stopped.
    bool endedOnItsOwn() const { return m_endedOnItsOwn; }
    QString endDescription() const;

    void send(const JsonMap& command);

private:
    void readAnnouncements();

    Setup m_setup;
    QProcess m_process;
    bool m_ending = false;
    bool m_endedOnItsOwn = false;
};

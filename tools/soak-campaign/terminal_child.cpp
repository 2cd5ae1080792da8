/*
 * Runs the driven terminal as a child process and passes each line of its standard output to
 * m_setup.heard. kill and stop set m_ending before they act, and the finished handler reads it to
 * tell a wanted end from the terminal's own. start clears both flags, so one object serves many
 * lives in turn.
 */
#include "terminal_child.h"

#include <QProcessEnvironment>
#include <chrono>
#include <utility>

#include <signal.h>
#include <sys/prctl.h>

#include "event_wait.h"

namespace {

using namespace std::chrono_literals;

}  // namespace

TerminalChild::TerminalChild(Setup setup) : m_setup(std::move(setup)) {
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                     [this] { readAnnouncements(); });
    // Reads what is left in the pipe first, so the last announcements are heard before the end is
    // flagged.
    QObject::connect(&m_process, &QProcess::finished, [this] {
        readAnnouncements();
        m_endedOnItsOwn = !m_ending;
    });
}

// Waiting here can still call heard, so whatever that callback uses must outlive this object.
TerminalChild::~TerminalChild() {
    kill();
    awaitEnd();
}

void TerminalChild::start() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The terminal finds its preferences and its database under HOME alone.
    for (const QString& name : environment.keys()) {
        // Qt prefers these variables to HOME when it looks for its standard folders.
        if (name.startsWith(QLatin1String("XDG_"))) {
            environment.remove(name);
        }
    }
    environment.insert(QStringLiteral("HOME"), m_setup.home);
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(m_setup.executable);
    m_process.setArguments(m_setup.arguments);
    m_process.setStandardErrorFile(m_setup.logFile, QIODevice::Append);
    // Runs in the child before the program is loaded: the kernel then kills the terminal if the
    // thread that started it dies.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_ending = false;
    m_endedOnItsOwn = false;
    m_process.start();
}

void TerminalChild::kill() {
    // Without a process the id is 0, and signalling 0 would kill the campaign's own process group.
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_ending = true;
    ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
}

void TerminalChild::awaitEnd() {
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, 30s)) {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

void TerminalChild::stop() {
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_ending = true;
    m_process.closeWriteChannel();
    if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, 30s)) {
        kill();
        awaitEnd();
    }
}

QString TerminalChild::endDescription() const {
    // Death by a signal counts as a crash exit, SIGKILL included.
    return m_process.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("crashed")
               : QStringLiteral("exited with status ") + QString::number(m_process.exitCode());
}

void TerminalChild::send(const JsonMap& command) {
    m_process.write(QByteArray::fromStdString(command.dump()) + '\n');
}

void TerminalChild::readAnnouncements() {
    // A line still missing its newline stays buffered until the rest arrives.
    while (m_process.canReadLine()) {
        m_setup.heard(m_process.readLine().trimmed());
    }
}

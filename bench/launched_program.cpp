/*
 * Launches a child process, reads its merged console output until a given text appears, and
 * samples its memory from /proc while it still runs. The constructor starts the child and its
 * clock, and the destructor ends it. Waiting and idling both consume the same output stream, so a
 * line read by one is gone for the other.
 */
#include "launched_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <signal.h>
#include <sys/prctl.h>

LaunchedProgram::LaunchedProgram(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment) {
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is loaded, so the kernel kills it if the benchmark dies
    // without reaching the destructor.
    m_process.setChildProcessModifier([]() { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Started before the process, so launch cost counts in the time waitForLine returns.
    m_sinceStart.start();
    m_process.start();
}

LaunchedProgram::~LaunchedProgram() {
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    m_process.terminate();
    if (!m_process.waitForFinished(10'000)) {
        m_process.kill();
        m_process.waitForFinished(5'000);
    }
}

std::optional<qint64> LaunchedProgram::waitForLine(const QByteArray& text, int timeLimitMs) {
    const QDeadlineTimer deadline(timeLimitMs);
    while (true) {
        // Buffered lines are searched before the deadline is checked; those after a match stay for
        // the next call.
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine();
            if (line.contains(text)) {
                return m_sinceStart.nsecsElapsed();
            }
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning ||
            !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return std::nullopt;
        }
    }
}

void LaunchedProgram::idleFor(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        // Output is discarded so it cannot pile up; each arrival ends the wait early, hence the
        // loop.
        m_process.readAll();
    }
}

std::optional<LaunchedProgram::Memory> LaunchedProgram::memory() const {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(m_process.processId()));
    if (m_process.state() != QProcess::Running || !rollup.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Memory memory;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) {
            continue;
        }
        // The kernel reports kB: "Rss: 51200 kB" gives 51200 / 1024 = 50 MiB.
        const double mebibytes = fields[1].toDouble() / 1024.0;
        if (fields[0] == "Rss:") {
            memory.rssMiB = mebibytes;
        } else if (fields[0] == "Pss:") {
            memory.pssMiB = mebibytes;
        }
    }
    return memory;
}

QString besideBenchmark(const QString& relativePath) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relativePath;
}

QByteArray drawnLine(const QString& name) {
    return "[START] Drawn: " + name.toUtf8();
}

QProcessEnvironment freshHome(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    // Inherited XDG folders would take precedence over HOME, so they are replaced too.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("DORIX_REPORT_DRAWN"), QStringLiteral("1"));
    return environment;
}

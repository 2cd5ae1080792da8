#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// A program started as a child process on the benchmark's display, timed from the moment it
// is started, whose console is read for the line that says it drew something.
class LaunchedProgram {
public:
    // Resident and proportional set sizes, from /proc/PID/smaps_rollup.
    struct Memory {
        double rssMiB = 0.0;
        double pssMiB = 0.0;
    };

    LaunchedProgram(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // Nanoseconds from the start to the first console line holding `text`; nullopt when the
    // program ended or said nothing of the kind within the time limit.
    std::optional<qint64> waitForLine(const QByteArray& text, int timeLimitMs = 30'000);
    // Keeps reading the console for a while, so that the program is left to settle.
    void idleFor(int milliseconds);
    std::optional<Memory> memory() const;

private:
    QProcess m_process;
    QElapsedTimer m_sinceStart;
    QByteArray m_unread;
};

// A program built beside the running benchmark, at `relativePath` from its folder.
QString besideBenchmark(const QString& relativePath);

// This environment with a fresh home folder (preferences, database) and the terminal's
// report of drawn pages turned on.
QProcessEnvironment freshHome(const QString& folder);

// The console lines that name a drawn page or window.
QByteArray drawnLine(const QString& name);

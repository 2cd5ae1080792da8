#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One finished run of a program: what it printed and how it ended.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs a program to its end (at most timeoutMs) with the given environment.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMs = 15000);

// The caller's environment without any display, as on a till PC reached over SSH.
QProcessEnvironment environmentWithoutDisplay(const QString& home);

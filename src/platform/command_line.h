#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the terminal says and returns when its arguments end the process before it starts.
struct CommandLineAnswer {
    int exitCode = 0;
    // For standard output when exitCode is 0, for standard error otherwise.
    QString text;
};

// The terminal's command line. It is read before the user-interface runtime starts, so that
// --help, --version and a wrong option are answered on a machine without a display.
class CommandLine {
public:
    // The options that set configuration values, in the order --help lists them.
    static QList<QCommandLineOption> settingOptions();

    // Answers --help and --version, and refuses an unknown option, a missing value or a stray
    // argument. Empty when the terminal should start. arguments[0] is the program.
    static std::optional<CommandLineAnswer> answer(const QStringList& arguments,
                                                   const QString& version);

    // Every option on one line, then the config file's place.
    static QString helpText(const QString& program);
};

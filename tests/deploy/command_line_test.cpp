/*
 * Runs two built executables as child processes with no display and checks exit code, standard
 * output and standard error against a table of cases. The table is built by one function, and each
 * of its rows becomes a separately named test. The test body takes one of three paths: a nonzero
 * expected code means a refusal, a non-empty option list means a help text, and otherwise the
 * output must match exactly.
 */
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

// The three macros come from the build and must expand to string literals, since QStringLiteral
// accepts nothing else.
const QString kTerminal = QStringLiteral(DORIX_TERMINAL_EXECUTABLE);
const QString kSandbox = QStringLiteral(DORIX_SANDBOX_EXECUTABLE);
const QString kVersion = QStringLiteral(DORIX_VERSION);

struct CommandLineCase {
    const char* name;
    // Picks the executable to run, and for a help text also whether the config file line is
    // checked.
    bool terminal;
    QStringList arguments;
    int exitCode;
    // Standard output exactly, or for a help text the options it lists, one line each.
    QString out;
    // When this is empty on a successful case, the output is compared with the exact text instead,
    // so a help row must fill it.
    QStringList helpOptions;
    // For a refusal: a word the one line on standard error must hold.
    QString errorWord;
};

// The order here does not matter. A listed option missing from the help fails the test, but an
// extra one in the help goes unnoticed.
const QStringList kTerminalOptions = {"--base-url",
                                      "--support-page-url",
                                      "--download-page-url",
                                      "--request-timeout-ms",
                                      "--lookup-budget-ms",
                                      "--checkout-budget-ms",
                                      "--login-budget-ms",
                                      "--ca-file",
                                      "--receipt-printer",
                                      "--receipt-queue",
                                      "--print-timeout-ms",
                                      "--language",
                                      "--config",
                                      "--help",
                                      "--version"};
const QStringList kSandboxOptions = {
    "--port",     "--host",    "--data",         "--seed",        "--products",
    "--tls-cert", "--tls-key", "--allow-faults", "--app-version", "--update-available",
    "--help",     "--version"};

std::vector<CommandLineCase> cases() {
    const QString terminalVersion = QStringLiteral("ovanta-dorix ") + kVersion + '\n';
    const QString sandboxVersion = QStringLiteral("dorix-backoffice-sandbox ") + kVersion + '\n';
    // Rows are filled by position, in the order of the struct's fields. A refusal row needs its
    // last field, because every string contains the empty one and the check would then pass on any
    // message.
    return {
        {"TerminalVersion", true, {"--version"}, 0, terminalVersion, {}, {}},
        {"TerminalShortVersion", true, {"-v"}, 0, terminalVersion, {}, {}},
        {"TerminalVersionAmongSettings",
         true,
         {"--base-url", "http://127.0.0.1:1/api", "--version"},
         0,
         terminalVersion,
         {},
         {}},
        {"TerminalHelp", true, {"--help"}, 0, {}, kTerminalOptions, {}},
        {"TerminalShortHelp", true, {"-h"}, 0, {}, kTerminalOptions, {}},
        {"TerminalUnknownOption", true, {"--fullscreen"}, 2, {}, {}, "fullscreen"},
        {"TerminalMissingValue", true, {"--base-url"}, 2, {}, {}, "base-url"},
        {"TerminalStrayArgument", true, {"kiosk"}, 2, {}, {}, "kiosk"},
        {"SandboxVersion", false, {"--version"}, 0, sandboxVersion, {}, {}},
        {"SandboxHelp", false, {"--help"}, 0, {}, kSandboxOptions, {}},
        {"SandboxUnknownOption", false, {"--fullscreen"}, 2, {}, {}, "fullscreen"},
        {"SandboxMissingValue", false, {"--port"}, 2, {}, {}, "--port"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; failures then show the case name.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Every program answers on a machine without a display, before it opens anything.
TEST_P(CommandLineTest, AnswersWithoutADisplay) {
    const CommandLineCase& c = GetParam();
    QTemporaryDir home;
    const ProgramRun run = runProgram(c.terminal ? kTerminal : kSandbox, c.arguments,
                                      environmentWithoutDisplay(home.path()));
    // Stops here after a crash, since QProcess gives a meaningful exit code only for a normal
    // exit.
    ASSERT_EQ(run.exitStatus, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();

    if (c.exitCode != 0) {
        EXPECT_EQ(run.out, "");
        // One newline, and that at the very end, means exactly one complete line.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n'));
        EXPECT_TRUE(run.err.contains(c.errorWord)) << run.err.toStdString();
        return;
    }
    EXPECT_EQ(run.err, "");
    if (c.helpOptions.isEmpty()) {
        EXPECT_EQ(run.out, c.out);
        return;
    }
    const QStringList lines = run.out.split('\n');
    for (const QString& option : c.helpOptions) {
        // The anchor and two-space indent skip mentions inside descriptions, and the optional
        // group admits a short form: "  -h, --help" counts once for "--help".
        const QRegularExpression line(QStringLiteral("^  (-\\w, )?") +
                                      QRegularExpression::escape(option) + QStringLiteral("\\b"));
        EXPECT_EQ(lines.filter(line).size(), 1) << option.toStdString() << " in\n"
                                                << run.out.toStdString();
    }
    if (c.terminal) {
        // Compares a whole line, with the path under this test's temporary home.
        EXPECT_TRUE(lines.contains(QStringLiteral("Config file: ") + home.path() +
                                   QStringLiteral("/.config/Ovanta/OvantaDorix/config.json")))
            << run.out.toStdString();
    }
}

// The case name becomes the test's suffix, as in
// Programs/CommandLineTest.AnswersWithoutADisplay/TerminalHelp, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Programs, CommandLineTest, ::testing::ValuesIn(cases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

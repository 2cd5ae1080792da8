/*
 * Declares the terminal's command-line options and answers the arguments that end the process at
 * once. settingOptions() is the shared table: answer() parses with it, helpText() prints it and
 * Config::load() parses with it again to read the values. Help and version are added only in
 * answer() and helpText(), so answer() has to run before Config::load(), which would reject them
 * as unknown. Only the form of the arguments is judged here; whether a value makes sense is left
 * to Config::load().
 */
#include "platform/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "platform/config.h"
#include "platform/language_setting.h"

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the version and exit."));

// Builds the left column of the help: a one-letter name gets one dash and longer ones two, which
// gives "-h, --help" and "--ca-file FILE".
QString optionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) {
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        text += QLatin1Char(' ') + option.valueName();
    }
    return text;
}

}  // namespace

// The long names must match the constants Config::load() looks up. A name added only here would
// parse and then have no effect.
QList<QCommandLineOption> CommandLine::settingOptions() {
    // A default-built Config supplies the figures in the descriptions, so the help shows the
    // built-in defaults and not what a config file has set.
    const Config defaults;
    return {
        {QStringLiteral("base-url"),
         QStringLiteral("Back-office base URL (default %1).").arg(defaults.baseUrl),
         QStringLiteral("URL")},
        {QStringLiteral("support-page-url"),
         QStringLiteral("Support page URL (default %1).").arg(defaults.supportPageUrl),
         QStringLiteral("URL")},
        {QStringLiteral("download-page-url"),
         QStringLiteral("Download page URL (default %1).").arg(defaults.downloadPageUrl),
         QStringLiteral("URL")},
        {QStringLiteral("request-timeout-ms"),
         QStringLiteral("Time limit of one back-office request (default %1).")
             .arg(defaults.requestTimeout.count()),
         QStringLiteral("MS")},
        {QStringLiteral("lookup-budget-ms"),
         QStringLiteral("How long a lookup, search or voucher check waits for the back office "
                        "before the local caches answer (default %1).")
             .arg(defaults.lookupBudget.count()),
         QStringLiteral("MS")},
        {QStringLiteral("checkout-budget-ms"),
         QStringLiteral("How long a checkout waits for the back office before the sale is "
                        "queued on the till (default %1).")
             .arg(defaults.checkoutBudget.count()),
         QStringLiteral("MS")},
        {QStringLiteral("login-budget-ms"),
         QStringLiteral("How long a login waits for the back office before the credentials "
                        "cached at the last online login answer (default %1).")
             .arg(defaults.loginBudget.count()),
         QStringLiteral("MS")},
        {QStringLiteral("ca-file"), QStringLiteral("Extra CA certificates (PEM) to trust."),
         QStringLiteral("FILE")},
        {QStringLiteral("receipt-printer"),
         QStringLiteral("Receipt printer: pdf (the print dialog) or escpos (raw to "
                        "--receipt-queue, with the cash drawer; default pdf)."),
         QStringLiteral("MODE")},
        {QStringLiteral("receipt-queue"),
         QStringLiteral("CUPS queue of the ESC/POS receipt printer."), QStringLiteral("NAME")},
        {QStringLiteral("print-timeout-ms"),
         QStringLiteral("How long a receipt or a cash drawer pulse may take to reach the print "
                        "system before it counts as not answering (default %1).")
             .arg(defaults.printTimeout.count()),
         QStringLiteral("MS")},
        {QStringLiteral("language"),
         QStringLiteral("Language of the cashier's texts: %1 (the system's language where the "
                        "terminal has it); default: the one chosen in Settings, else en.")
             .arg(LanguageSetting::choices().join(QStringLiteral(", "))),
         QStringLiteral("CODE")},
        {QStringLiteral("config"),
         QStringLiteral("Read settings from this JSON file instead of the default one."),
         QStringLiteral("FILE")},
    };
}

std::optional<CommandLineAnswer> CommandLine::answer(const QStringList& arguments,
                                                     const QString& version) {
    // Only the file name of the program path is shown, so /usr/bin/till becomes till.
    const QString program = arguments.isEmpty() ? QStringLiteral("ovanta-dorix")
                                                : QFileInfo(arguments.front()).fileName();
    QCommandLineParser parser;
    parser.addOptions(settingOptions());
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    // The reason ends with its own full stop, since the hint to try --help follows it directly.
    const auto refuse = [&program](const QString& reason) {
        return CommandLineAnswer{
            2, program + QStringLiteral(": ") + reason + QStringLiteral(" Try --help.\n")};
    };
    // parse() only reports a failure, where process() would print and exit by itself. It comes
    // first, so --help beside an unknown option is still refused with exit code 2.
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    // Help is tested before version and before stray arguments, so it wins when they are given
    // together.
    if (parser.isSet(kHelp)) {
        return CommandLineAnswer{0, helpText(program)};
    }
    if (parser.isSet(kVersion)) {
        return CommandLineAnswer{0, program + QLatin1Char(' ') + version + QLatin1Char('\n')};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().front()));
    }
    return std::nullopt;
}

QString CommandLine::helpText(const QString& program) {
    QList<QCommandLineOption> options = settingOptions();
    options.append(kHelp);
    options.append(kVersion);
    // The widest left column sets the padding. "--request-timeout-ms MS" has 23 characters, so
    // with the indent of 2 and the gap of 2 the descriptions start after 27.
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) {
        width = qMax(width, optionNames(option).size());
    }
    QString text = QStringLiteral(
                       "Usage: %1 [options]\n"
                       "Ovanta Dorix, the point-of-sale terminal.\n\n")
                       .arg(program);
    for (const QCommandLineOption& option : options) {
        text += QStringLiteral("  ") + optionNames(option).leftJustified(width + 2) +
                option.description() + QLatin1Char('\n');
    }
    text += QStringLiteral("\nConfig file: %1\n").arg(Config::defaultFilePath());
    return text;
}

// The terminal a fault campaign drives: no widgets, commands on standard input, announcements
// on standard output, the terminal's own console lines on standard error.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <chrono>
#include <exception>

#include "platform/config.h"
#include "sale/failure_text.h"
#include "soak_terminal.h"
#include "step_watch.h"
#include "terminal_protocol.h"

namespace {

// Nothing awaits the task that main starts, so an exception leaving start() would stay inside that
// task unheard. It is caught here instead, announced as "error start: ..." and turned into exit
// status 1.
QCoro::Task<> startOrQuit(SoakTerminal& terminal) {
    try {
        co_await terminal.start();
    } catch (...) {
        StepWatch::announce(QByteArray(TerminalProtocol::kError) +
                            " start: " + failureText(std::current_exception()).toUtf8());
        QCoreApplication::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The terminal's own names: its preferences and database are found where the terminal
    // keeps them under HOME.
    QCoreApplication::setOrganizationName(QStringLiteral("Ovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("OvantaDorix"));
    // Comes before parsing and before the terminal is built, so that console lines from either
    // already pass through the handler.
    StepWatch::install();

    QCommandLineParser parser;
    const QCommandLineOption baseUrl(QStringLiteral("base-url"), QStringLiteral("Back office."),
                                     QStringLiteral("URL"));
    const QCommandLineOption budget(QStringLiteral("budget-ms"),
                                    QStringLiteral("Time limit of one back-office request."),
                                    QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption ledger(QStringLiteral("ledger"), QStringLiteral("Side ledger."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption vatRate(QStringLiteral("vat-rate"),
                                     QStringLiteral("VAT charged, in percent; none without."),
                                     QStringLiteral("PERCENT"));
    parser.addOptions({baseUrl, budget, ledger, vatRate});
    parser.process(app);
    // Neither option has a default. Status 2 tells a missing option from status 1, a failure of
    // the terminal itself.
    if (!parser.isSet(baseUrl) || !parser.isSet(ledger)) {
        StepWatch::announce(QByteArray(TerminalProtocol::kError) + " --base-url and --ledger");
        return 2;
    }

    Config config;
    config.baseUrl = parser.value(baseUrl);
    config.requestTimeout = std::chrono::milliseconds(parser.value(budget).toLongLong());
    SoakTerminal::Options options;
    options.ledgerPath = parser.value(ledger);
    options.vatEnabled = parser.isSet(vatRate);
    options.vatRate = parser.value(vatRate).toDouble();
    try {
        // Lives in this frame until exec() returns, which keeps the coroutine's reference valid
        // while the event loop runs.
        SoakTerminal terminal(config, options);
        // Runs start() up to its first suspension and then returns; the rest goes on inside
        // exec().
        startOrQuit(terminal);
        return app.exec();
    } catch (const std::exception& failure) {
        // Takes what the constructor throws; failures of start() are handled in startOrQuit.
        StepWatch::announce(QByteArray(TerminalProtocol::kError) + " " + failure.what());
        return 1;
    }
}

// The fault campaign: a storm of faults and kills around a terminal that sells, and the
// ledger held against the back office at the end. Exit status 0 when every sale holds, 1 when
// one does not, 2 on a wrong option, 3 when the campaign itself could not run.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>

#include "campaign.h"
#include "campaign_report.h"

namespace {

// Flushed line by line, so progress shows at once even when the output goes to a pipe or a file,
// where stdout is otherwise buffered in blocks.
void printLine(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before the parser processes the arguments and before applicationDirPath is asked
    // for; the campaign's sockets and processes need it as well.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sells through a terminal under a storm of faults and kills, then checks that every "
        "sale the cashier was told of is at the back office exactly once."));
    parser.addHelpOption();
    const QCommandLineOption sales(QStringLiteral("sales"), QStringLiteral("Sales to make."),
                                   QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the sales and the storm (default: "
                                                 "a random one, printed)."),
                                  QStringLiteral("SEED"));
    const QCommandLineOption budget(QStringLiteral("budget-ms"),
                                    QStringLiteral("The terminal's time limit per request."),
                                    QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption products(QStringLiteral("products"),
                                      QStringLiteral("Products in the sandbox's catalogue."),
                                      QStringLiteral("N"), QStringLiteral("1200"));
    const QCommandLineOption work(QStringLiteral("work"),
                                  QStringLiteral("Folder for the HOME, data, ledger and logs "
                                                 "(kept); default a temporary one."),
                                  QStringLiteral("DIR"));
    // This option has no default, so the check below asks whether it was set.
    const QCommandLineOption sandbox(QStringLiteral("sandbox"), QStringLiteral("The sandbox."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption terminal(QStringLiteral("terminal"),
                                      QStringLiteral("The driven terminal (default: "
                                                     "dorix-soak-terminal beside this program)."),
                                      QStringLiteral("FILE"));
    parser.addOptions({sales, seed, budget, products, work, sandbox, terminal});
    // Handles --help and unknown options itself and ends the program there.
    parser.process(app);

    CampaignOptions options;
    bool salesOk = false;
    // Starts as true, unlike the others, because a seed that is not given is never parsed. The
    // others have default texts, so their conversions always run and set the flag.
    bool seedOk = true;
    bool budgetOk = false;
    bool productsOk = false;
    options.sales = parser.value(sales).toLongLong(&salesOk);
    // A drawn seed stays below a thousand million, at most nine digits and easy to type again; a
    // given one may use the full 64 bits.
    options.seed = parser.isSet(seed) ? parser.value(seed).toULongLong(&seedOk)
                                      : QRandomGenerator::global()->generate64() % 1'000'000'000;
    options.budget = std::chrono::milliseconds(parser.value(budget).toLongLong(&budgetOk));
    options.products = parser.value(products).toInt(&productsOk);
    // toLongLong and toInt accept a minus sign, so the lower bounds also turn away --sales -5.
    // With --products 999 the program ends here, before any process is started.
    if (!salesOk || !seedOk || !budgetOk || !productsOk || options.sales < 1 ||
        options.products < 1000 || !parser.isSet(sandbox)) {
        std::fprintf(stderr,
                     "%s: --sandbox FILE is needed; --sales, --seed, --budget-ms and "
                     "--products take whole numbers (products at least 1000)\n",
                     argv[0]);
        return 2;
    }
    // Left empty when not given, which tells Campaign to make a temporary folder.
    options.workFolder = parser.value(work);
    options.sandboxExecutable = parser.value(sandbox);
    options.terminalExecutable =
        parser.isSet(terminal)
            ? parser.value(terminal)
            : QCoreApplication::applicationDirPath() + QStringLiteral("/dorix-soak-terminal");
    options.progress = printLine;
    // Each arg call replaces every place of the lowest marker left, so the seed fills both uses of
    // %2.
    printLine(QStringLiteral("Fault campaign of %1 sales, seed %2 (run it again with --seed %2)")
                  .arg(options.sales)
                  .arg(options.seed));
    // The constructor stands inside the try as well, so a folder that cannot be made or a relay
    // that cannot listen also ends with status 3. When run throws, the campaign is destroyed
    // before the handler prints, so its processes are ended first.
    try {
        Campaign campaign(options);
        const CampaignResult result = campaign.run();
        // The report brings its own final newline and fputs adds none.
        std::fputs(campaignReport(options, result).toLocal8Bit().constData(), stdout);
        return result.holds() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "The campaign could not go on: %s\n", failure.what());
        return 3;
    }
}

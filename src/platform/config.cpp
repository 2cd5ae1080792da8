/*
 * Builds the terminal's configuration in layers: the built-in defaults, then a JSON config file,
 * then the command line, each overriding the one before. load() runs these steps in that order and
 * checks last the settings that depend on each other. Both sources share the same parsers for time
 * limits, printer and language, which take the source's name so that a Failure says where the bad
 * value stands. Some settings, such as the scale labels and the approvals, can be set only in the
 * file.
 */
#include "platform/config.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStandardPaths>

#include "platform/approval_setting.h"
#include "platform/command_line.h"
#include "platform/journal_days_setting.h"
#include "platform/language_setting.h"
#include "platform/scale_label_setting.h"
#include "utils/failure.h"
#include "utils/json_map.h"

namespace {

// Each name has to equal a long name from CommandLine::settingOptions(): QCommandLineParser only
// warns about an undeclared name and reports it as not set, so a misspelling would drop the
// option.
const QString kBaseUrl = QStringLiteral("base-url");
const QString kSupportPageUrl = QStringLiteral("support-page-url");
const QString kDownloadPageUrl = QStringLiteral("download-page-url");
const QString kRequestTimeout = QStringLiteral("request-timeout-ms");
const QString kLookupBudget = QStringLiteral("lookup-budget-ms");
const QString kCheckoutBudget = QStringLiteral("checkout-budget-ms");
const QString kLoginBudget = QStringLiteral("login-budget-ms");
const QString kCaFile = QStringLiteral("ca-file");
const QString kReceiptPrinter = QStringLiteral("receipt-printer");
const QString kReceiptQueue = QStringLiteral("receipt-queue");
const QString kPrintTimeout = QStringLiteral("print-timeout-ms");
const QString kLanguage = QStringLiteral("language");
const QString kConfigFile = QStringLiteral("config");

// what: "request time limit", "lookup budget", ...
std::chrono::milliseconds parseMillis(const QString& text, const QString& source,
                                      const char* what) {
    bool ok = false;
    const qint64 millis = text.toLongLong(&ok);
    // toLongLong() clears ok for text such as "", "1.5" or "5s" and for numbers beyond 64 bits; 0
    // and negatives parse and are caught by the second test.
    if (!ok || millis <= 0) {
        throw Failure(source + QStringLiteral(": ") + QLatin1String(what) +
                      QStringLiteral(" must be a positive number of milliseconds, got \"") + text +
                      QLatin1Char('"'));
    }
    return std::chrono::milliseconds(millis);
}

std::chrono::milliseconds millisSetting(const JsonMap& value, const char* key, const char* what,
                                        const QString& path) {
    // A quoted "5000" and a fractional 5000.0 are both refused, as neither is stored as a JSON
    // integer.
    if (!value.is_number_integer()) {
        throw Failure(path + QStringLiteral(": \"") + key +
                      QStringLiteral("\" must be an integer"));
    }
    // Going back through text keeps the positive-only rule and its message in one place, shared
    // with the command line.
    return parseMillis(QString::number(value.get<qint64>()), path, what);
}

QString textSetting(const JsonMap& values, const char* key, const QString& path) {
    // at() throws when the key is absent, so callers ask only for a key already met in the object.
    // An empty string is accepted.
    const JsonMap& value = values.at(key);
    if (!value.is_string()) {
        throw Failure(path + QStringLiteral(": \"") + key + QStringLiteral("\" must be a string"));
    }
    return QString::fromStdString(value.get<std::string>());
}

std::chrono::minutes minutesSetting(const JsonMap& value, const char* key, const QString& path) {
    // The type test has to come first: get<qint64>() throws the JSON library's own error on a
    // value such as "30", while Failure names the file and the key.
    if (!value.is_number_integer() || value.get<qint64>() <= 0) {
        throw Failure(path + QStringLiteral(": \"") + key +
                      QStringLiteral("\" must be a positive whole number of minutes"));
    }
    return std::chrono::minutes(value.get<qint64>());
}

// The match is exact, so "PDF" is refused.
Config::ReceiptPrinter parseReceiptPrinter(const QString& text, const QString& source) {
    if (text == QLatin1String("pdf")) {
        return Config::ReceiptPrinter::Pdf;
    }
    if (text == QLatin1String("escpos")) {
        return Config::ReceiptPrinter::EscPos;
    }
    throw Failure(source +
                  QStringLiteral(": receipt printer must be \"pdf\" or \"escpos\", got \"") + text +
                  QLatin1Char('"'));
}

}  // namespace

// Qt builds this folder from the organization and application names, so they need to be set before
// the path is asked for.
QString Config::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/config.json");
}

void Config::applyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Cannot read config file ") + path + QStringLiteral(": ") +
                      file.errorString());
    }
    applyJson(file.readAll(), path);
}

// Overwrites only the settings named in the file; the others keep their values. Settings are
// stored as they are met, so a throw part-way leaves the earlier ones changed; load() is
// unaffected because its Config is lost with the throw.
void Config::applyJson(const QByteArray& bytes, const QString& path) {
    // The last argument turns parse exceptions off: broken JSON comes back as a discarded value,
    // which the next test reports with the file's name.
    const JsonMap values =
        JsonMap::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        throw Failure(QStringLiteral("Config file ") + path +
                      QStringLiteral(" is not a JSON object"));
    }
    for (const auto& item : values.items()) {
        const std::string& key = item.key();
        if (key == "baseUrl") {
            baseUrl = textSetting(values, "baseUrl", path);
        } else if (key == "supportPageUrl") {
            supportPageUrl = textSetting(values, "supportPageUrl", path);
        } else if (key == "downloadPageUrl") {
            downloadPageUrl = textSetting(values, "downloadPageUrl", path);
        } else if (key == "caCertificatesFile") {
            caCertificatesFile = textSetting(values, "caCertificatesFile", path);
        } else if (key == "receiptPrinter") {
            receiptPrinter = parseReceiptPrinter(textSetting(values, "receiptPrinter", path), path);
        } else if (key == "receiptQueue") {
            receiptQueue = textSetting(values, "receiptQueue", path);
        } else if (key == "scaleLabels") {
            scaleLabelRules = parseScaleLabelSetting(item.value(), path);
        } else if (key == "scale") {
            scale = ScaleSetting::parse(item.value(), path);
        } else if (key == "poleDisplay") {
            poleDisplay = PoleDisplaySetting::parse(item.value(), path);
        } else if (key == "approvals") {
            approvalRules = parseApprovalSetting(item.value(), path);
        } else if (key == "language") {
            language = LanguageSetting::parse(textSetting(values, "language", path), path);
        } else if (key == "cashMovementReasons") {
            cashReasons = CashReasonsSetting::parse(item.value(), path);
        } else if (key == "journalDays") {
            journalKeepFor = parseJournalDaysSetting(item.value(), path);
        } else if (key == "unsentAmberMinutes") {
            // The two waiting limits are not compared here: a file may name just one of them, and
            // load() compares them once both are final.
            unsentAmberAfter = minutesSetting(item.value(), "unsentAmberMinutes", path);
        } else if (key == "unsentRedMinutes") {
            unsentRedAfter = minutesSetting(item.value(), "unsentRedMinutes", path);
        } else if (key == "requestTimeoutMs") {
            requestTimeout =
                millisSetting(item.value(), "requestTimeoutMs", "request time limit", path);
        } else if (key == "lookupBudgetMs") {
            lookupBudget = millisSetting(item.value(), "lookupBudgetMs", "lookup budget", path);
        } else if (key == "checkoutBudgetMs") {
            checkoutBudget =
                millisSetting(item.value(), "checkoutBudgetMs", "checkout budget", path);
        } else if (key == "printTimeoutMs") {
            printTimeout = millisSetting(item.value(), "printTimeoutMs", "print time limit", path);
        } else if (key == "loginBudgetMs") {
            loginBudget = millisSetting(item.value(), "loginBudgetMs", "login budget", path);
        } else {
            // Refusing unknown keys turns a misspelled setting into an error at load instead of a
            // silently kept default.
            throw Failure(path + QStringLiteral(": unknown setting \"") +
                          QString::fromStdString(key) + QLatin1Char('"'));
        }
    }
}

Config Config::load(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(CommandLine::settingOptions());
    if (!parser.parse(arguments)) {
        throw Failure(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        throw Failure(QStringLiteral("Unexpected argument: ") + parser.positionalArguments()[0]);
    }

    Config config;
    // A file named with --config must be readable, or applyFile() throws. The default file is
    // optional, but one that exists and is broken still stops the load.
    if (parser.isSet(kConfigFile)) {
        config.applyFile(parser.value(kConfigFile));
    } else if (QFile::exists(defaultFilePath())) {
        config.applyFile(defaultFilePath());
    }
    // From here a given option replaces what the file set: "lookupBudgetMs": 1500 with
    // --lookup-budget-ms 800 ends as 800. An option not given leaves the value alone.
    if (parser.isSet(kBaseUrl)) {
        config.baseUrl = parser.value(kBaseUrl);
    }
    if (parser.isSet(kSupportPageUrl)) {
        config.supportPageUrl = parser.value(kSupportPageUrl);
    }
    if (parser.isSet(kDownloadPageUrl)) {
        config.downloadPageUrl = parser.value(kDownloadPageUrl);
    }
    if (parser.isSet(kRequestTimeout)) {
        config.requestTimeout =
            parseMillis(parser.value(kRequestTimeout), QStringLiteral("--request-timeout-ms"),
                        "request time limit");
    }
    if (parser.isSet(kLookupBudget)) {
        config.lookupBudget = parseMillis(parser.value(kLookupBudget),
                                          QStringLiteral("--lookup-budget-ms"), "lookup budget");
    }
    if (parser.isSet(kCheckoutBudget)) {
        config.checkoutBudget =
            parseMillis(parser.value(kCheckoutBudget), QStringLiteral("--checkout-budget-ms"),
                        "checkout budget");
    }
    if (parser.isSet(kLoginBudget)) {
        config.loginBudget = parseMillis(parser.value(kLoginBudget),
                                         QStringLiteral("--login-budget-ms"), "login budget");
    }
    if (parser.isSet(kCaFile)) {
        config.caCertificatesFile = parser.value(kCaFile);
    }
    if (parser.isSet(kReceiptPrinter)) {
        config.receiptPrinter =
            parseReceiptPrinter(parser.value(kReceiptPrinter), QStringLiteral("--receipt-printer"));
    }
    if (parser.isSet(kReceiptQueue)) {
        config.receiptQueue = parser.value(kReceiptQueue);
    }
    if (parser.isSet(kPrintTimeout)) {
        config.printTimeout = parseMillis(parser.value(kPrintTimeout),
                                          QStringLiteral("--print-timeout-ms"), "print time limit");
    }
    if (parser.isSet(kLanguage)) {
        config.language =
            LanguageSetting::parse(parser.value(kLanguage), QStringLiteral("--language"));
    }
    // Compared after the file is applied, since a lone "unsentRedMinutes" is measured against the
    // default amber limit. Equal limits pass: 30 and 30 is accepted, amber 30 with red 29 is not.
    if (config.unsentRedAfter < config.unsentAmberAfter) {
        throw Failure(QStringLiteral(
            "\"unsentRedMinutes\" cannot be less than \"unsentAmberMinutes\" in the config file"));
    }
    // Checked on the merged result because the two halves may come from different places, such as
    // "escpos" in the file and the queue from --receipt-queue.
    if (config.receiptPrinter == ReceiptPrinter::EscPos && config.receiptQueue.isEmpty()) {
        throw Failure(QStringLiteral(
            "The \"escpos\" receipt printer needs its CUPS queue: set \"receiptQueue\" in the "
            "config file or --receipt-queue"));
    }
    return config;
}

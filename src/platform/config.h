#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <vector>

#include "models/approval_rules.h"
#include "models/scale_label_rule.h"
#include "platform/cash_reasons_setting.h"
#include "platform/pole_display_setting.h"
#include "platform/scale_setting.h"

// Settings that are not per-workstation state: built-in defaults, then the config file,
// then command-line options.
struct Config {
    QString baseUrl = QStringLiteral("https://api.ovantadorix.com/api");
    QString supportPageUrl = QStringLiteral("https://ovantadorix.com/customer_tickets/");
    QString downloadPageUrl = QStringLiteral("https://ovantadorix.com/dorix/download/");
    std::chrono::milliseconds requestTimeout{30'000};
    // How long a barcode lookup, a name search or a voucher check waits for the back office
    // before the local caches answer.
    std::chrono::milliseconds lookupBudget{800};
    // How long a checkout waits for the back office before the sale is queued on the till.
    std::chrono::milliseconds checkoutBudget{8'000};
    // How long a login waits for the back office before the credentials cached at the last
    // online login answer.
    std::chrono::milliseconds loginBudget{4'000};
    // Extra CA certificates (PEM) trusted besides the system's, for a shop's own back office.
    QString caCertificatesFile;
    // Where receipts go: Pdf through the print dialog; EscPos straight to the raw CUPS queue of
    // an ESC/POS printer, which also opens the cash drawer wired to it.
    enum class ReceiptPrinter { Pdf, EscPos };
    ReceiptPrinter receiptPrinter = ReceiptPrinter::Pdf;
    // The ESC/POS printer's CUPS queue ("name" or "name/instance").
    QString receiptQueue;
    // How long a receipt or a cash drawer pulse may take to reach the print system before the
    // cashier is told it is not answering.
    std::chrono::milliseconds printTimeout{5'000};
    // The in-store labels the scanner reads, as the shop's scales print them.
    std::vector<ScaleLabelRule> scaleLabelRules = ScaleLabelRule::demoRules();
    // The checkout scale and the customer's pole display; none unless the config file has them.
    std::optional<ScaleSetting> scale;
    std::optional<PoleDisplaySetting> poleDisplay;
    // How old the oldest unsent sale may grow before the header shows its age in amber, then
    // in red.
    std::chrono::minutes unsentAmberAfter{60};
    std::chrono::minutes unsentRedAfter{12 * 60};
    // The language of the cashier's texts ("en", a catalogue language or "system"; see
    // LanguageSetting). Unset: the one chosen in Settings, else English.
    std::optional<QString> language;
    // Which corrections and cash actions each role may do, and who approves them for the others.
    ApprovalRules approvalRules = ApprovalRules::defaults();
    // How long the electronic journal keeps its entries; older ones go at the start.
    std::chrono::days journalKeepFor{90};
    // The reasons offered for cash paid in, paid out and dropped into the safe.
    CashReasonsSetting cashReasons;

    // config.json in the application's config folder.
    static QString defaultFilePath();

    // Reads the config file named by --config (or the default one when it exists) and the
    // options in arguments (arguments[0] is the program). Throws Failure with a message for
    // the console when a file or an option is wrong.
    static Config load(const QStringList& arguments);

    // Applies the keys of a JSON config file over the current values.
    void applyFile(const QString& path);
    // The same for the file's bytes, with path naming the file in the messages.
    void applyJson(const QByteArray& bytes, const QString& path);
};

/*
 * Checks how Config::load() builds the settings from defaults, a JSON file named by --config and
 * command line options, each layer overriding the one before. The argument list starts with the
 * program name, as main() would receive it. writeConfig() puts JSON into a temporary folder and
 * returns the path to pass on, so the folder object must outlive the load. Mistakes are expected
 * as a Failure, and where a test reads the message it looks for the words that lead the shop to
 * the faulty setting.
 */
#include "platform/config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

// Each call writes a file of its own, so that a list of them holds every one.
QString writeConfig(const QTemporaryDir& dir, const QByteArray& json) {
    // The count runs on through the whole test program, so each call gets a folder of its own. The
    // file can then keep the name config.json, which some messages are searched for.
    static int written = 0;
    const QString folder = dir.filePath(QString::number(++written));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("config.json"));
    // The file is closed, and its bytes written out, when this local object goes at the return, so
    // the caller can load the path at once.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(json);
    return path;
}

TEST(Config, DefaultsThenFileThenOptions) {
    const Config defaults = Config::load({"ovanta-dorix"});
    // Only the shape of the default address is checked, so the server can change without touching
    // the test.
    EXPECT_TRUE(defaults.baseUrl.startsWith("https://"));
    EXPECT_TRUE(defaults.baseUrl.endsWith("/api"));
    EXPECT_EQ(defaults.requestTimeout, std::chrono::seconds(30));
    EXPECT_EQ(defaults.lookupBudget, std::chrono::milliseconds(800));
    EXPECT_EQ(defaults.checkoutBudget, std::chrono::seconds(8));
    EXPECT_EQ(defaults.loginBudget, std::chrono::seconds(4));
    EXPECT_EQ(defaults.printTimeout, std::chrono::seconds(5));

    QTemporaryDir dir;
    // Each value differs from its default, so a key that was ignored would show up as the default
    // in the checks below.
    const QString path = writeConfig(dir, R"({"baseUrl": "https://shop.example/api",
        "requestTimeoutMs": 5000, "supportPageUrl": "https://help.example/customer_tickets/",
        "lookupBudgetMs": 500, "checkoutBudgetMs": 4000, "loginBudgetMs": 1500,
        "printTimeoutMs": 3000})");
    const Config fromFile = Config::load({"ovanta-dorix", "--config", path});
    EXPECT_EQ(fromFile.baseUrl, "https://shop.example/api");
    EXPECT_EQ(fromFile.requestTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(fromFile.supportPageUrl, "https://help.example/customer_tickets/");
    EXPECT_EQ(fromFile.lookupBudget, std::chrono::milliseconds(500));
    EXPECT_EQ(fromFile.checkoutBudget, std::chrono::milliseconds(4000));
    EXPECT_EQ(fromFile.loginBudget, std::chrono::milliseconds(1500));
    EXPECT_EQ(fromFile.printTimeout, std::chrono::milliseconds(3000));

    // Each option given here differs from both the file and the default, which shows that the
    // command line wins. --ca-file has no counterpart in this file.
    const Config overridden =
        Config::load({"ovanta-dorix", "--config", path, "--base-url", "http://127.0.0.1:8080/api",
                      "--request-timeout-ms", "250", "--ca-file", "/etc/shop-ca.pem",
                      "--lookup-budget-ms", "300", "--checkout-budget-ms", "2500",
                      "--login-budget-ms", "700", "--print-timeout-ms", "1200"});
    EXPECT_EQ(overridden.baseUrl, "http://127.0.0.1:8080/api");
    EXPECT_EQ(overridden.requestTimeout, std::chrono::milliseconds(250));
    EXPECT_EQ(overridden.caCertificatesFile, "/etc/shop-ca.pem");
    // No option was given for the support page, so the value from the file must survive beside the
    // overridden ones.
    EXPECT_EQ(overridden.supportPageUrl, "https://help.example/customer_tickets/");
    EXPECT_EQ(overridden.lookupBudget, std::chrono::milliseconds(300));
    EXPECT_EQ(overridden.checkoutBudget, std::chrono::milliseconds(2500));
    EXPECT_EQ(overridden.loginBudget, std::chrono::milliseconds(700));
    EXPECT_EQ(overridden.printTimeout, std::chrono::milliseconds(1200));
}

TEST(Config, ReceiptPrinterIsPdfUnlessAnEscPosQueueIsNamed) {
    EXPECT_EQ(Config::load({"ovanta-dorix"}).receiptPrinter, Config::ReceiptPrinter::Pdf);

    QTemporaryDir dir;
    const QString path =
        writeConfig(dir, R"({"receiptPrinter": "escpos", "receiptQueue": "Receipts"})");
    const Config escPos = Config::load({"ovanta-dorix", "--config", path});
    EXPECT_EQ(escPos.receiptPrinter, Config::ReceiptPrinter::EscPos);
    EXPECT_EQ(escPos.receiptQueue, "Receipts");

    // The option turns the file's escpos back to pdf. The queue is overridden on its own and kept,
    // although a PDF receipt does not require one.
    const Config overridden = Config::load({"ovanta-dorix", "--config", path, "--receipt-printer",
                                            "pdf", "--receipt-queue", "Counter/raw"});
    EXPECT_EQ(overridden.receiptPrinter, Config::ReceiptPrinter::Pdf);
    EXPECT_EQ(overridden.receiptQueue, "Counter/raw");

    struct Wrong {
        // Written as the config file when not empty.
        QByteArray file;
        QStringList options;
        // Words the message must hold.
        QStringList words;
    };
    // The words show where the mistake was made: the option name for a bad option, the file name
    // for a bad file. "ESCPOS" is refused because the value must match in letter case. The last
    // row is a valid printer without a queue, and its message must name both ways to give one, the
    // file key and the option.
    const std::vector<Wrong> wrong = {
        {{}, {"--receipt-printer", "thermal"}, {"--receipt-printer", "thermal"}},
        {R"({"receiptPrinter": "ESCPOS"})", {}, {"config.json", "ESCPOS"}},
        {R"({"receiptQueue": 3})", {}, {"config.json", "receiptQueue"}},
        {{}, {"--receipt-printer", "escpos"}, {"receiptQueue", "--receipt-queue"}},
    };
    for (const Wrong& test : wrong) {
        QStringList arguments = {"ovanta-dorix"};
        // An empty file text means the case is about options alone, so --config is left out.
        if (!test.file.isEmpty()) {
            arguments << "--config" << writeConfig(dir, test.file);
        }
        arguments << test.options;
        try {
            Config::load(arguments);
            ADD_FAILURE() << "accepted " << arguments.join(' ').toStdString();
        } catch (const Failure& failure) {
            for (const QString& word : test.words) {
                EXPECT_TRUE(failure.message().contains(word))
                    << failure.message().toStdString() << " lacks " << word.toStdString();
            }
        }
    }
}

TEST(Config, ScaleLabelsDefaultToTheDemoLayoutsAndCanBeReplacedOrTurnedOff) {
    // A missing key gives the demo layouts, while an empty list, checked further down, gives none
    // at all.
    EXPECT_EQ(Config::load({"ovanta-dorix"}).scaleLabelRules, ScaleLabelRule::demoRules());

    QTemporaryDir dir;
    const Config shop =
        Config::load({"ovanta-dorix", "--config",
                      writeConfig(dir, R"({"scaleLabels": [{"prefix": "28", "itemDigits": 4,
            "valueDigits": 6, "decimals": 2, "value": "price"}]})")});
    // The numbers stand in the order item digits, value digits, decimals. The prefix and both
    // counts must fill 12 digits: 2 + 4 + 6 here.
    EXPECT_EQ(shop.scaleLabelRules, (std::vector<ScaleLabelRule>{{QStringLiteral("28"), 4, 6, 2,
                                                                  ScaleLabelRule::Value::Price}}));
    EXPECT_TRUE(
        Config::load({"ovanta-dorix", "--config", writeConfig(dir, R"({"scaleLabels": []})")})
            .scaleLabelRules.empty());

    struct Wrong {
        QByteArray file;
        const char* word;
    };
    // Each row breaks one rule. Prefix 61 does not start with 2; 2 + 5 + 6 makes 13 digits instead
    // of 12; "volume" is neither price nor weight; a count given as the text "5" is no number; 6
    // decimals do not fit a value of 5 digits; and "unit" is not a known key.
    const Wrong wrong[] = {
        {R"({"scaleLabels": {"prefix": "22"}})", "must be a list"},
        {R"({"scaleLabels": [{"prefix": "61", "itemDigits": 5, "valueDigits": 5,
            "decimals": 2, "value": "price"}]})",
         "starting with 2"},
        {R"({"scaleLabels": [{"prefix": "22", "itemDigits": 5, "valueDigits": 6,
            "decimals": 3, "value": "weight"}]})",
         "12 digits"},
        {R"({"scaleLabels": [{"prefix": "22", "itemDigits": 5, "valueDigits": 5,
            "decimals": 3, "value": "volume"}]})",
         "\"value\""},
        {R"({"scaleLabels": [{"prefix": "22", "itemDigits": "5", "valueDigits": 5,
            "decimals": 3, "value": "weight"}]})",
         "itemDigits"},
        {R"({"scaleLabels": [{"prefix": "22", "itemDigits": 5, "valueDigits": 5,
            "decimals": 6, "value": "weight"}]})",
         "decimals"},
        {R"({"scaleLabels": [{"prefix": "22", "itemDigits": 5, "valueDigits": 5,
            "decimals": 3, "value": "weight", "unit": "kg"}]})",
         "unknown key"},
    };
    for (const Wrong& test : wrong) {
        try {
            Config::load({"ovanta-dorix", "--config", writeConfig(dir, test.file)});
            ADD_FAILURE() << "accepted " << test.file.toStdString();
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.message().contains("scaleLabels"))
                << failure.message().toStdString();
            EXPECT_TRUE(failure.message().contains(QString::fromUtf8(test.word)))
                << failure.message().toStdString() << " lacks " << test.word;
        }
    }
}

// Each refused layout is named by its place in the list, so the shop finds the line to mend.
TEST(Config, ScaleLabelsRefuseCountsBeyondALabelAndPrefixesThatOverlap) {
    // The counts are passed as text so that numbers too large for a C++ integer, and negative
    // ones, can be put into the JSON unchanged.
    const auto entry = [](const char* prefix, const char* itemDigits, const char* valueDigits) {
        return QStringLiteral(R"({"prefix": "%1", "itemDigits": %2, "valueDigits": %3,
            "decimals": 2, "value": "price"})")
            .arg(QLatin1String(prefix), QLatin1String(itemDigits), QLatin1String(valueDigits));
    };
    // entries holds one or more objects joined by commas, without the brackets of the list, which
    // the loop adds.
    struct Case {
        const char* name;
        QString entries;
        const char* message;
    };
    // 18446744073709551621 is 2^64 + 5. Cut to 32 or 64 bits, both large counts would turn into 5
    // and pass as a proper layout of 2 + 5 + 5 digits, so the range must be checked before
    // narrowing. Prefixes overlap when one begins the other, in either order, because a label
    // starting with 21 would match both "2" and "21". In the case of three entries, "2" overlaps
    // both earlier ones and the first is named.
    const Case cases[] = {
        // 4294967301 is 2^32 + 5.
        {"itemDigits past 32 bits", entry("21", "4294967301", "5"),
         "entry 1: \"itemDigits\" must be a whole number of digits, at most 12"},
        {"valueDigits past 64 bits", entry("21", "5", "18446744073709551621"),
         "entry 1: \"valueDigits\" must be a whole number of digits, at most 12"},
        {"negative", entry("21", "-5", "5"), "entry 1: \"itemDigits\" must be a whole number"},
        {"shorter prefix first", entry("2", "6", "5") + ", " + entry("21", "5", "5"),
         "entry 2: prefix \"21\" overlaps prefix \"2\" of entry 1"},
        {"longer prefix first",
         entry("22", "5", "5") + ", " + entry("23", "5", "5") + ", " + entry("2", "6", "5"),
         "entry 3: prefix \"2\" overlaps prefix \"22\" of entry 1"},
        {"same prefix twice", entry("21", "5", "5") + ", " + entry("21", "4", "6"),
         "entry 2: prefix \"21\" overlaps prefix \"21\" of entry 1"},
    };
    QTemporaryDir dir;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QByteArray file =
            (QStringLiteral(R"({"scaleLabels": [)") + test.entries + QStringLiteral("]}")).toUtf8();
        try {
            Config::load({"ovanta-dorix", "--config", writeConfig(dir, file)});
            ADD_FAILURE() << "accepted " << file.toStdString();
        } catch (const Failure& failure) {
            // Searched for and not compared as a whole, since the rest of the message may hold the
            // path, which changes with each file written.
            EXPECT_TRUE(failure.message().contains(QStringLiteral("\"scaleLabels\" ") +
                                                   QString::fromUtf8(test.message)))
                << failure.message().toStdString();
        }
    }
    // Prefixes that share a first digit but neither begins the other are two layouts.
    const Config shop =
        Config::load({"ovanta-dorix", "--config",
                      writeConfig(dir, (QStringLiteral(R"({"scaleLabels": [)") +
                                        entry("21", "5", "5") + ", " + entry("22", "5", "5") +
                                        ", " + entry("290", "4", "5") + QStringLiteral("]}"))
                                           .toUtf8())});
    // 21, 22 and 290 all start with 2, yet none begins another, and each layout fills 12 digits (3
    // + 4 + 5 for the last).
    EXPECT_EQ(shop.scaleLabelRules.size(), 3U);
}

TEST(Config, UnsentSaleThresholdsAreWholeMinutesRedNotBeforeAmber) {
    const Config defaults = Config::load({"ovanta-dorix"});
    EXPECT_EQ(defaults.unsentAmberAfter, std::chrono::hours(1));
    EXPECT_EQ(defaults.unsentRedAfter, std::chrono::hours(12));

    QTemporaryDir dir;
    // The file counts in minutes while the defaults are set in hours; std::chrono converts between
    // them in the comparisons.
    const Config shop =
        Config::load({"ovanta-dorix", "--config",
                      writeConfig(dir, R"({"unsentAmberMinutes": 30, "unsentRedMinutes": 240})")});
    EXPECT_EQ(shop.unsentAmberAfter, std::chrono::minutes(30));
    EXPECT_EQ(shop.unsentRedAfter, std::chrono::minutes(240));

    // Zero and text are refused. In the third text both numbers are valid alone, but red after 60
    // minutes would come before amber after 120.
    for (const char* wrong : {R"({"unsentAmberMinutes": 0})", R"({"unsentRedMinutes": "12h"})",
                              R"({"unsentAmberMinutes": 120, "unsentRedMinutes": 60})"}) {
        EXPECT_THROW(Config::load({"ovanta-dorix", "--config", writeConfig(dir, wrong)}), Failure)
            << wrong;
    }
}

TEST(Config, JournalKeepsNinetyDaysUnlessTheFileSaysHowMany) {
    EXPECT_EQ(Config::load({"ovanta-dorix"}).journalKeepFor, std::chrono::days(90));
    QTemporaryDir dir;
    EXPECT_EQ(
        Config::load({"ovanta-dorix", "--config", writeConfig(dir, R"({"journalDays": 400})")})
            .journalKeepFor,
        std::chrono::days(400));
    // Zero, a fraction, a number given as text and a count past the upper limit get the same
    // message, so the shop reads one rule whatever the mistake. 400 above shows that more than the
    // default 90 is allowed.
    for (const char* wrong : {R"({"journalDays": 0})", R"({"journalDays": 30.5})",
                              R"({"journalDays": "90"})", R"({"journalDays": 36501})"}) {
        try {
            Config::load({"ovanta-dorix", "--config", writeConfig(dir, wrong)});
            ADD_FAILURE() << wrong << " was taken";
        } catch (const Failure& failure) {
            EXPECT_TRUE(
                failure.message().contains("\"journalDays\" must be a whole number of days"))
                << failure.message().toStdString();
        }
    }
}

TEST(Config, CashMovementReasonsAreShortListsOfTexts) {
    // A list without a value means the shop said nothing, which differs from the empty safeDrop
    // list below, where it asked for no reasons. The code must keep the two apart.
    EXPECT_FALSE(Config::load({"ovanta-dorix"}).cashReasons.paidOut.has_value());
    QTemporaryDir dir;
    // The JSON is split over several raw strings, which the compiler joins into one text.
    const CashReasonsSetting read =
        Config::load({"ovanta-dorix", "--config",
                      writeConfig(dir, R"({"cashMovementReasons": )"
                                       R"({"paidOut": [" Supplier payment ", "Petty cash"], )"
                                       R"("safeDrop": []}})")})
            .cashReasons;
    // Blanks around a reason are removed, while the blank inside it and the order of the list
    // stay.
    EXPECT_EQ(read.paidOut, (QStringList{"Supplier payment", "Petty cash"}));
    EXPECT_EQ(read.safeDrop, QStringList{});
    EXPECT_FALSE(read.paidIn.has_value());
    struct Case {
        const char* json;
        const char* fault;
    };
    // Keys must match in letter case, so "paidout" is unknown. A reason of blanks alone is empty
    // once trimmed and falls below the minimum of 1, and the long one goes past 40. The last list
    // holds 13 reasons, one more than allowed.
    const Case cases[] = {
        {R"({"cashMovementReasons": ["Petty cash"]})", "must be an object"},
        {R"({"cashMovementReasons": {"paidout": []}})", "has an unknown key \"paidout\""},
        {R"({"cashMovementReasons": {"paidIn": "Float"}})", "must be a list of texts"},
        {R"({"cashMovementReasons": {"paidIn": [5]}})", "must be a list of texts"},
        {R"({"cashMovementReasons": {"paidIn": ["  "]}})", "each reason must be 1 to 40"},
        {R"({"cashMovementReasons": {"safeDrop": [)"
         R"("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"]}})",
         "each reason must be 1 to 40"},
        {R"({"cashMovementReasons": {"paidOut": ["1","2","3","4","5","6","7","8","9","10",)"
         R"("11","12","13"]}})",
         "may hold at most 12 reasons"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        try {
            Config::load({"ovanta-dorix", "--config", writeConfig(dir, test.json)});
            ADD_FAILURE() << "taken";
        } catch (const Failure& failure) {
            // The setting's name is checked apart from the fault, so a message that explains the
            // mistake but not where it is fails too.
            EXPECT_TRUE(failure.message().contains("\"cashMovementReasons\""));
            EXPECT_TRUE(failure.message().contains(test.fault)) << failure.message().toStdString();
        }
    }
}

TEST(Config, WrongInputIsReportedClearly) {
    QTemporaryDir dir;
    // The rows cover both sources. Times must be whole and above zero, so 0.5 in the file fails
    // like 0, and "5s" fails for being text. "baseURL" is refused as an unknown key, since
    // ignoring it would leave the default server in use without a word. A named file that is
    // missing or is not JSON must also stop the load. The files are written while this list is
    // built, which works because each has its own folder.
    const std::vector<QStringList> wrong = {
        {"ovanta-dorix", "--request-timeout-ms", "soon"},
        {"ovanta-dorix", "--request-timeout-ms", "0"},
        {"ovanta-dorix", "--lookup-budget-ms", "-5"},
        {"ovanta-dorix", "--checkout-budget-ms", "later"},
        {"ovanta-dorix", "--login-budget-ms", "0"},
        {"ovanta-dorix", "--print-timeout-ms", "-1"},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"printTimeoutMs": "5s"})")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"lookupBudgetMs": 0.5})")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"checkoutBudgetMs": 0})")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"loginBudgetMs": "4s"})")},
        {"ovanta-dorix", "--no-such-option"},
        {"ovanta-dorix", "--config", dir.filePath("missing.json")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"baseUrl": 7})")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"baseURL": "x"})")},
        {"ovanta-dorix", "--config", writeConfig(dir, "not json")},
    };
    for (const QStringList& arguments : wrong) {
        // Only the type of the exception counts here. One of another type would fail the check, so
        // errors from reading the file or the JSON have to reach the caller as a Failure.
        EXPECT_THROW(Config::load(arguments), Failure) << arguments.join(' ').toStdString();
    }
}

}  // namespace

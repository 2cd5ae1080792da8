#include "utils/failure_translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "utils/failure_pattern.h"

namespace {

// Defined as services define theirs; the fixture catalogue has their French.
const FailurePattern kNetworkError(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));
const FailurePattern kPrinterRefused(
    QT_TRANSLATE_NOOP("Failure", "The printer \"%1\" refused the job while %2: %3"));
const FailurePattern kDatabaseFile(QT_TRANSLATE_NOOP("Failure",
                                                     "Cannot use the database file %1: %2"));
const FailurePattern kNewerDatabase(QT_TRANSLATE_NOOP(
    "Failure", "Cannot use the database file %1: it was written by a newer version"));
const FailurePattern kExpiredVoucher(
    QT_TRANSLATE_NOOP("Failure", "Voucher %1 cannot be used: %1 has expired"));
// Placeholders alone would make any text.
const FailurePattern kBare(QT_TRANSLATE_NOOP("Failure", "%1%2"));

struct Case {
    QString english;
    QString french;
};

const std::vector<Case> kCases = {
    {"No internet connection. Please check your network and try again.",
     "Pas de connexion Internet. Vérifiez le réseau et réessayez."},
    // Each argument is translated in turn.
    {kNetworkError.arg("The request timed out"), "Erreur réseau : La requête a expiré"},
    {kNetworkError.arg(kNetworkError.arg("The request timed out")),
     "Erreur réseau : Erreur réseau : La requête a expiré"},
    // Words from outside stay as they came (here a system's own message, two lines of it).
    {kNetworkError.arg("Connection closed\nby the peer"),
     "Erreur réseau : Connection closed\nby the peer"},
    {kPrinterRefused.arg("Till 1", "sending", "out of paper"),
     "Pendant sending, l’imprimante « Till 1 » a refusé la tâche : out of paper"},
    // An argument that looks like a placeholder is not filled in again.
    {kPrinterRefused.arg("%3", "%1", "jammed"),
     "Pendant %1, l’imprimante « %3 » a refusé la tâche : jammed"},
    // The pattern with the most fixed text wins.
    {kNewerDatabase.arg("/home/till/Documents/ovanta_dorix.db"),
     "Impossible d’utiliser la base /home/till/Documents/ovanta_dorix.db : une version plus "
     "récente l’a écrite"},
    {kDatabaseFile.arg("/home/till/Documents/ovanta_dorix.db", "disk I/O error"),
     "Impossible d’utiliser la base /home/till/Documents/ovanta_dorix.db : disk I/O error"},
    {kExpiredVoucher.arg("XMAS20"), "Le bon XMAS20 ne peut servir : XMAS20 a expiré"},
    // Not what the pattern makes: the same placeholder with two values.
    {"Voucher XMAS20 cannot be used: SAVE500 has expired",
     "Voucher XMAS20 cannot be used: SAVE500 has expired"},
    // A back office's own words.
    {"Invalid staff name or password", "Invalid staff name or password"},
    {"Network error", "Network error"},
    {"", ""},
};

TEST(FailurePattern, MakesTheEnglishTextAndIsRegisteredOnce) {
    EXPECT_EQ(kPrinterRefused.arg("Till 1", "sending", "out of paper"),
              "The printer \"Till 1\" refused the job while sending: out of paper");
    const FailurePattern again(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));
    const std::vector<QString> registered = FailurePattern::registered();
    for (const FailurePattern* pattern :
         {&kNetworkError, &kPrinterRefused, &kDatabaseFile, &kNewerDatabase, &kExpiredVoucher}) {
        EXPECT_EQ(std::count(registered.begin(), registered.end(), pattern->source()), 1)
            << pattern->source();
    }
}

TEST(FailureTranslation, ShowsEveryMessageInTheInstalledCatalogue) {
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(":/fixtures/failure_catalogue_fr.qm"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&catalogue));
    for (const Case& test : kCases) {
        EXPECT_EQ(FailureTranslation::translated(test.english), test.french)
            << test.english.toStdString();
    }
}

TEST(FailureTranslation, WithoutACatalogueEveryMessageStaysAsItIs) {
    for (const Case& test : kCases) {
        EXPECT_EQ(FailureTranslation::translated(test.english), test.english)
            << test.english.toStdString();
    }
}

}  // namespace

// The receipt in French, as a till in the franc zone prints it: the labels translated, the
// figures exactly those of the English receipt, and on ESC/POS every letter a byte of the
// printer's code page.
#include <QDateTime>
#include <QRegularExpression>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "escpos_readback.h"
#include "pdf_readback.h"
#include "platform/language_setup.h"
#include "printing/escpos_receipt.h"
#include "receipt_sale.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"

namespace {

// Built without a zone, so it is local time: the receipts read 09:30:00 in whatever zone the tests
// run.
const QDateTime kPrintedAt(QDate(2024, 5, 1), QTime(9, 30, 0));

// Every amount of a receipt's text, in order.
QStringList amountsIn(const QStringList& lines) {
    // The sign stands before the currency, so "-₦200.00" is taken whole, and digits must follow
    // the currency at once. From "Rice 5kg 2 ₦1500.0 ₦2950.00" it takes the two amounts and passes
    // over the 5 and the 2; the 7.5 of the VAT rate is passed over likewise.
    static const QRegularExpression amount(QStringLiteral("-?(₦|NGN|FCFA)\\d+\\.\\d+"));
    QStringList found;
    for (const QString& line : lines) {
        for (const QRegularExpressionMatch& match : amount.globalMatch(line)) {
            found << match.captured();
        }
    }
    return found;
}

class FrenchReceiptTest : public ::testing::Test {
protected:
    // Stops the clock at the time the expected date lines show; TearDown() must take it out again,
    // or later tests would inherit it.
    void SetUp() override { MockClock::install(kPrintedAt); }
    void TearDown() override { MockClock::uninstall(); }

    // The catalogues go with the object: a receipt printed after it is English again.
    static void inFrench(const std::function<void()>& print) {
        LanguageSetup french;
        french.install(QStringLiteral("fr"));
        // An ASSERT returns from this function only, not from the test that called it. With no
        // catalogue installed print() never runs, the caller's result stays empty and its own
        // comparison fails too.
        ASSERT_FALSE(french.installedFiles().isEmpty());
        print();
    }
};

TEST_F(FrenchReceiptTest, PdfReceiptReadsInFrenchWithTheSameFigures) {
    QStringList french;
    // Printing and reading back finish inside the call, while the catalogues are still installed;
    // only the lines are carried out.
    inFrench([&] { french = PdfReadback::lines(printedReceipt(ReceiptSale())); });
    // Only labels change: the shop, the item names, the cashier and "Till 2" are data of the sale
    // and stay as entered.
    const QStringList expected = {
        QStringLiteral("Mama Put Foods"),
        QStringLiteral("12 Market Road, Lagos"),
        QStringLiteral("Tél : 0800 123 4567"),
        QStringLiteral("Ticket : R-1001"),
        QStringLiteral("Date : 2024-05-01 09:30:00"),
        QStringLiteral("Caissier : Ada Obi"),
        QStringLiteral("Caisse : Till 2"),
        QStringLiteral("Article Qté Prix Total"),
        QStringLiteral("Rice 5kg 2 ₦1500.0 ₦2950.00"),
        QStringLiteral("Milk 3 ₦99.99 ₦299.97"),
        QStringLiteral("Sous-total ₦3249.97"),
        QStringLiteral("Bon (SAVE200) -₦200.00"),
        QStringLiteral("TVA (7.5 %) ₦75.00"),
        QStringLiteral("TOTAL ₦3124.97"),
        QStringLiteral("Payé (espèces) ₦4000.00"),
        QStringLiteral("Rendu ₦875.03"),
        QStringLiteral("Merci de votre visite !"),
        QStringLiteral("Propulsé par Ovanta Dorix"),
    };
    EXPECT_EQ(french, expected);

    const QStringList english = PdfReadback::lines(printedReceipt(ReceiptSale()));
    EXPECT_EQ(english.value(3), QStringLiteral("Receipt: R-1001"));
    EXPECT_EQ(amountsIn(french), amountsIn(english));
}

TEST_F(FrenchReceiptTest, PdfReceiptNamesEachPaymentMethodInFrench) {
    // Only the first entry spells out std::pair, which fixes the type for the other two. Card and
    // transfer have French words, while "voucher" is expected to appear as the method's own name.
    for (const auto& [method, label] : {std::pair{"card", "Payé (carte) ₦4000.00"},
                                        {"transfer", "Payé (virement) ₦4000.00"},
                                        {"voucher", "Payé (voucher) ₦4000.00"}}) {
        SCOPED_TRACE(method);
        ReceiptSale sale;
        sale.paymentMethod = QString::fromLatin1(method);
        // Declared anew for each method, so a print that did not happen leaves it empty instead of
        // holding the previous method's receipt.
        QStringList lines;
        inFrench([&] { lines = PdfReadback::lines(printedReceipt(sale)); });
        EXPECT_TRUE(lines.contains(QString::fromUtf8(label))) << lines.join('\n').toStdString();
    }
}

TEST_F(FrenchReceiptTest, EscPosReceiptPrintsTheFrenchLettersInItsCodePage) {
    ReceiptSale sale;
    // XAF prints as FCFA, which is plain ASCII, so the bytes shown in braces below all come from
    // French letters.
    sale.business.currency = QStringLiteral("XAF");
    QByteArray job;
    // The time is an argument here, not read from the mock clock by the test.
    inFrench([&] { job = EscPosReceipt::encode(sale.business, sale, kPrintedAt); });
    // é is 0x82 and è 0x8A in PC858.
    const QStringList expected = {
        "<init>",
        "<codepage 19>",
        "<align centre>",
        "<bold on>",
        "<double height on>",
        "Mama Put Foods",
        "<double height off>",
        "<bold off>",
        "12 Market Road, Lagos",
        "T{82}l : 0800 123 4567",
        "<align left>",
        "",
        "------------------------------------------------",
        "Ticket : R-1001",
        "Date : 2024-05-01 09:30:00",
        "Caissier : Ada Obi",
        "Caisse : Till 2",
        "------------------------------------------------",
        "<bold on>",
        "Article              Qt{82}        Prix       Total",
        "<bold off>",
        "------------------------------------------------",
        "Rice 5kg               2 FCFA1500.00 FCFA2950.00",
        "Milk                   3   FCFA99.99  FCFA299.97",
        "------------------------------------------------",
        "Sous-total                           FCFA3249.97",
        "Bon (SAVE200)                        -FCFA200.00",
        "TVA (7.5 %)                            FCFA75.00",
        "------------------------------------------------",
        "<bold on>",
        "TOTAL                                FCFA3124.97",
        "<bold off>",
        "Pay{82} (esp{8A}ces)                       FCFA4000.00",
        "Rendu                                 FCFA875.03",
        "",
        "<align centre>",
        "Merci de votre visite !",
        "<font B>",
        "Propuls{82} par Ovanta Dorix",
        "<font A>",
        "<align left>",
        "<cut>",
    };
    // A token such as {82} is one printed byte, so rows with accents look too long here but still
    // fill 48 columns: "Payé (espèces)" is 14 bytes, then 23 spaces, then the 11 of FCFA4000.00.
    // Padding counted on UTF-8 bytes would come out two short on that row.
    EXPECT_EQ(EscPosReadback::tokens(job), expected);
    // Nothing the code page lacks: no letter printed as "?", no typographic apostrophe.
    EXPECT_FALSE(EscPosReadback::lines(job).join('\n').contains(QLatin1Char('?')));

    // The same sale and time, encoded once the catalogues are gone, so that only the language can
    // make the two differ.
    const QByteArray english = EscPosReceipt::encode(sale.business, sale, kPrintedAt);
    EXPECT_EQ(amountsIn(EscPosReadback::lines(job)), amountsIn(EscPosReadback::lines(english)));
}

}  // namespace

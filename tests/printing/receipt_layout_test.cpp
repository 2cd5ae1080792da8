/*
 * Prints one sale with very wide amounts in three currencies and checks where the words and
 * dividers land on the page. The sale goes through printedReceipt to PDF bytes, and PdfReadback
 * turns these back into lines of positioned words. The test first finds lines by their opening
 * word, then uses their indexes to compare text, column edges, centring and dividers. Those
 * indexes carry through the whole test, so the assertions that a line was found have to come
 * before the code that indexes with it.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>

#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "printing/receipt_service.h"
#include "receipt_sale.h"
#include "support/mock_clock.h"

namespace {

using PdfReadback::Word;
using WordLine = QList<Word>;

// Joins with single spaces, so the gaps between columns vanish and a table row reads like "Sugar
// 10 KSh1000.0 KSh10000.00".
QString textOf(const WordLine& line) {
    QStringList words;
    for (const Word& word : line) {
        words << word.text;
    }
    return words.join(QLatin1Char(' '));
}

// Compares the whole first word, case included, and returns the first match from the top, or -1 if
// there is none. "TOTAL" therefore finds the sum and not the "Total" heading, which is the last
// word of its line. Each line must hold at least one word, because front() is called on it.
int lineStartingWith(const QList<WordLine>& lines, const QString& first) {
    for (int index = 0; index < lines.size(); ++index) {
        if (lines[index].front().text == first) {
            return index;
        }
    }
    return -1;
}

struct AmountCase {
    const char* currency;
    const char* symbol;
};

class ReceiptLayoutTest : public ::testing::TestWithParam<AmountCase> {
protected:
    // A fixed time keeps the printed receipt the same on every run.
    void SetUp() override { MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0))); }
    void TearDown() override { MockClock::uninstall(); }

    // Set DORIX_RECEIPT_SHOTS to a folder to keep each receipt there, to look at.
    static void keep(const QByteArray& pdf, const char* currency) {
        const QString folder = qEnvironmentVariable("DORIX_RECEIPT_SHOTS");
        if (folder.isEmpty()) {
            return;
        }
        QFile file(QDir(folder).filePath(QStringLiteral("receipt-%1.pdf").arg(currency)));
        // A folder that does not exist makes open() fail, and the test is then marked as failed.
        // The assertion returns from this helper alone, so the layout checks still run.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    }
};

TEST_P(ReceiptLayoutTest, AmountsStayWholeAndAlignedWhileNamesWrap) {
    // The symbol is read as UTF-8 because the naira sign takes several bytes.
    const QString symbol = QString::fromUtf8(GetParam().symbol);
    const QByteArray pdf = printedReceipt(WideSale(GetParam().currency));
    keep(pdf, GetParam().currency);
    const QList<WordLine> lines = PdfReadback::wordLines(pdf);
    QStringList texts;
    for (const WordLine& line : lines) {
        texts << textOf(line);
    }
    const std::string shown = texts.join('\n').toStdString();

    const int header = lineStartingWith(lines, QStringLiteral("Item"));
    const int subtotal = lineStartingWith(lines, QStringLiteral("Subtotal"));
    ASSERT_GE(header, 0) << shown;
    ASSERT_GT(subtotal, header) << shown;
    EXPECT_EQ(texts[header], QStringLiteral("Item Qty Price Total"));

    // Every amount is one word on the line of its item; the long name goes on below.
    const QStringList amountLines = {
        QStringLiteral("1 %1 %2").arg(symbol + QStringLiteral("1000.0"),
                                      symbol + QStringLiteral("1000.00")),
        QStringLiteral("Sugar 10 %1 %2")
            .arg(symbol + QStringLiteral("1000.0"), symbol + QStringLiteral("10000.00")),
        QStringLiteral("Cement 100 %1 %2")
            .arg(symbol + QStringLiteral("10000.0"), symbol + QStringLiteral("1000000.00"))};
    QList<WordLine> rows;
    QStringList nameWords;
    for (int index = header + 1; index < subtotal; ++index) {
        // An item's first line has at least a quantity, a price and a total, and ends in an
        // amount. Lines that carry on a wrapped name end in a plain word and are not taken as
        // rows.
        if (lines[index].size() >= 3 && lines[index].back().text.startsWith(symbol)) {
            rows << lines[index];
        }
        // The count is 1 from the first item's amount line until the second item's line raises it
        // to 2, so this gathers the words of the first item alone. Dropping amounts and the
        // quantity "1" leaves the name, which works as long as the name has no word "1" itself.
        if (rows.size() == 1) {
            for (const Word& word : lines[index]) {
                if (!word.text.startsWith(symbol) && word.text != QStringLiteral("1")) {
                    nameWords << word.text;
                }
            }
        }
    }
    // Must stop the test here, since rows[1] and rows[2] are read next.
    ASSERT_EQ(rows.size(), 3) << shown;
    EXPECT_TRUE(texts[header + 1].endsWith(amountLines[0])) << shown;
    EXPECT_EQ(textOf(rows[1]), amountLines[1]) << shown;
    EXPECT_EQ(textOf(rows[2]), amountLines[2]) << shown;
    EXPECT_EQ(nameWords.join(QLatin1Char(' ')), WideSale::kLongName) << shown;
    // Three items without wrapping would take exactly three lines between header and subtotal, so
    // a fourth line shows that the name wrapped.
    EXPECT_GT(subtotal - header - 1, 3) << "the long name did not wrap\n" << shown;

    // Qty, Price and Total end at the same place on the header and on every item line, and the
    // name stays left of the quantity.
    for (const WordLine& row : rows) {
        // Columns are counted from the right because the name takes a varying number of words on
        // the left. In "Sugar 10 KSh1000.0 KSh10000.00", column 3 is index 4 - 3 = 1, the
        // quantity, which is also where "Qty" stands in the header.
        for (int column = 1; column <= 3; ++column) {
            EXPECT_NEAR(row[row.size() - column].right,
                        lines[header][lines[header].size() - column].right, 0.6)
                << textOf(row).toStdString() << ", column " << column << " from the right";
        }
    }
    // The third item's "100" is the widest quantity, and since quantities end at the same place it
    // reaches furthest left. A name that stays clear of it stays clear of the others.
    const double quantityLeft = rows[2][rows[2].size() - 3].left;
    for (int index = header + 1; index < subtotal; ++index) {
        if (!lines[index].back().text.startsWith(symbol)) {
            EXPECT_LT(lines[index].back().right, quantityLeft) << texts[index].toStdString();
        }
    }

    // The sums end where the Total column ends.
    const double totalRight = lines[header].back().right;
    for (const QString& label : {QStringLiteral("Subtotal"), QStringLiteral("TOTAL"),
                                 QStringLiteral("Paid"), QStringLiteral("Change")}) {
        const int line = lineStartingWith(lines, label);
        ASSERT_GE(line, 0) << label.toStdString();
        EXPECT_NEAR(lines[line].back().right, totalRight, 0.6) << texts[line].toStdString();
    }
    // The loop above has already asserted that a "TOTAL" line exists, so the index is valid here.
    EXPECT_EQ(texts[lineStartingWith(lines, QStringLiteral("TOTAL"))],
              QStringLiteral("TOTAL ") + symbol + QStringLiteral("1086825.00"));

    // The header and the closing lines are centred on the page.
    for (const QString& first :
         {QStringLiteral("Mama"), QStringLiteral("12"), QStringLiteral("Tel:"),
          QStringLiteral("Thank"), QStringLiteral("Powered")}) {
        const int line = lineStartingWith(lines, first);
        ASSERT_GE(line, 0) << first.toStdString();
        // The middle of a line is halfway between the left edge of its first word and the right
        // edge of its last.
        EXPECT_NEAR((lines[line].front().left + lines[line].back().right) / 2.0,
                    ReceiptService::kPageWidth / 2.0, 1.0)
            << texts[line].toStdString();
    }

    // Five dividers: under the shop, above and below the table header, under the items and
    // above the total.
    const QList<double> rules = PdfReadback::horizontalRules(pdf, ReceiptService::kMargin);
    // Vertical positions grow down the page: the rule lies below the bottom of the upper line and
    // above the top of the lower one.
    const auto between = [&lines](double rule, int above, int below) {
        return lines[above].front().bottom < rule && rule < lines[below].front().top;
    };
    const int tel = lineStartingWith(lines, QStringLiteral("Tel:"));
    const int till = lineStartingWith(lines, QStringLiteral("Till:"));
    const int vat = lineStartingWith(lines, QStringLiteral("VAT"));
    const int total = lineStartingWith(lines, QStringLiteral("TOTAL"));
    ASSERT_EQ(rules.size(), 5) << shown;
    EXPECT_TRUE(between(rules[0], tel, tel + 1));
    EXPECT_TRUE(between(rules[1], till, header));
    EXPECT_TRUE(between(rules[2], header, header + 1));
    EXPECT_TRUE(between(rules[3], subtotal - 1, subtotal));
    EXPECT_TRUE(between(rules[4], vat, total));
}

// The symbols are four, three and one characters long, so the columns are tried with amounts of
// different widths. The tests are named after the currency code because GoogleTest allows only
// letters, digits and underscores there, which rules out the naira sign.
INSTANTIATE_TEST_SUITE_P(Currencies, ReceiptLayoutTest,
                         ::testing::Values(AmountCase{"XAF", "FCFA"}, AmountCase{"KES", "KSh"},
                                           AmountCase{"NGN", "₦"}),
                         [](const auto& param) { return std::string(param.param.currency); });

}  // namespace

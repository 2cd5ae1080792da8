/*
 * Encodes sample sales as ESC/POS bytes and checks them through the readback, so expectations are
 * written as readable tokens and lines instead of raw bytes. Tests about printer commands compare
 * tokens; tests about layout compare printed lines, with widths measured in columns because one
 * printed byte can take four characters in the readback. The cases start from a fresh sample sale,
 * change the fields under test and encode it again, so no state passes between them. The
 * parameterised suites repeat the layout checks over currencies, amount sizes and optional fields.
 */
#include "printing/escpos_receipt.h"

#include <QDateTime>
#include <QRegularExpression>
#include <functional>

#include <gtest/gtest.h>

#include "escpos_readback.h"
#include "receipt_sale.h"
#include "support/qt_printers.h"

namespace {

// The encoder is given its print time, so a fixed value makes the date line comparable as text:
// "Date: 2024-05-01 09:30:00".
const QDateTime kPrintedAt(QDate(2024, 5, 1), QTime(9, 30, 0));

// Keeps the printer commands among the text, for tests where the order of commands and lines
// matters. The business is passed on its own as well as inside the sale, so a test that alters
// sale.business changes what is encoded.
QStringList tokensOf(const ReceiptSale& sale) {
    return EscPosReadback::tokens(EscPosReceipt::encode(sale.business, sale, kPrintedAt));
}

// Drops the commands, so neighbouring entries are neighbouring rows on the paper. The row searches
// below count on that when they step from one line to the next.
QStringList linesOf(const ReceiptSale& sale) {
    return EscPosReadback::lines(EscPosReceipt::encode(sale.business, sale, kPrintedAt));
}

// The columns a printed line takes: a byte written {XX} is one.
qsizetype columnsOf(const QString& line) {
    // The readback spells one byte as four characters, so three are taken off per opening brace:
    // "{D5}3124.97" has 11 characters and takes 8 columns. This holds only while the printed text
    // has no brace of its own.
    return line.size() - 3 * line.count(QLatin1Char('{'));
}

// The quantity, price and total end at columns 26, 37 and 48 in the header and in the item rows
// alike. The rice row also shows that a line total is not simply price times quantity: 2 at
// 1500.00 reads 2950.00, and the subtotal 3249.97 is the sum of the two printed line totals.
TEST(EscPosReceiptTest, PrintsTheReceiptIn48ColumnsBetweenInitialiseAndCut) {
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
        "Tel: 0800 123 4567",
        "<align left>",
        "",
        "------------------------------------------------",
        "Receipt: R-1001",
        "Date: 2024-05-01 09:30:00",
        "Cashier: Ada Obi",
        "Till: Till 2",
        "------------------------------------------------",
        "<bold on>",
        "Item                   Qty      Price      Total",
        "<bold off>",
        "------------------------------------------------",
        "Rice 5kg                 2 NGN1500.00 NGN2950.00",
        "Milk                     3   NGN99.99  NGN299.97",
        "------------------------------------------------",
        "Subtotal                              NGN3249.97",
        "Voucher (SAVE200)                     -NGN200.00",
        "VAT (7.5%)                              NGN75.00",
        "------------------------------------------------",
        "<bold on>",
        "TOTAL                                 NGN3124.97",
        "<bold off>",
        "Paid (cash)                           NGN4000.00",
        "Change                                 NGN875.03",
        "",
        "<align centre>",
        "Thank you for shopping with us!",
        "<font B>",
        "Powered by Ovanta Dorix",
        "<font A>",
        "<align left>",
        "<cut>",
    };
    // The whole list is compared, so an extra command, a missing blank line or a style switched
    // off too late fails here even when the words are right.
    EXPECT_EQ(tokensOf(ReceiptSale()), expected);
}

// A price column of "NGN1250.4" beside line totals of "NGN1250.40" reads as a misprint.
TEST(EscPosReceiptTest, EveryAmountHasExactlyTwoDecimals) {
    ReceiptSale sale;
    sale.items = {receiptLine(QStringLiteral("p1"), QStringLiteral("Yam"), 1, 1250.4),
                  receiptLine(QStringLiteral("p2"), QStringLiteral("Beans"), 2, 850.0),
                  receiptLine(QStringLiteral("p3"), QStringLiteral("Salt"), 3, 0.5)};
    // Kept in step with the items: 1250.40 + 2 x 850.00 + 3 x 0.50 = 2951.90. The sample's other
    // amounts stay as they were, since this test looks at their form and not at their sum.
    sale.subtotal = 2951.9;
    const QStringList lines = linesOf(sale);
    const std::string shown = lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Yam                      1 NGN1250.40 NGN1250.40")) << shown;
    EXPECT_TRUE(lines.contains("Beans                    2  NGN850.00 NGN1700.00")) << shown;
    EXPECT_TRUE(lines.contains("Salt                     3    NGN0.50    NGN1.50")) << shown;
    int amounts = 0;
    // Takes digits and points greedily, so a badly formed amount is captured whole and then fails
    // the strict pattern below. A pattern that already asked for two decimals would pass over
    // "NGN1250.4" without a word.
    static const QRegularExpression amount(QStringLiteral("NGN[0-9.]+"));
    for (const QString& line : lines) {
        for (const QRegularExpressionMatch& match : amount.globalMatch(line)) {
            ++amounts;
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^NGN[0-9]+\\.[0-9]{2}$"))
                            .match(match.captured())
                            .hasMatch())
                << match.captured().toStdString() << " in \"" << line.toStdString() << '"';
        }
    }
    // Three prices, three line totals, subtotal, discount, VAT, total, paid and change.
    EXPECT_EQ(amounts, 12) << shown;
}

// An amount with more digits than the roll has columns (a back office's answer gone wrong)
// goes on over the next line instead of past the paper's edge.
TEST(EscPosReceiptTest, AnAmountWiderThanTheRollWrapsAtItsEdge) {
    ReceiptSale sale;
    // 1e60 has 61 digits; with ".00" and "NGN" the amount takes 67 characters, so it cannot fit in
    // 48 columns and needs at least two lines.
    sale.total = 1e60;
    const QStringList lines = linesOf(sale);
    for (const QString& line : lines) {
        EXPECT_LE(columnsOf(line), EscPosReceipt::kColumns) << line.toStdString();
    }
    // The lines are joined with nothing between them, so the amount is found only if its pieces
    // follow each other directly, with no digit lost and no padding put in at the break.
    EXPECT_TRUE(
        lines.join(QString()).contains(QStringLiteral("NGN") + QString::number(1e60, 'f', 2)))
        << lines.join('\n').toStdString();
}

TEST(EscPosReceiptTest, DrawerKickIsOnePulseOnPinTwo) {
    // The whole job is this one token. An initialise, a line feed or a cut beside the pulse would
    // add a token and fail the comparison.
    EXPECT_EQ(EscPosReadback::tokens(EscPosReceipt::drawerKick()),
              QStringList{"<kick pin 2, 50 ms on, 500 ms off>"});
}

// One currency code and the text expected in front of its amounts. A prefix above 0x7F is given in
// the readback's braces, so its string length is not its printed width.
struct PrefixCase {
    const char* currency;
    // As the readback writes it.
    const char* prefix;
};

class EscPosPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

// The code page has €, £ and $; the naira and cedi signs print as the currency code.
TEST_P(EscPosPrefixTest, AmountsStartWithWhatThePrinterCanPrint) {
    ReceiptSale sale;
    sale.business.currency = QString::fromLatin1(GetParam().currency);
    const QString prefix = QString::fromLatin1(GetParam().prefix);
    const QStringList lines = linesOf(sale);
    // The match is case-sensitive and needs the space after the word, so the "Total" heading of
    // the item table is not taken for the totals row.
    const QStringList totals = lines.filter(QRegularExpression(QStringLiteral("^TOTAL ")));
    ASSERT_EQ(totals.size(), 1) << lines.join('\n').toStdString();
    // The space in front of the prefix matters: without it an amount printed with something extra
    // before the expected prefix, such as a code followed by a sign, would still pass.
    EXPECT_TRUE(totals.front().endsWith(QStringLiteral(" ") + prefix + QStringLiteral("3124.97")))
        << totals.front().toStdString();
    EXPECT_EQ(columnsOf(totals.front()), EscPosReceipt::kColumns);
    // The label is padded to what the amount leaves over. "-200.00" takes 7 columns and the prefix
    // its own width: for NGN the label gets 48 - 7 - 3 = 38, for the one-byte euro sign 40. The
    // minus stands before the prefix, not between it and the digits.
    EXPECT_TRUE(lines.contains(QStringLiteral("Voucher (SAVE200)")
                                   .leftJustified(EscPosReceipt::kColumns - 7 - columnsOf(prefix)) +
                               QStringLiteral("-") + prefix + QStringLiteral("200.00")))
        << lines.join('\n').toStdString();
}

// The test names are the currency codes, which must be unique and alphanumeric for GoogleTest to
// accept them. XAF and KES show prefixes that differ from their codes, JPY one that is the code
// itself.
INSTANTIATE_TEST_SUITE_P(Currencies, EscPosPrefixTest,
                         ::testing::Values(PrefixCase{"NGN", "NGN"}, PrefixCase{"GHS", "GHS"},
                                           PrefixCase{"EUR", "{D5}"}, PrefixCase{"GBP", "{9C}"},
                                           PrefixCase{"USD", "$"}, PrefixCase{"XAF", "FCFA"},
                                           PrefixCase{"KES", "KSh"}, PrefixCase{"JPY", "JPY"}),
                         [](const auto& param) { return std::string(param.param.currency); });

// A currency and a size of amount that together decide how much width the names get.
struct WideCase {
    const char* name;
    const char* currency;
    // Every amount of the sale multiplied by this.
    double scale;
    // Whether the names have room beside the amounts.
    bool namesBeside;
};

class EscPosWideTest : public ::testing::TestWithParam<WideCase> {};

// Amounts are whole on one line and end in the same column from the header down; names wrap.
// Amounts too wide to leave the names any room put the names on lines of their own.
TEST_P(EscPosWideTest, AmountsStayWholeAndAlignedWhileNamesWrap) {
    WideSale sale(GetParam().currency);
    // Only the unit prices and the sale's total are scaled, the figures this test compares. The
    // money helper below applies the same scale to its expected values, so both sides must change
    // together.
    for (CartItem& item : sale.items) {
        item.product.sellingPrice *= GetParam().scale;
    }
    sale.total *= GetParam().scale;
    const QString prefix =
        QString::fromLatin1(EscPosReceipt::currencyPrefix(sale.business.currency));
    const QStringList lines = linesOf(sale);
    const std::string shown = lines.join('\n').toStdString();
    for (const QString& line : lines) {
        EXPECT_LE(columnsOf(line), EscPosReceipt::kColumns) << line.toStdString();
    }

    // Takes the amount before scaling, so the expectations below can be written once for all the
    // cases.
    const auto money = [&](double amount, int decimals) {
        return prefix + QString::number(amount * GetParam().scale, 'f', decimals);
    };
    // Quantity, price and line total of the three items, separated by single spaces to match a
    // simplified row. The quantities have one, two and three digits and the totals grow as well,
    // so the columns must be sized for the widest row and not for the first.
    const QStringList amountLines = {
        QStringLiteral("1 %1 %2").arg(money(1000, 2), money(1000, 2)),
        QStringLiteral("10 %1 %2").arg(money(1000, 2), money(10000, 2)),
        QStringLiteral("100 %1 %2").arg(money(10000, 2), money(1000000, 2))};
    // The list search matches whole lines, and "Item" is optional because the heading may lack it
    // when the names have lines of their own.
    const qsizetype header =
        lines.indexOf(QRegularExpression(QStringLiteral("(Item)? *Qty +Price +Total")));
    ASSERT_GE(header, 0) << shown;
    // The column just past the word "Price", where each item's price has to end too.
    const qsizetype priceEnd = lines[header].indexOf(QStringLiteral("Price")) + 5;
    // The first item's name: beside its amounts and on below, or on lines above them.
    const int nameGoesOnAfter = GetParam().namesBeside ? 1 : 0;
    QStringList nameParts;
    int found = 0;
    // Starts two lines below the heading to skip the rule under it, and stops once the three
    // amount rows are found so the totals are not read as items.
    for (qsizetype index = header + 2; index < lines.size() && found < 3; ++index) {
        const QString simplified = lines[index].simplified();
        // A row that does not end in the next expected amounts belongs to a name. It is the first
        // item's if it comes after that item's amounts when names stand beside them, or before
        // those amounts when names stand above; other items' name lines are passed over.
        if (!simplified.endsWith(amountLines[found])) {
            if (found == nameGoesOnAfter) {
                nameParts << simplified;
            }
            continue;
        }
        EXPECT_EQ(columnsOf(lines[index]), EscPosReceipt::kColumns) << lines[index].toStdString();
        // A row with n spaces splits into n + 1 words, so index n - 1 is the last word but one,
        // the price.
        const QString price = simplified.split(QLatin1Char(' ')).at(simplified.count(' ') - 1);
        // Searching with a space on both sides finds the price even when the line total is the
        // same text, as in the first item: the total ends the line, so no space follows it.
        EXPECT_EQ(
            lines[index].indexOf(QLatin1Char(' ') + price + QLatin1Char(' ')) + 1 + price.size(),
            priceEnd)
            << lines[index].toStdString();
        // What is left of the first amounts row is the start of the name. It is empty when the
        // name stands above, and the empty part is removed before the parts are joined.
        if (found == 0) {
            nameParts << simplified.chopped(amountLines[0].size()).trimmed();
        }
        ++found;
    }
    EXPECT_EQ(found, 3) << shown;
    nameParts.removeAll(QString());
    // Joining the parts with single spaces must give the name back, so a word cut in two or
    // dropped at a wrap fails.
    EXPECT_EQ(nameParts.join(QLatin1Char(' ')), WideSale::kLongName) << shown;
    // Beside the amounts the name has to wrap into several parts; on a line of its own it fits in
    // one.
    EXPECT_EQ(nameParts.size() > 1, GetParam().namesBeside) << shown;
    EXPECT_TRUE(lines.contains(
        QStringLiteral("TOTAL").leftJustified(EscPosReceipt::kColumns - money(1086825, 2).size()) +
        money(1086825, 2)))
        << shown;
}

// At the plain scale the widest naira row needs 3 + 1 + 11 + 1 + 13 = 29 columns, leaving 19 for
// names and the gap. Scaled by a million it needs 3 + 1 + 17 + 1 + 19 = 41, which leaves 7, so the
// names move to their own lines.
INSTANTIATE_TEST_SUITE_P(Amounts, EscPosWideTest,
                         ::testing::Values(WideCase{"Francs", "XAF", 1.0, true},
                                           WideCase{"Shillings", "KES", 1.0, true},
                                           WideCase{"Naira", "NGN", 1.0, true},
                                           WideCase{"NoRoomForNames", "NGN", 1e6, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(EscPosReceiptTest, NamesPrintInTheCodePageAndNeverAsCommands) {
    ReceiptSale sale;
    // The items cover three kinds of character: letters the code page has, one it lacks, and
    // control characters. ESC followed by @ is the printer's initialise command, and the line feed
    // would break the row in two.
    sale.items = {receiptLine(QStringLiteral("p1"), QStringLiteral("Café crème"), 1, 100.0),
                  receiptLine(QStringLiteral("p2"), QStringLiteral("Ñame 🍅"), 1, 100.0),
                  receiptLine(QStringLiteral("p3"), QStringLiteral("Oil\x1B@\x1Dp\n5L"), 1, 100.0)};
    sale.business.businessName = QStringLiteral("Kọ́lá Stores");
    const QStringList tokens = tokensOf(sale);
    EXPECT_TRUE(tokens.filter(QStringLiteral("<unknown")).isEmpty());
    // The job's own initialise is the only one allowed. If the ESC @ inside the item name reached
    // the printer as bytes, the readback would report a second.
    EXPECT_EQ(tokens.count(QStringLiteral("<init>")), 1);
    // The o with a dot below and the combining accent on it are separate characters outside the
    // code page, so each prints as a question mark, while the a with an acute accent has its byte
    // A0.
    EXPECT_TRUE(tokens.contains(QStringLiteral("K??l{A0} Stores")));
    const QStringList lines = linesOf(sale);
    // The emoji becomes a single question mark although it takes two UTF-16 units, and each
    // control character becomes a space. The trailing space in the expected text shows that the
    // name ends there and padding follows.
    for (const QString& name : {QStringLiteral("Caf{82} cr{8A}me "), QStringLiteral("{A5}ame ? "),
                                QStringLiteral("Oil @ p 5L ")}) {
        // The names are escaped because braces and question marks have a meaning in a pattern.
        EXPECT_EQ(
            lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(name)))
                .size(),
            1)
            << name.toStdString() << " in\n"
            << lines.join('\n').toStdString();
    }
}

// A change to the sample sale with the texts that must then be missing and the full lines that
// must then be there.
struct OptionalCase {
    const char* name;
    std::function<void(ReceiptSale&)> change;
    QStringList absent;
    QStringList present;
};

class EscPosOptionalTest : public ::testing::TestWithParam<OptionalCase> {};

TEST_P(EscPosOptionalTest, LinesAppearOnlyWithTheirValues) {
    ReceiptSale sale;
    GetParam().change(sale);
    const QStringList lines = linesOf(sale);
    for (const QString& text : GetParam().absent) {
        // Searches for the text anywhere in a line, so a leftover label is caught whatever amount
        // or padding goes with it. The present lines are compared whole, which checks their
        // alignment too.
        EXPECT_TRUE(lines.filter(text).isEmpty()) << text.toStdString();
    }
    for (const QString& line : GetParam().present) {
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n"
                                          << lines.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscPosOptionalTest,
    ::testing::Values(OptionalCase{"NoDiscountNoVatNoCashierNoTillNoAddress",
                                   [](ReceiptSale& sale) {
                                       // A zero discount or VAT removes its line. Both possible
                                       // labels of the discount are listed as absent, since the
                                       // one printed depends on the voucher code.
                                       sale.discount = 0.0;
                                       sale.vatAmount = 0.0;
                                       sale.cashierName.clear();
                                       sale.tillName.reset();
                                       sale.business.businessAddress.clear();
                                       sale.business.phoneNumber.clear();
                                   },
                                   {"Voucher", "Discount", "VAT",
                                    "Cashier:", "Till:", "Tel:", "Market Road"},
                                   {}},
                      OptionalCase{"DiscountWithoutVoucherCode",
                                   [](ReceiptSale& sale) { sale.voucherCode.reset(); },
                                   {"Voucher"},
                                   {"Discount                              -NGN200.00"}},
                      OptionalCase{"CardPaymentWithNoAmountTyped",
                                   [](ReceiptSale& sale) {
                                       // Unlike a zero discount, a zero payment and zero change
                                       // still print, as NGN0.00.
                                       sale.paymentMethod = QStringLiteral("card");
                                       sale.amountPaid = 0.0;
                                       sale.changeDue = 0.0;
                                   },
                                   {},
                                   {"Paid (card)                              NGN0.00",
                                    "Change                                   NGN0.00"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

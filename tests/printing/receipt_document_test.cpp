/*
 * Prints sample sales through ReceiptService into a print service that keeps the jobs, then reads
 * the PDFs back as text, page sizes and fonts to compare them with what a customer should see.
 * Most checks change one thing in a default sale and look at the lines that result. The clock is a
 * mock that every test starts at the same moment, so date lines can be compared exactly. Printing
 * is a coroutine, which tests that call the service themselves drive to its end with syncWait() or
 * failureOf() before they look at the jobs.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

#include "capturing_print_service.h"
#include "pdf_readback.h"
#include "printing/receipt_service.h"
#include "receipt_sale.h"
#include "support/database_wait.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "support/scoped_time_zone.h"
#include "utils/failure.h"

namespace {

// Sets the mock clock to 09:30 local time before each test. m_clock is not owned and is valid only
// until TearDown(); tests use it to move the time on.
class ReceiptDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clock = &MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)));
    }
    void TearDown() override { MockClock::uninstall(); }

    MockClock* m_clock = nullptr;
};

TEST_F(ReceiptDocumentTest, PrintsEveryLineOfTheSaleInOrder) {
    // The figures hang together: 2 x 1500 less a line discount of 50 is 2950.00, and 3 x 99.99 is
    // 299.97, making 3249.97. Less 200 and plus 75 VAT that is 3124.97, and 4000 paid leaves
    // 875.03. Unit prices keep at least one decimal (1500.0, 99.99), while the other amounts have
    // two.
    const QStringList expected = {
        QStringLiteral("Mama Put Foods"),
        QStringLiteral("12 Market Road, Lagos"),
        QStringLiteral("Tel: 0800 123 4567"),
        QStringLiteral("Receipt: R-1001"),
        QStringLiteral("Date: 2024-05-01 09:30:00"),
        QStringLiteral("Cashier: Ada Obi"),
        QStringLiteral("Till: Till 2"),
        QStringLiteral("Item Qty Price Total"),
        QStringLiteral("Rice 5kg 2 ₦1500.0 ₦2950.00"),
        QStringLiteral("Milk 3 ₦99.99 ₦299.97"),
        QStringLiteral("Subtotal ₦3249.97"),
        QStringLiteral("Voucher (SAVE200) -₦200.00"),
        QStringLiteral("VAT (7.5%) ₦75.00"),
        QStringLiteral("TOTAL ₦3124.97"),
        QStringLiteral("Paid (cash) ₦4000.00"),
        QStringLiteral("Change ₦875.03"),
        QStringLiteral("Thank you for shopping with us!"),
        QStringLiteral("Powered by Ovanta Dorix"),
    };
    // Compares the whole list, so an extra, missing or misplaced line fails as well as a wrong
    // one.
    EXPECT_EQ(PdfReadback::lines(printedReceipt(ReceiptSale())), expected);
}

TEST_F(ReceiptDocumentTest, DateLineIsTheTillsLocalTime) {
    // 08:30 UTC is 09:30 in Lagos (UTC+1, no summer time).
    const ScopedTimeZone lagos("Africa/Lagos");
    // Replaces the fixture's local time with a UTC one. A receipt that printed the clock
    // unconverted would read 08:30:00.
    m_clock->set(Timestamp::fromQDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0), Qt::UTC)));
    EXPECT_TRUE(PdfReadback::lines(printedReceipt(ReceiptSale()))
                    .contains(QStringLiteral("Date: 2024-05-01 09:30:00")));
}

// One variation of the default sale. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; texts in present must equal a whole line, those in absent are
// searched for within lines.
struct ReceiptCase {
    const char* name;
    std::function<void(ReceiptSale&)> change;
    QStringList present;
    // Texts that no line may contain.
    QStringList absent;
};

// Derives from the fixture above so that the cases run under the same mock clock.
class ReceiptCaseTest : public ReceiptDocumentTest,
                        public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(ReceiptCaseTest, ShowsTheLinesOfTheCase) {
    ReceiptSale sale;
    // The sale is new for each case, so changes do not add up from one to the next.
    GetParam().change(sale);
    const QStringList lines = PdfReadback::lines(printedReceipt(sale));
    for (const QString& line : GetParam().present) {
        // Prints the whole receipt on failure, since a missing line alone would not tell what
        // stood in its place.
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\nin\n"
                                          << lines.join('\n').toStdString();
    }
    for (const QString& text : GetParam().absent) {
        for (const QString& line : lines) {
            EXPECT_FALSE(line.contains(text)) << text.toStdString() << " in " << line.toStdString();
        }
    }
}

// The sale's figures are stored, not worked out from each other: setting the discount to 0 leaves
// the total as it was, and a VAT rate of 10.0 still stands beside ₦75.00. Expected lines therefore
// differ from the default receipt only where the changed field itself is printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptCaseTest,
    ::testing::Values(
        ReceiptCase{
            "UnknownCurrencyCodeIsItsOwnSymbol",
            [](ReceiptSale& sale) { sale.business.currency = QStringLiteral("JPY"); },
            {QStringLiteral("Rice 5kg 2 JPY1500.0 JPY2950.00"),
             QStringLiteral("Subtotal JPY3249.97"), QStringLiteral("Voucher (SAVE200) -JPY200.00"),
             QStringLiteral("TOTAL JPY3124.97"), QStringLiteral("Change JPY875.03")},
            {QStringLiteral("₦")}},
        ReceiptCase{"OtherTableCurrencies",
                    [](ReceiptSale& sale) { sale.business.currency = QStringLiteral("GHS"); },
                    {QStringLiteral("Subtotal ₵3249.97")},
                    {}},
        ReceiptCase{"CurrencyCodesMatchExactCase",
                    [](ReceiptSale& sale) { sale.business.currency = QStringLiteral("ngn"); },
                    {QStringLiteral("Subtotal ngn3249.97")},
                    {QStringLiteral("₦")}},
        ReceiptCase{"NoDiscountHidesTheVoucherLine",
                    [](ReceiptSale& sale) { sale.discount = 0.0; },
                    {},
                    {QStringLiteral("Voucher"), QStringLiteral("Discount")}},
        ReceiptCase{"NoDiscountAndNoCodeHidesTheDiscountLine",
                    [](ReceiptSale& sale) {
                        // Together with the case before it, which keeps the code, this shows that
                        // the amount alone decides whether the line appears. The code only chooses
                        // between the labels "Voucher" and "Discount".
                        sale.discount = 0.0;
                        sale.voucherCode.reset();
                    },
                    {},
                    {QStringLiteral("Voucher"), QStringLiteral("Discount")}},
        ReceiptCase{"DiscountWithoutCodeIsLabelledDiscount",
                    [](ReceiptSale& sale) { sale.voucherCode.reset(); },
                    {QStringLiteral("Discount -₦200.00")},
                    {QStringLiteral("Voucher")}},
        ReceiptCase{"NoVatHidesTheVatLine",
                    [](ReceiptSale& sale) { sale.vatAmount = 0.0; },
                    {},
                    {QStringLiteral("VAT")}},
        ReceiptCase{"IntegralVatRateKeepsItsFraction",
                    [](ReceiptSale& sale) { sale.vatRate = 10.0; },
                    {QStringLiteral("VAT (10.0%) ₦75.00")},
                    {}},
        ReceiptCase{"EmptyAddressAndPhoneLeaveOnlyTheName",
                    [](ReceiptSale& sale) {
                        sale.business.businessAddress.clear();
                        sale.business.phoneNumber.clear();
                    },
                    {QStringLiteral("Mama Put Foods")},
                    {QStringLiteral("Tel:"), QStringLiteral("Market Road")}},
        ReceiptCase{"NoCashierAndNoTill",
                    [](ReceiptSale& sale) {
                        // No cashier is an empty string but no till is an unset optional; either
                        // one drops its line.
                        sale.cashierName.clear();
                        sale.tillName.reset();
                    },
                    {QStringLiteral("Receipt: R-1001")},
                    {QStringLiteral("Cashier:"), QStringLiteral("Till:")}},
        ReceiptCase{"CardWithNothingTypedAndNoChange",
                    [](ReceiptSale& sale) {
                        // Unlike a discount or VAT of zero, zero amounts paid and due are still
                        // printed.
                        sale.paymentMethod = QStringLiteral("card");
                        sale.amountPaid = 0.0;
                        sale.changeDue = 0.0;
                    },
                    {QStringLiteral("Paid (card) ₦0.00"), QStringLiteral("Change ₦0.00")},
                    {}},
        ReceiptCase{"ItemWithoutName",
                    [](ReceiptSale& sale) {
                        // 4 x 2.5 gives 10.00. With no name in front, the line as read back begins
                        // with the quantity.
                        sale.items = {receiptLine(QStringLiteral("p9"), QString(), 4, 2.5)};
                    },
                    {QStringLiteral("4 ₦2.5 ₦10.00")},
                    {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The table above only proves that the address and phone are gone; this also fixes what follows
// the name.
TEST_F(ReceiptDocumentTest, EmptyAddressAndPhoneGoStraightFromTheNameToTheReceiptNumber) {
    ReceiptSale sale;
    sale.business.businessAddress.clear();
    sale.business.phoneNumber.clear();
    const QStringList lines = PdfReadback::lines(printedReceipt(sale));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(0, 2),
              QStringList({QStringLiteral("Mama Put Foods"), QStringLiteral("Receipt: R-1001")}));
}

TEST_F(ReceiptDocumentTest, PageIsTheRollWidthAndAsTallAsItsContent) {
    // One item and two hundred, so that a page of fixed height or a break onto a second page would
    // show.
    for (const int count : {1, 200}) {
        SCOPED_TRACE(count);
        const QByteArray pdf = printedReceipt(ReceiptSale::withItems(count));
        const PdfReadback::PageSize page = PdfReadback::pageSize(pdf);
        EXPECT_EQ(page.pages, 1);
        // The width is in points: 80 mm / 25.4 x 72 = 226.772.
        EXPECT_NEAR(page.width, 226.772, 0.001);
        // A lower bound of 12 points an item: 200 items need more than 2400.
        EXPECT_GT(page.height, 12.0 * count);
        // The first line starts at the top margin and the last ends at the bottom one, give
        // or take the room a line keeps above and below its letters.
        const PdfReadback::TextExtent text = PdfReadback::textExtent(pdf);
        EXPECT_NEAR(text.top, ReceiptService::kMargin, 2.0);
        // The extent is measured from the top of the page, so the space below the last word is the
        // height less its bottom.
        EXPECT_NEAR(page.height - text.bottom, ReceiptService::kMargin, 2.0);
        // Counts the item lines, so none may be lost or cut off on the long page.
        EXPECT_EQ(PdfReadback::lines(pdf).filter(QStringLiteral("Product ")).size(), count);
    }
}

TEST_F(ReceiptDocumentTest, TextIsEmbeddedInTheRegularFaceAlsoWhereBold) {
    const QString fonts =
        PdfReadback::tool(QStringLiteral("pdffonts"), printedReceipt(ReceiptSale()));
    // pdffonts prints two heading rows first, which mid(2) drops. A single row left means that the
    // bold lines use the same font as the rest.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 1) << fonts.toStdString();
    // Name, type, encoding, then "yes" in the embedded column.
    static const QRegularExpression embedded(
        QStringLiteral("^(\\w+\\+)?NotoSans-Regular +CID TrueType +Identity-H +yes "));
    EXPECT_TRUE(embedded.match(rows.front()).hasMatch()) << fonts.toStdString();

    CapturingPrintService service;
    ReceiptService receipts(service);
    // The fonts have to be loaded before _style() can give a style that holds one. Nothing is
    // printed here; the service only satisfies the constructor.
    syncWait(receipts._loadFonts());
    const PdfTextStyle bold = receipts._style(9, true);
    const PdfTextStyle regular = receipts._style(9);
    EXPECT_EQ(bold.weight, QFont::Bold);
    EXPECT_EQ(regular.weight, QFont::Normal);
    ASSERT_TRUE(bold.font && regular.font);
    // Bold is asked for by weight alone: the two styles differ in weight but share a font family.
    EXPECT_EQ(bold.font->family(), regular.font->family());
}

TEST_F(ReceiptDocumentTest, PositionalCallPrintsWhatTheSaleValuePrints) {
    ReceiptSale sale;
    // The second item has neither name nor discount, to match the map below that lacks the one and
    // has null for the other.
    sale.items = {receiptLine(QStringLiteral("p1"), QStringLiteral("Rice 5kg"), 2, 1500.0, 50.0),
                  receiptLine(QStringLiteral("p9"), QString(), 4, 2.5)};
    // The same lines as checkout maps; a missing name and a null discount read as none.
    const std::vector<JsonMap> items = {
        {{"product_id", "p1"},
         {"product_name", "Rice 5kg"},
         {"quantity", 2},
         {"unit_price", 1500.0},
         {"discount", 50.0}},
        {{"product_id", "p9"}, {"quantity", 4}, {"unit_price", 2.5}, {"discount", nullptr}}};
    CapturingPrintService service;
    ReceiptService receipts(service);
    // The items come from the maps and everything else from the sale, so a difference in the text
    // points to the mapping or to the order of the arguments.
    syncWait(receipts.printReceipt(sale.business, sale.cashierName, items, sale.paymentMethod,
                                   sale.receiptNumber, sale.tillName, sale.amountPaid,
                                   sale.changeDue, sale.discount, sale.subtotal, sale.total,
                                   sale.vatAmount, sale.vatRate, sale.voucherCode));
    // Has to stop the test, as front() on an empty list is undefined.
    ASSERT_EQ(service.jobs().size(), 1u);
    EXPECT_EQ(PdfReadback::lines(service.jobs().front().firstLayout),
              PdfReadback::lines(printedReceipt(sale)));
}

TEST_F(ReceiptDocumentTest, SubmitsOneJobNamedAfterTheReceiptWithStableBytesDatedAtPrinting) {
    CapturingPrintService service;
    ReceiptService receipts(service);
    const ReceiptSale sale;
    for (int print = 0; print < 2; ++print) {
        syncWait(printSale(receipts, sale));
        // 65 seconds change both the minute and the second: the second receipt is dated 09:31:05.
        m_clock->advanceSecs(65);
    }

    ASSERT_EQ(service.jobs().size(), 2u);
    for (const auto& job : service.jobs()) {
        EXPECT_EQ(job.name, QStringLiteral("Receipt_R-1001"));
        EXPECT_TRUE(job.firstLayout.startsWith("%PDF-"));
        // Each job keeps two layouts, which must agree byte for byte.
        EXPECT_EQ(job.firstLayout, job.secondLayout);
    }
    EXPECT_TRUE(PdfReadback::lines(service.jobs()[0].firstLayout)
                    .contains(QStringLiteral("Date: 2024-05-01 09:30:00")));
    EXPECT_TRUE(PdfReadback::lines(service.jobs()[1].firstLayout)
                    .contains(QStringLiteral("Date: 2024-05-01 09:31:05")));
}

TEST_F(ReceiptDocumentTest, ReadsTheFontFileOnlyForItsFirstReceipt) {
    QTemporaryDir folder;
    // A copy of the font, because the test deletes the file and must not touch the real asset.
    const QString fontFile = folder.filePath(QStringLiteral("receipt.ttf"));
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(ReceiptService::kFontAsset), fontFile));
    CapturingPrintService service;
    ReceiptService receipts(service, fontFile);

    syncWait(printSale(receipts, ReceiptSale()));
    // Removed only after the first receipt is complete. The second can succeed only if the service
    // has kept the font it read.
    ASSERT_TRUE(QFile::remove(fontFile));
    syncWait(printSale(receipts, ReceiptSale()));
    ASSERT_EQ(service.jobs().size(), 2u);
    EXPECT_TRUE(PdfReadback::lines(service.jobs()[1].firstLayout)
                    .contains(QStringLiteral("TOTAL ₦3124.97")));
}

TEST_F(ReceiptDocumentTest, FailuresReachTheCallerUnchangedAndPrintNothing) {
    QTemporaryDir folder;
    // This file can be read but not used as a font, so it fails at a later step than the missing
    // file further down.
    const QString notAFont = folder.filePath(QStringLiteral("not-a-font.ttf"));
    QFile file(notAFont);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("plain text") > 0);
    // Closed so that the text is on disk before the service reads it.
    file.close();

    class RefusingPrintService : public PrintService {
    public:
        QCoro::Task<> submit(QString, Layout) override {
            // The co_return below is never reached, but it makes submit() a coroutine. The
            // exception is therefore kept in the task and rises where the task is awaited, not
            // from the call itself.
            throw Failure(QStringLiteral("The printer is out of paper"));
            co_return;
        }
    };
    RefusingPrintService refusing;
    CapturingPrintService capturing;
    const ReceiptSale sale;

    ReceiptService refused(refusing);
    // Compares the full message, so a caller that wrapped or reworded the failure would be
    // noticed.
    EXPECT_EQ(failureOf(printSale(refused, sale)), QStringLiteral("The printer is out of paper"));

    ReceiptService missingFont(capturing, folder.filePath(QStringLiteral("missing.ttf")));
    EXPECT_TRUE(failureOf(printSale(missingFont, sale)).contains(QStringLiteral("missing.ttf")));
    ReceiptService unusableFont(capturing, notAFont);
    EXPECT_EQ(failureOf(printSale(unusableFont, sale)),
              QStringLiteral("The font data is not a usable TrueType font"));
    // Covers the two font failures, which share this service: the font must be loaded before a job
    // is submitted, so neither leaves one behind.
    EXPECT_TRUE(capturing.jobs().empty());
}

}  // namespace

/*
 * Builds sale receipts and other roll documents as one-page PDF columns and hands them to the
 * print service. Both print paths load the fonts first, then build the page, then go through
 * submit(), which gives the service a callback that makes the PDF bytes on demand. A sale given as
 * separate values is first gathered into a Sale and then takes the same path as any other receipt,
 * by way of printSale(). The two font slots are the only state that changes between jobs, and the
 * styles copy them, so a page built before loading would fall back to the default face.
 */
#include "printing/receipt_service.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/print_service.h"
#include "printing/pdf_roll_document.h"
#include "printing/receipt_currency.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/number_text.h"
#include "utils/payment_method_text.h"

namespace {

constexpr double kBodySize = 9.0;

const FailurePattern kFontUnreadable(
    QT_TRANSLATE_NOOP("Failure", "The receipt font \"%1\" could not be read: %2"));

// A missing key and a JSON null both give an empty string, so optional fields need no check by the
// caller. A value of another type makes get() throw.
QString itemText(const JsonMap& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return {};
    }
    return QString::fromStdString(found->get<std::string>());
}

// A missing or null number counts as 0.0, so a checkout line that names no discount has none.
double itemNumber(const JsonMap& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        return 0.0;
    }
    return found->get<double>();
}

// A sale line from its checkout map, as far as the receipt prints it.
CartItem lineOf(const JsonMap& item) {
    CartItem line;
    line.product.id = itemText(item, "product_id");
    line.product.name = itemText(item, "product_name");
    // Price and quantity are required: at() throws when the key is missing, where the helpers
    // above would quietly print a zero.
    line.product.sellingPrice = item.at("unit_price").get<double>();
    line.quantity = item.at("quantity").get<std::int64_t>();
    line.discount = itemNumber(item, "discount");
    return line;
}

constexpr int kItemTable = 1;

// A row of the item table. The columns share the width 3 : 1 : 2 : 2 as long as the amounts
// fit; wider amounts take the room they need from the names, which wrap.
PdfRow tableRow(const QString& item, const QString& quantity, const QString& price,
                const QString& total, const PdfTextStyle& style) {
    // Of the 198.43 pt between the margins, the shares come to about 74.41, 24.80, 49.61 and 49.61
    // pt. The common table number makes the heading row and the sale lines use the same widths.
    return PdfRow{{{item, style, PdfAlign::Left, 3},
                   {quantity, style, PdfAlign::Right, 1, false},
                   {price, style, PdfAlign::Right, 2, false},
                   {total, style, PdfAlign::Right, 2, false}},
                  0.0,
                  kItemTable};
}

}  // namespace

ReceiptService::ReceiptService(PrintService& printService, QString fontAsset)
    : m_printService(printService), m_fontAsset(std::move(fontAsset)) {}

// The receipt is taken by value so that it lives in the coroutine frame while the fonts load and
// the job runs; a reference could dangle after a suspension.
QCoro::Task<> ReceiptService::print(PrintedReceipt receipt) {
    co_await _loadFonts();
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<> job = submit(jobName(receipt.sale), _buildDocument(receipt));
    co_await std::move(job);
}

QCoro::Task<> ReceiptService::printDocument(RollDocument document) {
    co_await _loadFonts();
    // The page copies the texts and faces it needs, so the temporary pair of faces may go once
    // this statement ends.
    QCoro::Task<> job =
        submit(document.jobName, PdfRollDocument::of(document, {m_regularFont, m_boldFont}));
    co_await std::move(job);
}

QCoro::Task<> ReceiptService::submit(QString jobName, PdfColumnDocument page) {
    // The callback shares ownership of the page and the byte cache and captures nothing from this
    // frame, so the service can keep or copy it. Copies use the same cache.
    auto document = std::make_shared<const PdfColumnDocument>(std::move(page));
    // Serialised once: the service may ask again and must get the very same bytes.
    auto bytes = std::make_shared<std::optional<QByteArray>>();
    // Serialising waits for the first call, so a Failure from toPdf() comes out of the callback,
    // not out of building the page. The cache then stays empty, and a later call tries again.
    PrintService::Layout layout = [document, bytes]() {
        if (!*bytes) {
            *bytes = document->toPdf();
        }
        return **bytes;
    };
    // Named, not built inside the co_await: GCC 12 destroys such temporaries twice.
    QCoro::Task<> job = m_printService.submit(std::move(jobName), std::move(layout));
    co_await std::move(job);
}

QCoro::Task<> ReceiptService::printReceipt(BusinessInfo business,
                                           std::optional<QString> cashierName,
                                           std::vector<JsonMap> items, QString paymentMethod,
                                           QString receiptNumber, std::optional<QString> tillName,
                                           double amountPaid, double changeDue, double discount,
                                           double subtotal, double total, double vatAmount,
                                           double vatRate, std::optional<QString> voucherCode) {
    Sale sale;
    // An absent cashier becomes an empty name, which is what _buildDocument() tests to leave the
    // line out.
    sale.cashierName = cashierName.value_or(QString());
    for (const JsonMap& item : items) {
        sale.items.push_back(lineOf(item));
    }
    sale.paymentMethod = std::move(paymentMethod);
    sale.receiptNumber = std::move(receiptNumber);
    sale.tillName = std::move(tillName);
    sale.amountPaid = amountPaid;
    sale.changeDue = changeDue;
    sale.discount = discount;
    sale.subtotal = subtotal;
    sale.total = total;
    sale.vatAmount = vatAmount;
    sale.vatRate = vatRate;
    sale.voucherCode = std::move(voucherCode);
    // Named, not built inside the co_await: GCC 12 destroys such temporaries twice.
    QCoro::Task<> job = printSale(std::move(business), std::move(sale));
    co_await std::move(job);
}

QCoro::Task<> ReceiptService::_loadFonts() {
    // The regular slot marks the work as done. If the file cannot be opened or its bytes are
    // refused, the slot stays empty and the next print tries again.
    if (m_regularFont) {
        co_return;
    }
    QFile file(m_fontAsset);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(kFontUnreadable.arg(m_fontAsset, file.errorString()));
    }
    const QByteArray data = file.readAll();
    m_regularFont = PdfFont::fromTrueType(data);
    m_boldFont = PdfFont::fromTrueType(data);
}

QString ReceiptService::_getCurrencySymbol(const QString& code) {
    return ReceiptCurrency::symbol(code);
}

PdfTextStyle ReceiptService::_style(double size, bool bold, std::optional<QColor> color) const {
    return PdfTextStyle{size, bold ? QFont::Bold : QFont::Normal, bold ? m_boldFont : m_regularFont,
                        color};
}

// The value's flex of 0 keeps it at its text width, and the label takes what is left.
PdfRow ReceiptService::_row(QString label, QString value, bool bold) const {
    const PdfTextStyle style = _style(kBodySize, bold);
    return PdfRow{{{std::move(label), style, PdfAlign::Left, 1},
                   {std::move(value), style, PdfAlign::Right, 0}},
                  2.0};
}

// Adds the pieces from top to bottom, so the order of the add() calls is the order on paper.
// Optional lines are skipped whole, which leaves no blank line behind. Call it after _loadFonts().
PdfColumnDocument ReceiptService::_buildDocument(const PrintedReceipt& receipt) const {
    const BusinessInfo& business = receipt.business;
    const Sale& sale = receipt.sale;
    const QString symbol = _getCurrencySymbol(business.currency);
    // Captures the symbol by reference, which holds because the lambda does not leave this
    // function.
    const auto money = [&symbol](double amount) { return formatMoney(symbol, amount); };
    const PdfTextStyle body = _style(kBodySize);

    PdfColumnDocument document({kPageWidth, kMargin});
    document.setTitle(QCoreApplication::translate("Receipt", "Receipt %1").arg(sale.receiptNumber));
    document.add(PdfText{business.businessName, _style(14, true), PdfAlign::Centre});
    if (!business.businessAddress.isEmpty()) {
        document.add(PdfText{business.businessAddress, body, PdfAlign::Centre});
    }
    if (!business.phoneNumber.isEmpty()) {
        document.add(
            PdfText{QCoreApplication::translate("Receipt", "Tel: %1").arg(business.phoneNumber),
                    body, PdfAlign::Centre});
    }
    if (receipt.isCopy) {
        document.add(PdfText{copyMark(), _style(11, true), PdfAlign::Centre});
    }
    document.add(PdfGap{8});
    document.add(PdfDivider{});
    document.add(PdfText{
        QCoreApplication::translate("Receipt", "Receipt: %1").arg(sale.receiptNumber), body});
    // Shown in the machine's local time zone, in a fixed format that does not follow the locale.
    const QString printedAt =
        receipt.printedAt.toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    document.add(PdfText{QCoreApplication::translate("Receipt", "Date: %1").arg(printedAt), body});
    if (!sale.cashierName.isEmpty()) {
        document.add(PdfText{
            QCoreApplication::translate("Receipt", "Cashier: %1").arg(sale.cashierName), body});
    }
    if (sale.tillName) {
        document.add(
            PdfText{QCoreApplication::translate("Receipt", "Till: %1").arg(*sale.tillName), body});
    }
    document.add(PdfDivider{});
    document.add(PdfGap{4});
    // The headings go through the same helper as the lines below, so column order, alignment and
    // table number have to change there, for both at once.
    document.add(tableRow(QCoreApplication::translate("Receipt", "Item"),
                          QCoreApplication::translate("Receipt", "Qty"),
                          QCoreApplication::translate("Receipt", "Price"),
                          QCoreApplication::translate("Receipt", "Total"),
                          _style(kBodySize, true)));
    document.add(PdfDivider{});
    for (const CartItem& item : sale.items) {
        // The unit price is the symbol followed by the shortest text of the number and bypasses
        // formatMoney(), while the line total goes through it. The two can therefore differ in
        // format.
        document.add(tableRow(item.product.name, QString::number(item.quantity),
                              symbol + shortestDoubleText(item.product.sellingPrice),
                              money(item.lineTotal()), body));
    }
    document.add(PdfDivider{});
    document.add(PdfGap{4});
    document.add(_row(QCoreApplication::translate("Receipt", "Subtotal"), money(sale.subtotal)));
    // A discount of 0 prints no row, even if the sale has a voucher code. With the code SAVE10 and
    // a discount of 5, the label is "Voucher (SAVE10)" and the minus sign goes before the
    // formatted 5.
    if (sale.discount > 0) {
        document.add(
            _row(sale.voucherCode
                     ? QCoreApplication::translate("Receipt", "Voucher (%1)").arg(*sale.voucherCode)
                     : QCoreApplication::translate("Receipt", "Discount"),
                 QStringLiteral("-") + money(sale.discount)));
    }
    // In "VAT (%1%)" only %1 is replaced and the last percent sign stays, so a rate text of 7.5
    // gives "VAT (7.5%)".
    if (sale.vatAmount > 0) {
        document.add(_row(QCoreApplication::translate("Receipt", "VAT (%1%)")
                              .arg(shortestDoubleText(sale.vatRate)),
                          money(sale.vatAmount)));
    }
    document.add(PdfDivider{});
    document.add(_row(QCoreApplication::translate("Receipt", "TOTAL"), money(sale.total), true));
    document.add(PdfGap{4});
    document.add(_row(QCoreApplication::translate("Receipt", "Paid (%1)")
                          .arg(paymentMethodText(sale.paymentMethod)),
                      money(sale.amountPaid)));
    // Unlike discount and VAT, the change has no condition and is printed even when it is 0.
    document.add(_row(QCoreApplication::translate("Receipt", "Change"), money(sale.changeDue)));
    document.add(PdfGap{12});
    document.add(PdfText{QCoreApplication::translate("Receipt", "Thank you for shopping with us!"),
                         body, PdfAlign::Centre});
    document.add(PdfText{QCoreApplication::translate("Receipt", "Powered by Ovanta Dorix"),
                         _style(8, false, QColor(117, 117, 117)), PdfAlign::Centre});
    return document;
}

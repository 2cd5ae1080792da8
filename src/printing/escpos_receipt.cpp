/*
 * Builds the receipt of a sale as one raw ESC/POS job and holds the code page conversion that the
 * other text builders share. Text passes through toCodePage, which maps each character to one
 * byte, so sizes in bytes can be counted as columns. Amounts get the prefix that currencyPrefix
 * chooses once per receipt. encode then writes from top to bottom into an EscPosText, which wraps
 * and pads the lines, and returns its bytes after the cut.
 */
#include "printing/escpos_receipt.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "printing/escpos_text.h"
#include "printing/receipt_currency.h"
#include "printing/receipt_printer.h"
#include "utils/number_text.h"
#include "utils/payment_method_text.h"

namespace EscPosReceipt {

namespace {

// The characters of the bytes 0x80 to 0xFF of PC858 (PC850 with the euro sign at 0xD5).
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The PC858 byte of a character, or nothing when the code page lacks it, which lets toCodePage
// print a question mark and currencyPrefix choose another text.
std::optional<char> byteOf(char32_t character) {
    // Control characters would be commands to the printer: a name never sends any.
    if (character < 0x20 || character == 0x7F) {
        return ' ';
    }
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
    if (found == kUpperHalf.end()) {
        return std::nullopt;
    }
    // The table starts at byte 0x80, so the position found is added to that: é (0x00E9) stands at
    // index 2 and becomes 0x82.
    return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace

QByteArray toCodePage(const QString& text) {
    QByteArray result;
    // Whole code points, not UTF-16 units: a character outside the basic plane becomes one
    // question mark, where its two surrogates would give two.
    for (const char32_t character : text.toUcs4()) {
        result.append(byteOf(character).value_or('?'));
    }
    return result;
}

QByteArray currencyPrefix(const QString& currencyCode) {
    const QString symbol = ReceiptCurrency::symbol(currencyCode);
    const QList<uint> characters = symbol.toUcs4();
    // One character missing from the code page rejects the whole symbol, as a symbol with a
    // question mark in it would not name the currency.
    const bool printable = std::all_of(characters.begin(), characters.end(), [](uint character) {
        return byteOf(character).has_value();
    });
    return toCodePage(printable ? symbol : currencyCode);
}

QByteArray drawerKick() {
    // The two times count in steps of 2 ms: 25 is 50 ms on and 250 is 500 ms off. The 0 selects
    // pin 2.
    return EscPosText::command({0x1B, 'p', 0, 25, 250});
}

QByteArray encode(const BusinessInfo& business, const Sale& sale, const QDateTime& printedAt,
                  bool isCopy) {
    const QByteArray prefix = currencyPrefix(business.currency);
    const auto money = [&prefix](double amount) {
        return prefix + toCodePage(formatMoney(QString(), amount));
    };

    EscPosText text;
    // Comes first, since the reset would undo any mode set earlier and the bytes that follow are
    // read in the code page chosen here.
    text.begin();
    text.align(EscPosText::Align::Centre);
    text.bold(true);
    text.doubleHeight(true);
    text.wrappedLines(business.businessName);
    text.doubleHeight(false);
    text.bold(false);
    if (!business.businessAddress.isEmpty()) {
        text.wrappedLines(business.businessAddress);
    }
    if (!business.phoneNumber.isEmpty()) {
        text.wrappedLines(
            QCoreApplication::translate("Receipt", "Tel: %1").arg(business.phoneNumber));
    }
    if (isCopy) {
        text.bold(true);
        text.wrappedLines(ReceiptPrinter::copyMark());
        text.bold(false);
    }
    text.align(EscPosText::Align::Left);
    text.line({});
    text.divider();
    text.wrappedLines(
        QCoreApplication::translate("Receipt", "Receipt: %1").arg(sale.receiptNumber));
    text.wrappedLines(QCoreApplication::translate("Receipt", "Date: %1")
                          .arg(printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    if (!sale.cashierName.isEmpty()) {
        text.wrappedLines(
            QCoreApplication::translate("Receipt", "Cashier: %1").arg(sale.cashierName));
    }
    if (sale.tillName) {
        text.wrappedLines(QCoreApplication::translate("Receipt", "Till: %1").arg(*sale.tillName));
    }
    text.divider();
    QList<QList<QByteArray>> rows;
    // The unit price with two decimals like every other amount: a price column of 1250.4 beside
    // 1250.40 reads as a misprint on a till roll.
    for (const CartItem& item : sale.items) {
        // The cells must keep the order of the headings passed to the table below, which pairs
        // them by position.
        rows.append({toCodePage(item.product.name), QByteArray::number(item.quantity),
                     money(item.product.sellingPrice), money(item.lineTotal())});
    }
    text.table({toCodePage(QCoreApplication::translate("Receipt", "Item")),
                toCodePage(QCoreApplication::translate("Receipt", "Qty")),
                toCodePage(QCoreApplication::translate("Receipt", "Price")),
                toCodePage(QCoreApplication::translate("Receipt", "Total"))},
               rows);
    text.divider();
    text.valueRow(QCoreApplication::translate("Receipt", "Subtotal"), money(sale.subtotal));
    // Printed for a discount above zero; a voucher code, when there is one, takes the place of the
    // word Discount. The minus sign stands before the currency, as in -NGN.
    if (sale.discount > 0) {
        text.valueRow(
            sale.voucherCode
                ? QCoreApplication::translate("Receipt", "Voucher (%1)").arg(*sale.voucherCode)
                : QCoreApplication::translate("Receipt", "Discount"),
            '-' + money(sale.discount));
    }
    // Only %1 is replaced by the rate; the percent sign after it is printed.
    if (sale.vatAmount > 0) {
        text.valueRow(QCoreApplication::translate("Receipt", "VAT (%1%)")
                          .arg(shortestDoubleText(sale.vatRate)),
                      money(sale.vatAmount));
    }
    text.divider();
    // Bold leaves the character width as it is, so the total still ends in the last column.
    text.bold(true);
    text.valueRow(QCoreApplication::translate("Receipt", "TOTAL"), money(sale.total));
    text.bold(false);
    text.valueRow(QCoreApplication::translate("Receipt", "Paid (%1)")
                      .arg(paymentMethodText(sale.paymentMethod)),
                  money(sale.amountPaid));
    text.valueRow(QCoreApplication::translate("Receipt", "Change"), money(sale.changeDue));
    text.line({});
    text.align(EscPosText::Align::Centre);
    text.wrappedLines(QCoreApplication::translate("Receipt", "Thank you for shopping with us!"));
    text.smallFont(true);
    text.wrappedLines(QCoreApplication::translate("Receipt", "Powered by Ovanta Dorix"));
    text.smallFont(false);
    text.align(EscPosText::Align::Left);
    // Comes last, because text added after the cut would print on the next piece of paper.
    text.cut();
    return text.bytes();
}

}  // namespace EscPosReceipt

// The ESC/POS receipt of a sale whose texts and amounts come from outside (the back office's
// business record and answers, product names, what the cashier typed), read from a JSON
// document. The job sends the printer only the commands the receipt means, every line fits
// the 48 columns, and every amount shows with two decimals.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz_fields.h"
#include "fuzz_target.h"
#include "models/business_info.h"
#include "models/record_type_error.h"
#include "models/sale.h"
#include "printing/escpos_receipt.h"
#include "utils/json_map.h"
#include "utils/number_text.h"

namespace {

using namespace FuzzFields;

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;

Sale saleOf(const JsonMap& map) {
    Sale sale;
    sale.receiptNumber = text(map, "receipt_number").value_or(QString());
    sale.cashierName = text(map, "cashier_name").value_or(QString());
    sale.tillName = text(map, "till_name");
    sale.paymentMethod = text(map, "payment_method").value_or(QStringLiteral("cash"));
    sale.voucherCode = text(map, "voucher_code");
    sale.subtotal = number(map, "subtotal");
    sale.discount = number(map, "discount");
    sale.vatAmount = number(map, "vat_amount");
    sale.vatRate = number(map, "vat_rate");
    sale.total = number(map, "total");
    sale.amountPaid = number(map, "amount_paid");
    sale.changeDue = number(map, "change_due");
    const JsonMap& items = member(map, "items");
    if (items.is_array()) {
        for (const JsonMap& item : items) {
            CartItem line;
            line.product.name = text(item, "name").value_or(QString());
            line.product.sellingPrice = number(item, "unit_price");
            line.quantity =
                static_cast<std::int64_t>(std::clamp(number(item, "quantity", 1.0), -1e9, 1e9));
            line.discount = number(item, "discount");
            sale.items.push_back(line);
        }
    }
    return sale;
}

// The printed lines, once the receipt's own commands are taken out; a fault for any other
// control byte.
QList<QByteArray> printedLines(const QByteArray& job) {
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype at = 0; at < job.size(); ++at) {
        const char byte = job[at];
        const char next = at + 1 < job.size() ? job[at + 1] : '\0';
        if (byte == kEsc && next == '@') {
            at += 1;
        } else if (byte == kEsc && (next == 't' || next == 'a' || next == 'E' || next == 'M')) {
            at += 2;
        } else if (byte == kGs && next == '!') {
            at += 2;
        } else if (byte == kGs && next == 'V') {
            at += 3;
        } else if (byte == '\n') {
            lines.append(line);
            line.clear();
        } else if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
            fuzzFault("a control byte the receipt does not mean reached the printer");
        } else {
            line.append(byte);
        }
    }
    if (!line.isEmpty()) {
        fuzzFault("the job ends in the middle of a line");
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonMap input = JsonMap::parse(data, data + size, nullptr, false);
    if (input.is_discarded()) {
        return 0;
    }
    BusinessInfo business;
    try {
        business = BusinessInfo::fromMap(member(input, "business"));
    } catch (const RecordTypeError&) {
        return 0;
    }
    const Sale sale = saleOf(member(input, "sale"));
    const QByteArray job =
        EscPosReceipt::encode(business, sale, QDateTime(QDate(2024, 5, 1), QTime(9, 30)));

    const QList<QByteArray> lines = printedLines(job);
    for (const QByteArray& line : lines) {
        if (line.size() > EscPosReceipt::kColumns) {
            fuzzFault("a line is wider than the 48 columns of the roll");
        }
    }
    // Each amount, with its two decimals, whole on its line or wrapped only past the roll.
    const QByteArray prefix = EscPosReceipt::currencyPrefix(business.currency);
    const QByteArray all = lines.join("");
    for (const double amount : {sale.subtotal, sale.total, sale.amountPaid, sale.changeDue}) {
        const QByteArray shown = prefix + formatMoney(QString(), amount).toLatin1();
        if (!all.contains(shown)) {
            fuzzFault("an amount is not printed with its two decimals");
        }
    }
    return 0;
}

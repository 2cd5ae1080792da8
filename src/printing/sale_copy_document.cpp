/*
 * Turns a sale's history record and its detail into roll content, without laying anything out.
 * of() fills one RollDocument from top to bottom, so the order in which items are pushed is the
 * order of the document. The header comes from shopHeader(), which the shift report calls too. An
 * empty date, cashier or till leaves its line out, while an absent price or total shows as "-".
 */
#include "printing/sale_copy_document.h"

#include <QCoreApplication>
#include <QDateTime>

namespace SaleCopyDocument {

namespace {

// The sale's own date, as the receipt writes dates; text that is no date stays as it is.
QString saleDate(const QString& text) {
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Only the layout changes, with no conversion between time zones: "2024-03-05T14:07:09.250"
    // becomes "2024-03-05 14:07:09".
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : text;
}

}  // namespace

// The name is added even when it is empty. Address and telephone get a line only when they hold
// text, so a shop without them has no blank line or bare "Tel:" in its header.
std::vector<RollDocument::Item> shopHeader(const BusinessInfo& business) {
    std::vector<RollDocument::Item> header{
        RollDocument::Line{business.businessName, RollDocument::Style::Title}};
    if (!business.businessAddress.isEmpty()) {
        header.push_back(
            RollDocument::Line{business.businessAddress, RollDocument::Style::Centred});
    }
    if (!business.phoneNumber.isEmpty()) {
        header.push_back(RollDocument::Line{
            QCoreApplication::translate("Receipt", "Tel: %1").arg(business.phoneNumber),
            RollDocument::Style::Centred});
    }
    return header;
}

RollDocument of(const BusinessInfo& business, const SalesHistoryRecord& record,
                const SaleDetail& detail) {
    using Line = RollDocument::Line;
    using Style = RollDocument::Style;
    // The detail's number wins, and the history record's stands in when the detail has none. The
    // job name and the receipt line both use this one value, so they agree.
    const QString receiptNumber =
        detail.receiptNumber.isEmpty() ? record.receiptNumber : detail.receiptNumber;
    RollDocument document;
    document.jobName = QStringLiteral("Receipt_") + receiptNumber;
    document.currencyCode = business.currency;
    document.header = shopHeader(business);
    document.isCopy = true;
    auto& body = document.body;
    body.push_back(RollDocument::Gap{});
    body.push_back(RollDocument::Divider{});
    body.push_back(Line{QCoreApplication::translate("Receipt", "Receipt: %1").arg(receiptNumber),
                        Style::Plain});
    if (!record.saleDate.isEmpty()) {
        body.push_back(
            Line{QCoreApplication::translate("Receipt", "Date: %1").arg(saleDate(record.saleDate)),
                 Style::Plain});
    }
    if (!record.cashierName.isEmpty()) {
        body.push_back(
            Line{QCoreApplication::translate("Receipt", "Cashier: %1").arg(record.cashierName),
                 Style::Plain});
    }
    if (!record.tillName.isEmpty()) {
        body.push_back(Line{QCoreApplication::translate("Receipt", "Till: %1").arg(record.tillName),
                            Style::Plain});
    }
    body.push_back(RollDocument::Divider{});
    RollDocument::Table table{{QCoreApplication::translate("Receipt", "Item"),
                               QCoreApplication::translate("Receipt", "Qty"),
                               QCoreApplication::translate("Receipt", "Total")},
                              {}};
    // The cells of a row follow the order of the three headings. A line without a price shows "-",
    // not an amount of zero; both branches are wrapped in Value because a conditional needs one
    // common type.
    for (const SaleDetailLine& line : detail.items) {
        table.rows.push_back({line.productName, line.quantity,
                              line.totalPrice
                                  ? RollDocument::Value(RollDocument::Money{*line.totalPrice})
                                  : RollDocument::Value(QStringLiteral("-"))});
    }
    body.push_back(std::move(table));
    body.push_back(RollDocument::Divider{});
    // The total is the detail's own figure, not a sum of the rows above. The last argument makes
    // the row bold.
    body.push_back(RollDocument::Row{QCoreApplication::translate("Receipt", "TOTAL"),
                                     detail.total
                                         ? RollDocument::Value(RollDocument::Money{*detail.total})
                                         : RollDocument::Value(QStringLiteral("-")),
                                     true});
    body.push_back(RollDocument::Gap{});
    body.push_back(Line{QCoreApplication::translate("Receipt", "Thank you for shopping with us!"),
                        Style::Centred});
    body.push_back(
        Line{QCoreApplication::translate("Receipt", "Powered by Ovanta Dorix"), Style::Small});
    return document;
}

}  // namespace SaleCopyDocument

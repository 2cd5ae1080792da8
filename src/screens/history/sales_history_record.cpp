/*
 * Turns one map of the back office's answer into a sale record, with a fallback for each text but
 * the id, and formats amounts for display.
 */
#include "screens/history/sales_history_record.h"

#include "backoffice/answer_fields.h"
#include "utils/number_text.h"

using AnswerFields::amountOf;
using AnswerFields::textOf;

SalesHistoryRecord SalesHistoryRecord::fromMap(const JsonMap& map) {
    SalesHistoryRecord record;
    record.id = textOf(map, "id");
    record.receiptNumber = textOf(map, "receipt_number").value_or(QStringLiteral("N/A"));
    // sale_date wins, then created_at, then an empty text.
    record.saleDate = textOf(map, "sale_date").value_or(textOf(map, "created_at").value_or(""));
    record.itemCount = textOf(map, "item_count").value_or(QStringLiteral("0"));
    record.cashierName = textOf(map, "cashier_name").value_or("");
    record.tillName = textOf(map, "till_name").value_or("");
    record.paymentMethod = textOf(map, "payment_method").value_or(QStringLiteral("cash"));
    record.total = amountOf(map, "total");
    return record;
}

QString SalesHistoryRecord::moneyText(const QString& symbol, const std::optional<double>& amount) {
    // Tests for presence, not value: 0.0 goes to formatMoney, and only a missing amount gives the
    // dash.
    return amount ? formatMoney(symbol, *amount) : QStringLiteral("\u2014");
}

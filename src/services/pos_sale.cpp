/*
 * Shapes a sale into JSON for its two ways to the back office. An online sale becomes a checkout
 * record directly; a queued one first becomes a flat row with its lines as JSON text, and later a
 * record built from that row and the decoded lines. Both records share their main field names, so
 * a field added to one usually belongs in the other and in the row.
 */
#include "services/pos_sale.h"

#include <QUuid>
#include <string>

#include "models/map_fields.h"

namespace PosSale {

namespace {

// Keeps the key in the record with a null value when there is nothing to tell, unlike
// putWhenPresent, which leaves the key out.
JsonMap textOrNull(const std::optional<QString>& value) {
    return value ? JsonMap(value->toStdString()) : JsonMap();
}

void putWhenPresent(JsonMap& record, const char* key, const std::optional<QString>& value) {
    if (value) {
        record[key] = value->toStdString();
    }
}

// The counterpart of putWhenPresent for a stored row, where an absent value may be a null column.
void putWhenNotNull(JsonMap& record, const char* key, const JsonMap& row) {
    const JsonMap& value = MapFields::valueOrNull(row, key);
    if (!value.is_null()) {
        record[key] = value;
    }
}

}  // namespace

QString newSaleKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Both the online record and the queued text take their lines from here, so a sale has the same
// line fields whichever way it goes.
JsonMap lines(const CartList& items) {
    JsonMap list = JsonMap::array();
    for (const CartItem& item : items) {
        list.push_back(item.toCheckoutJson());
    }
    return list;
}

QString itemsJson(const CartList& items) {
    return QString::fromStdString(lines(items).dump());
}

// The sale key is not part of this record: checkout passes it to the client beside the record.
JsonMap onlineRecord(const Sale& sale) {
    JsonMap record = JsonMap::object();
    record["business_id"] = sale.businessId.toStdString();
    record["cashier_id"] = sale.cashierId.toStdString();
    record["cashier_name"] = sale.cashierName.toStdString();
    record["till_id"] = textOrNull(sale.tillId);
    record["till_name"] = textOrNull(sale.tillName);
    record["items"] = lines(sale.items);
    record["subtotal"] = sale.subtotal;
    record["discount"] = sale.discount;
    record["total"] = sale.total;
    record["amount_paid"] = sale.amountPaid;
    record["change_due"] = sale.changeDue;
    record["payment_method"] = sale.paymentMethod.toStdString();
    record["customer_name"] = textOrNull(sale.customerName);
    record["customer_phone"] = textOrNull(sale.customerPhone);
    putWhenPresent(record, "voucher_id", sale.voucherId);
    putWhenPresent(record, "voucher_code", sale.voucherCode);
    return record;
}

JsonMap syncRecord(const JsonMap& row, const JsonMap& lines, bool skipVoucher) {
    using MapFields::valueOrNull;
    JsonMap record = JsonMap::object();
    for (const char* key : {"business_id", "cashier_id", "cashier_name", "till_id", "till_name"}) {
        // A null in the row is copied as null, so these keys are present in each record, as they
        // are online.
        record[key] = valueOrNull(row, key);
    }
    record["items"] = lines;
    for (const char* key : {"subtotal", "discount", "total", "amount_paid", "change_due",
                            "payment_method", "customer_name", "customer_phone"}) {
        record[key] = valueOrNull(row, key);
    }
    // Voucher id and code go or stay together; skipping them leaves the figures as they were, so a
    // discount in the row is still sent.
    if (!skipVoucher) {
        putWhenNotNull(record, "voucher_id", row);
        putWhenNotNull(record, "voucher_code", row);
    }
    // The shift goes along only when the row has one.
    putWhenNotNull(record, "shift_id", row);
    return record;
}

JsonMap queuedSale(const Sale& sale, const QString& id, const QString& receiptNumber) {
    JsonMap row = JsonMap::object();
    row["id"] = id.toStdString();
    row["business_id"] = sale.businessId.toStdString();
    row["cashier_id"] = sale.cashierId.toStdString();
    row["cashier_name"] = sale.cashierName.toStdString();
    row["till_id"] = textOrNull(sale.tillId);
    row["till_name"] = textOrNull(sale.tillName);
    // Stored as text inside the row, not as a nested list; it has to be parsed again before
    // syncRecord can take it as lines.
    row["items_json"] = itemsJson(sale.items).toStdString();
    row["subtotal"] = sale.subtotal;
    row["discount"] = sale.discount;
    row["total"] = sale.total;
    row["amount_paid"] = sale.amountPaid;
    row["change_due"] = sale.changeDue;
    row["payment_method"] = sale.paymentMethod.toStdString();
    row["customer_name"] = textOrNull(sale.customerName);
    row["customer_phone"] = textOrNull(sale.customerPhone);
    row["receipt_number"] = receiptNumber.toStdString();
    putWhenPresent(row, "voucher_id", sale.voucherId);
    putWhenPresent(row, "voucher_code", sale.voucherCode);
    putWhenPresent(row, "shift_id", sale.shiftId);
    // An empty key is left out rather than stored as empty text; rowKey gives an empty string for
    // such a row.
    if (!sale.saleKey.isEmpty()) {
        row["sale_key"] = sale.saleKey.toStdString();
    }
    return row;
}

QString rowKey(const JsonMap& row) {
    const JsonMap& key = MapFields::valueOrNull(row, "sale_key");
    // A null or a value of another type reads as no key instead of throwing.
    return key.is_string() ? QString::fromStdString(key.get<std::string>()) : QString();
}

}  // namespace PosSale

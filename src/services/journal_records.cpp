/*
 * Turns sales, refunds, receipts, drawer openings, cash movements and audit entries into JSON
 * objects, and most of them back again. Writers put an explicit null where an optional value is
 * absent; readers check types and throw RecordTypeError instead of guessing. The key names are the
 * stored format, so a writer and its reader must change together and still accept the entries
 * already written. Some fields are left out on purpose, because the journal row around the record
 * holds them.
 */
#include "services/journal_records.h"

#include <algorithm>

#include "models/approval_rules.h"
#include "models/held_sale.h"
#include "models/map_fields.h"
#include "models/record_type_error.h"

namespace JournalRecords {

namespace {

using namespace MapFields;

// An absent value becomes JSON null, so its key is still written and an empty text stays distinct
// from no value.
JsonMap textOrNull(const std::optional<QString>& value) {
    return value ? JsonMap(value->toStdString()) : JsonMap();
}

// Takes whole and fractional JSON numbers alike. A missing key is seen as null and so throws too:
// an amount is not quietly read as 0.
double number(const JsonMap& record, const char* key) {
    const JsonMap& value = valueOrNull(record, key);
    if (!value.is_number()) {
        throw RecordTypeError(std::string("\"") + key + "\" must be a number, got " +
                              value.type_name());
    }
    return value.get<double>();
}

// Returns a reference into the record, not a copy, so the record must outlive the result.
const JsonMap& objectOf(const JsonMap& record, const char* key) {
    const JsonMap& value = valueOrNull(record, key);
    if (!value.is_object()) {
        throw RecordTypeError(std::string("\"") + key + "\" must be an object, got " +
                              value.type_name());
    }
    return value;
}

JsonMap numberOrNull(const std::optional<double>& value) {
    return value ? JsonMap(*value) : JsonMap();
}

// Only null or a missing key means "no value". Anything else goes through number(), so a text such
// as "7.50" throws and is not taken as absent.
std::optional<double> optionalNumber(const JsonMap& record, const char* key) {
    if (valueOrNull(record, key).is_null()) {
        return std::nullopt;
    }
    return number(record, key);
}

}  // namespace

// Amounts are stored as they stand in the sale, totals and VAT included, so that reading back
// needs no arithmetic. A field added here needs a fallback in saleOf, since earlier entries lack
// its key.
JsonMap saleRecord(const Sale& sale) {
    JsonMap record = JsonMap::object();
    record["sale_key"] = sale.saleKey.toStdString();
    record["business_id"] = sale.businessId.toStdString();
    record["cashier_id"] = sale.cashierId.toStdString();
    record["cashier_name"] = sale.cashierName.toStdString();
    record["customer_name"] = textOrNull(sale.customerName);
    record["customer_phone"] = textOrNull(sale.customerPhone);
    // The lines share the format of held sales, so a change to that format also changes what the
    // journal writes and can read.
    record["items"] = HeldSale::linesToJson(sale.items);
    record["payment_method"] = sale.paymentMethod.toStdString();
    record["amount_paid"] = sale.amountPaid;
    record["change_due"] = sale.changeDue;
    record["discount"] = sale.discount;
    record["subtotal"] = sale.subtotal;
    record["total"] = sale.total;
    record["vat_amount"] = sale.vatAmount;
    record["vat_rate"] = sale.vatRate;
    record["shift_id"] = textOrNull(sale.shiftId);
    record["till_id"] = textOrNull(sale.tillId);
    record["till_name"] = textOrNull(sale.tillName);
    record["voucher_code"] = textOrNull(sale.voucherCode);
    record["voucher_id"] = textOrNull(sale.voucherId);
    record["receipt_number"] = sale.receiptNumber.toStdString();
    record["is_offline"] = sale.isOffline;
    record["cash_rounding"] = sale.cashRounding;
    return record;
}

// The amounts up to the VAT rate are required, and one missing fails the whole read. The optional
// texts may be null, and a missing offline flag reads as false.
Sale saleOf(const JsonMap& record) {
    Sale sale;
    sale.saleKey = text(record, "sale_key");
    sale.businessId = text(record, "business_id");
    sale.cashierId = text(record, "cashier_id");
    sale.cashierName = text(record, "cashier_name");
    sale.customerName = optionalText(record, "customer_name");
    sale.customerPhone = optionalText(record, "customer_phone");
    sale.items = HeldSale::linesFromJson(valueOrNull(record, "items"));
    sale.paymentMethod = text(record, "payment_method");
    sale.amountPaid = number(record, "amount_paid");
    sale.changeDue = number(record, "change_due");
    sale.discount = number(record, "discount");
    sale.subtotal = number(record, "subtotal");
    sale.total = number(record, "total");
    sale.vatAmount = number(record, "vat_amount");
    sale.vatRate = number(record, "vat_rate");
    sale.shiftId = optionalText(record, "shift_id");
    sale.tillId = optionalText(record, "till_id");
    sale.tillName = optionalText(record, "till_name");
    sale.voucherCode = optionalText(record, "voucher_code");
    sale.voucherId = optionalText(record, "voucher_id");
    sale.receiptNumber = text(record, "receipt_number");
    sale.isOffline = optionalFlag(record, "is_offline").value_or(false);
    // Entries written before cash rounding existed were never rounded.
    if (!valueOrNull(record, "cash_rounding").is_null()) {
        // number() throws on a missing key, hence the check before it. Without the key the field
        // keeps the default that Sale gives it.
        sale.cashRounding = number(record, "cash_rounding");
    }
    return sale;
}

JsonMap businessRecord(const BusinessInfo& business) {
    JsonMap record = JsonMap::object();
    record["id"] = business.id.toStdString();
    record["business_name"] = business.businessName.toStdString();
    record["business_address"] = business.businessAddress.toStdString();
    record["phone_number"] = business.phoneNumber.toStdString();
    record["currency"] = business.currency.toStdString();
    return record;
}

BusinessInfo businessOf(const JsonMap& record) {
    BusinessInfo business;
    business.id = text(record, "id");
    business.businessName = text(record, "business_name");
    business.businessAddress = text(record, "business_address");
    business.phoneNumber = text(record, "phone_number");
    // The default that BusinessInfo starts with is passed as the fallback for a record without a
    // currency.
    business.currency = text(record, "currency", business.currency);
    return business;
}

// Each line keeps what it paid back beside its quantity, unit price and discount, so the sum paid
// need not be worked out again from the other three.
JsonMap refundRecord(const Refund& refund) {
    JsonMap lines = JsonMap::array();
    for (const RefundLine& line : refund.lines) {
        // A braced list of pairs that each start with a text becomes a JSON object, so every
        // refund line is an object within the array.
        lines.push_back({{"product_id", line.productId.toStdString()},
                         {"product_name", line.productName.toStdString()},
                         {"quantity", line.quantity},
                         {"unit_price", line.unitPrice},
                         {"discount", line.discount},
                         {"pay_back", line.payBack}});
    }
    JsonMap record = JsonMap::object();
    record["refund_key"] = refund.refundKey.toStdString();
    record["refund_number"] = refund.refundNumber.toStdString();
    record["business_id"] = refund.businessId.toStdString();
    record["till_id"] = refund.tillId.toStdString();
    record["till_name"] = refund.tillName.toStdString();
    record["shift_id"] = refund.shiftId.toStdString();
    record["staff_id"] = refund.staffId.toStdString();
    record["staff_name"] = refund.staffName.toStdString();
    record["approver_id"] = textOrNull(refund.approverId);
    record["original_receipt_number"] = refund.originalReceiptNumber.toStdString();
    record["items"] = std::move(lines);
    record["refund_method"] = refund.method.toStdString();
    record["total"] = refund.total;
    // What the shift reports add up for every refund.
    record["amount"] = refund.total;
    record["reason"] = refund.reason.toStdString();
    record["created_at"] = refund.createdAt.toStdString();
    record["is_offline"] = refund.isOffline;
    return record;
}

// The business and the sale are nested whole, not referred to by id, so a later change to the
// shop's name or address does not alter what this receipt said.
JsonMap receiptRecord(const PrintedReceipt& receipt) {
    JsonMap record = JsonMap::object();
    record["business"] = businessRecord(receipt.business);
    record["sale"] = saleRecord(receipt.sale);
    record["printed_at"] = receipt.printedAt.toIsoText().toStdString();
    record["is_copy"] = receipt.isCopy;
    return record;
}

// Both nested objects and the printing time are required. Only the copy flag has a fallback, and a
// record without it reads as an original.
PrintedReceipt receiptOf(const JsonMap& record) {
    PrintedReceipt receipt;
    receipt.business = businessOf(objectOf(record, "business"));
    receipt.sale = saleOf(objectOf(record, "sale"));
    const std::optional<Timestamp> printedAt = optionalTimestamp(record, "printed_at");
    if (!printedAt) {
        throw RecordTypeError("a printed receipt must say when it was printed");
    }
    receipt.printedAt = *printedAt;
    receipt.isCopy = optionalFlag(record, "is_copy").value_or(false);
    return receipt;
}

JsonMap drawerRecord(DrawerOccasion occasion, const QString& detail) {
    // NoSale has no branch of its own: it is what remains when none below matches. A new occasion
    // therefore needs a branch here and one in occasionOf, or it would be stored as "no_sale".
    const char* key = "no_sale";
    if (occasion == DrawerOccasion::Sale) {
        key = "sale";
    } else if (occasion == DrawerOccasion::CashMovement) {
        key = "cash_movement";
    } else if (occasion == DrawerOccasion::Refund) {
        key = "refund";
    }
    return {{"occasion", key}, {"detail", detail.toStdString()}};
}

// Stricter than the writer: a text that matches none of the four keys throws and does not fall
// back to NoSale.
DrawerOccasion occasionOf(const JsonMap& record) {
    const QString key = text(record, "occasion");
    if (key == QLatin1String("sale")) {
        return DrawerOccasion::Sale;
    }
    if (key == QLatin1String("cash_movement")) {
        return DrawerOccasion::CashMovement;
    }
    if (key == QLatin1String("no_sale")) {
        return DrawerOccasion::NoSale;
    }
    if (key == QLatin1String("refund")) {
        return DrawerOccasion::Refund;
    }
    throw RecordTypeError("a drawer opening of no known occasion");
}

JsonMap movementRecord(const CashMovement& movement) {
    JsonMap record = JsonMap::object();
    record["movement"] = CashMovement::keyOf(movement.kind).toStdString();
    record["amount"] = movement.amount;
    record["reason"] = movement.reason.toStdString();
    return record;
}

// Fills the kind, amount and reason only. The caller adds the staff name and the time from the
// journal row, as the record does not hold them.
CashMovement movementOf(const JsonMap& record) {
    const std::optional<CashMovement::Kind> kind = CashMovement::kindOf(text(record, "movement"));
    if (!kind) {
        throw RecordTypeError("a cash movement of no known kind");
    }
    CashMovement movement;
    movement.kind = *kind;
    movement.amount = number(record, "amount");
    movement.reason = text(record, "reason");
    return movement;
}

// Holds no cashier, shift or till: those go into the row's own columns, and a reader has to put
// them back.
JsonMap auditRecord(const AuditEntry& entry) {
    JsonMap record = JsonMap::object();
    record["action"] = ApprovalRules::key(entry.action).toStdString();
    // The moment of the action itself: the entry is dated when it is written.
    record["at"] = entry.at.toIsoText().toStdString();
    if (entry.approver) {
        record["approver"] = {{"id", entry.approver->id.toStdString()},
                              {"full_name", entry.approver->fullName.toStdString()},
                              {"role", entry.approver->role.toStdString()}};
    } else {
        // Written as null so that the reader can tell "no approval needed" from an approver whose
        // fields are broken.
        record["approver"] = nullptr;
    }
    record["product_id"] = textOrNull(entry.productId);
    record["product_name"] = textOrNull(entry.productName);
    record["before"] = numberOrNull(entry.before);
    record["after"] = numberOrNull(entry.after);
    record["reason"] = textOrNull(entry.reason);
    return record;
}

AuditEntry auditOf(const JsonMap& record) {
    const QString key = text(record, "action");
    const auto& actions = ApprovalRules::actions();
    // The stored text is compared with the key of every action the rules list, so key() is the one
    // place that maps the two. Changing a key, or taking an action off the list, makes the entries
    // stored under it unreadable.
    const auto action = std::find_if(actions.begin(), actions.end(), [&key](ApprovalAction known) {
        return ApprovalRules::key(known) == key;
    });
    if (action == actions.end()) {
        throw RecordTypeError("an audit row of no known action");
    }
    AuditEntry entry;
    entry.action = *action;
    // The time has no fallback: the row's own date is that of the writing, which may differ from
    // that of the action.
    const std::optional<Timestamp> at = optionalTimestamp(record, "at");
    if (!at) {
        throw RecordTypeError("an audit row without its time");
    }
    entry.at = *at;
    // Tested for null first because objectOf throws on it. An approver that is present must be an
    // object.
    if (!valueOrNull(record, "approver").is_null()) {
        const JsonMap& approver = objectOf(record, "approver");
        entry.approver =
            Approver{text(approver, "id"), text(approver, "full_name"), text(approver, "role")};
    }
    entry.productId = optionalText(record, "product_id");
    entry.productName = optionalText(record, "product_name");
    // Each side is read on its own, so an entry may come back with only one of the two amounts.
    entry.before = optionalNumber(record, "before");
    entry.after = optionalNumber(record, "after");
    entry.reason = optionalText(record, "reason");
    return entry;
}

}  // namespace JournalRecords

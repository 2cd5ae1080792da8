/*
 * Adds journal rows to the report it is given. addRows sends each row by its kind to the sales
 * figures, the cash movements, the drawer count or the refund and void tallies. Everything
 * accumulates, so rows passed twice count twice. The order of rows decides the first and last
 * receipt and the order of the movements.
 */
#include "services/shift_figures.h"

#include "services/journal_records.h"

namespace {

// The reference is good only until the next method is added, since that may move the vector's
// elements.
ShiftReport::MethodTotal& methodTotal(ShiftReport& report, const QString& method) {
    for (ShiftReport::MethodTotal& total : report.byMethod) {
        if (total.method == method) {
            return total;
        }
    }
    report.byMethod.push_back({method, 0, 0.0});
    return report.byMethod.back();
}

// A record without a numeric amount still counts: one of 5.00 and one without give a count of 2
// and an amount of 5.00.
void addTally(ShiftReport::Tally& tally, const JsonMap& record) {
    ++tally.count;
    const auto amount = record.find("amount");
    if (amount != record.end() && amount->is_number()) {
        tally.amount += amount->get<double>();
    }
}

void addSale(ShiftReport& report, const Sale& sale) {
    if (!report.firstReceipt) {
        report.firstReceipt = sale.receiptNumber;
    }
    report.lastReceipt = sale.receiptNumber;
    ++report.saleCount;
    report.salesTotal += sale.total;
    ShiftReport::MethodTotal& byMethod = methodTotal(report, sale.paymentMethod);
    ++byMethod.count;
    byMethod.amount += sale.total;
    if (sale.voucherCode && sale.discount > 0.0) {
        ++report.vouchers.count;
        report.vouchers.amount += sale.discount;
    }
    report.vat += sale.vatAmount;
    if (sale.paymentMethod == QLatin1String("cash")) {
        report.cashRounding += sale.cashRounding;
        report.cashTendered += sale.amountPaid;
        report.changeGiven += sale.changeDue;
    }
}

}  // namespace

namespace ShiftFigures {

void addRows(ShiftReport& report, const std::vector<JournalRow>& rows) {
    // Entered up front so that a shift without card sales still shows card at zero; other methods
    // are appended as they turn up.
    for (const char* method : {"cash", "card", "transfer"}) {
        methodTotal(report, QString::fromLatin1(method));
    }
    for (const JournalRow& row : rows) {
        if (row.kind == QLatin1String(JournalRecords::kSale)) {
            addSale(report, JournalRecords::saleOf(row.record));
        } else if (row.kind == QLatin1String(JournalRecords::kCashMovement)) {
            CashMovement movement = JournalRecords::movementOf(row.record);
            movement.staffName = row.staffName;
            movement.madeAt = row.recordedAt;
            report.movements.push_back(std::move(movement));
        } else if (row.kind == QLatin1String(JournalRecords::kDrawer)) {
            if (JournalRecords::occasionOf(row.record) == JournalRecords::DrawerOccasion::NoSale) {
                ++report.drawerOpeningsWithoutSale;
            }
        } else if (row.kind == QLatin1String(JournalRecords::kRefund)) {
            // Refunds and voids are tallied apart and take nothing off the sales or method totals.
            addTally(report.refunds, row.record);
        } else if (row.kind == QLatin1String(JournalRecords::kVoid)) {
            addTally(report.voids, row.record);
        }
    }
}

}  // namespace ShiftFigures

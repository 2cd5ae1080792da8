/*
 * Lays out a shift's figures as the items of a roll document, section by section. of() sets the
 * job name, currency and header, then hands the same body to one add function after another; each
 * only appends, so the order of the calls is the order of the sections. X and Z reports share this
 * path: the kind changes the heading, the closing time and how far the cash section goes. The
 * figures come ready from the ShiftReport, apart from the cash sums per kind of movement and the
 * difference of the count, which are worked out here.
 */
#include "printing/shift_report_document.h"

#include <QCoreApplication>

#include "printing/sale_copy_document.h"
#include "utils/number_text.h"
#include "utils/payment_method_text.h"

namespace {

using Line = RollDocument::Line;
using Money = RollDocument::Money;
using Row = RollDocument::Row;
using Style = RollDocument::Style;

// Converts to the terminal's local time first, so that the paper agrees with the clock on the
// wall, and leaves the seconds out.
QString timeText(const Timestamp& moment) {
    return moment.toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Serves twice: as the start of a movement's cell in addMovements() and as the label of the sums
// in addCash(). The switch has no default, so a compiler that checks enum switches can point out a
// kind added later; a value outside the enum gives an empty text.
QString movementText(CashMovement::Kind kind) {
    switch (kind) {
        case CashMovement::Kind::PaidIn:
            return QCoreApplication::translate("ShiftReport", "Paid in");
        case CashMovement::Kind::PaidOut:
            return QCoreApplication::translate("ShiftReport", "Paid out");
        case CashMovement::Kind::SafeDrop:
            return QCoreApplication::translate("ShiftReport", "Safe drops");
    }
    return {};
}

// A figure of the back office's as a number where it is one, as it came otherwise.
RollDocument::Value answered(const std::optional<QString>& figure) {
    // An absent figure reads "none", which keeps it apart from a real zero.
    if (!figure) {
        return QCoreApplication::translate("ShiftReport", "none");
    }
    // A number becomes Money, so that the printer writes it with the currency symbol like the
    // till's own amounts. Text that does not parse is passed on unchanged, so nothing the back
    // office answered is dropped.
    if (const std::optional<double> amount = parseDecimal(*figure)) {
        return Money{*amount};
    }
    return *figure;
}

// Starts a section: every heading added through here has a divider above it, so callers add none
// of their own.
void addTitle(std::vector<RollDocument::Item>& body, const QString& heading) {
    body.push_back(RollDocument::Divider{});
    body.push_back(Line{heading, Style::Heading});
}

// A Z report is known by its number, in the heading and again in the "Report" row: number 12 gives
// "Z REPORT 12" and "12". An X report has no number and shows "X" in that row.
void addWho(std::vector<RollDocument::Item>& body, const ShiftReport& report) {
    const bool isZ = report.kind == ShiftReport::Kind::Z;
    body.push_back(RollDocument::Gap{});
    body.push_back(Line{isZ ? QCoreApplication::translate("ShiftReport", "Z REPORT %1")
                                  .arg(report.zNumber.value_or(0))
                            : QCoreApplication::translate("ShiftReport", "X REPORT"),
                        Style::Heading});
    body.push_back(RollDocument::Divider{});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Report"),
                       isZ ? QString::number(report.zNumber.value_or(0)) : QStringLiteral("X")});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Till"), report.tillName});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Cashier"), report.cashierName});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Opened"),
                       report.openedAt ? timeText(*report.openedAt)
                                       : QCoreApplication::translate("ShiftReport", "unknown")});
    // A Z takes the moment it was made as the closing time, so "Closed" and "Printed" show the
    // same time. An X is made while the shift is still open and says "now".
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Closed"),
            isZ ? timeText(report.madeAt) : QCoreApplication::translate("ShiftReport", "now")});
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Printed"), timeText(report.madeAt)});
}

void addSales(std::vector<RollDocument::Item>& body, const ShiftReport& report) {
    addTitle(body, QCoreApplication::translate("ShiftReport", "SALES"));
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Sales"),
                       QString::number(report.saleCount)});
    // A shift without sales has no first or last receipt; both rows stay and read "none".
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "First receipt"),
            report.firstReceipt.value_or(QCoreApplication::translate("ShiftReport", "none"))});
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Last receipt"),
            report.lastReceipt.value_or(QCoreApplication::translate("ShiftReport", "none"))});
    RollDocument::Table methods{{QCoreApplication::translate("ShiftReport", "Payment"),
                                 QCoreApplication::translate("ShiftReport", "Count"),
                                 QCoreApplication::translate("ShiftReport", "Total")},
                                {}};
    // One row for each payment method in the order the report lists them. The "TOTAL SALES" row
    // below takes the report's own total and does not add these rows up.
    for (const ShiftReport::MethodTotal& total : report.byMethod) {
        methods.rows.push_back(
            {paymentMethodText(total.method), QString::number(total.count), Money{total.amount}});
    }
    body.push_back(methods);
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "TOTAL SALES"),
                       Money{report.salesTotal}, true});
    // The count goes in as the number for %n, which also lets a translation choose its plural
    // form; the nullptr is the unused disambiguation. Three vouchers give "Voucher discounts (3)".
    // Refunds and voids below work the same way.
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Voucher discounts (%n)", nullptr,
                                                   report.vouchers.count),
                       Money{report.vouchers.amount}});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "VAT"), Money{report.vat}});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Cash rounding"),
                       Money{report.cashRounding}});
    body.push_back(Row{
        QCoreApplication::translate("ShiftReport", "Refunds (%n)", nullptr, report.refunds.count),
        Money{report.refunds.amount}});
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Voids (%n)", nullptr, report.voids.count),
            Money{report.voids.amount}});
}

void addMovements(std::vector<RollDocument::Item>& body, const ShiftReport& report) {
    addTitle(body, QCoreApplication::translate("ShiftReport", "CASH MOVEMENTS"));
    // Without movements the section says "none" instead of showing a table with headings and no
    // rows.
    if (report.movements.empty()) {
        body.push_back(Line{QCoreApplication::translate("ShiftReport", "none"), Style::Centred});
    } else {
        RollDocument::Table movements{{QCoreApplication::translate("ShiftReport", "Movement"),
                                       QCoreApplication::translate("ShiftReport", "Time"),
                                       QCoreApplication::translate("ShiftReport", "Amount")},
                                      {}};
        for (const CashMovement& movement : report.movements) {
            // The first cell joins kind and reason, as in "Paid out: Petty cash". The amount is
            // printed as the movement holds it, so it is the kind that tells which way the cash
            // went.
            movements.rows.push_back(
                {movementText(movement.kind) + QStringLiteral(": ") + movement.reason,
                 movement.madeAt.toLocal().toQDateTime().toString(QStringLiteral("HH:mm")),
                 Money{movement.amount}});
        }
        body.push_back(movements);
    }
    // Stands outside the branch above, so the count of openings prints even for a shift without
    // movements.
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Drawer openings without a sale"),
                       QString::number(report.drawerOpeningsWithoutSale)});
}

// Lists what makes up the drawer's cash, then the expected amount. An X report ends there; a Z
// goes on with the count and the back office's answer.
void addCash(std::vector<RollDocument::Item>& body, const ShiftReport& report) {
    addTitle(body, QCoreApplication::translate("ShiftReport", "CASH"));
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Opening float"),
                       Money{report.openingFloat}});
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Cash taken"), Money{report.cashTendered}});
    // Negated because change leaves the drawer: 500 given back prints as -500 under the cash
    // taken.
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Change given"),
                       Money{-report.changeGiven}});
    // Goes through all movements once per kind, in a fixed order. It adds drawerChange() and not
    // the plain amount, since these rows show the effect on the drawer. A kind without movements
    // still gets its row, with a sum of zero.
    for (const CashMovement::Kind kind :
         {CashMovement::Kind::PaidIn, CashMovement::Kind::PaidOut, CashMovement::Kind::SafeDrop}) {
        double sum = 0.0;
        for (const CashMovement& movement : report.movements) {
            if (movement.kind == kind) {
                sum += movement.drawerChange();
            }
        }
        body.push_back(Row{movementText(kind), Money{sum}});
    }
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "EXPECTED CASH"),
                       Money{report.expectedCash()}, true});
    // Count and reconciliation belong to closing the shift, so an X report leaves before them.
    if (report.kind != ShiftReport::Kind::Z) {
        return;
    }
    if (report.countedCash) {
        body.push_back(Row{QCoreApplication::translate("ShiftReport", "Counted cash"),
                           Money{*report.countedCash}});
        // Counted less expected: 9800 counted against 10000 expected gives -200, so a negative
        // figure means cash is short and a positive one that there is too much.
        body.push_back(Row{QCoreApplication::translate("ShiftReport", "Difference"),
                           Money{*report.countedCash - report.expectedCash()}, true});
    }
    addTitle(body, QCoreApplication::translate("ShiftReport", "BACK OFFICE"));
    // A Z closed without the back office has no answer to show. The section keeps its heading and
    // says so, so that the gap is explained on the paper.
    if (!report.reconciliation) {
        body.push_back(
            Line{QCoreApplication::translate("ShiftReport", "Closed offline: no reconciliation"),
                 Style::Centred});
        return;
    }
    const Reconciliation& answer = *report.reconciliation;
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Expected cash"),
                       answered(answer.expectedCash)});
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Counted"), answered(answer.closingCount)});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Discrepancy"),
                       answered(answer.discrepancy)});
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Total sales"),
                       answered(answer.totalSales)});
    // The count is passed on as text and not through answered(), which would turn "42" into an
    // amount of money.
    body.push_back(
        Row{QCoreApplication::translate("ShiftReport", "Transactions"),
            answer.transactionCount.value_or(QCoreApplication::translate("ShiftReport", "none"))});
}

// Prints the number of waiting sales, then each receipt number on a line of its own. With nothing
// waiting the row shows 0 and no lines follow.
void addUnsent(std::vector<RollDocument::Item>& body, const ShiftReport& report) {
    addTitle(body, QCoreApplication::translate("ShiftReport", "NOT YET SENT"));
    body.push_back(Row{QCoreApplication::translate("ShiftReport", "Sales waiting to be sent"),
                       QString::number(report.unsentReceipts.size())});
    for (const QString& receipt : report.unsentReceipts) {
        body.push_back(Line{receipt, Style::Plain});
    }
}

}  // namespace

namespace ShiftReportDocument {

RollDocument of(const BusinessInfo& business, const ShiftReport& report) {
    RollDocument document;
    const QString stamp = report.madeAt.toQDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // A Z is named by its number. An X has none, so the moment it was made, down to the second,
    // tells one X job from another.
    document.jobName = report.kind == ShiftReport::Kind::Z
                           ? QStringLiteral("ZReport_%1").arg(report.zNumber.value_or(0))
                           : QStringLiteral("XReport_") + stamp;
    document.currencyCode = business.currency;
    document.header = SaleCopyDocument::shopHeader(business);
    auto& body = document.body;
    addWho(body, report);
    addSales(body, report);
    addMovements(body, report);
    addCash(body, report);
    addUnsent(body, report);
    body.push_back(RollDocument::Gap{});
    // Uses the "Receipt" translation context, so the footer shares its translation with the copy
    // of a sale.
    body.push_back(
        Line{QCoreApplication::translate("Receipt", "Powered by Ovanta Dorix"), Style::Small});
    return document;
}

}  // namespace ShiftReportDocument

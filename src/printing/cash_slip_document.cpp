/*
 * Builds the slip for one cash movement as a RollDocument. The job name, currency and shop header
 * are set first, then the body is appended from top to bottom, so the order of the push_back calls
 * is the order on the slip. Texts are translated while the document is built, and a later change
 * of language does not alter it.
 */
#include "printing/cash_slip_document.h"

#include <QCoreApplication>

#include "printing/sale_copy_document.h"

namespace CashSlipDocument {

// Without a default case, compilers can warn when a new kind is not handled. The empty return
// serves only a value outside the listed kinds.
QString headingOf(CashMovement::Kind kind) {
    switch (kind) {
        case CashMovement::Kind::PaidIn:
            return QCoreApplication::translate("CashSlip", "PAID IN");
        case CashMovement::Kind::PaidOut:
            return QCoreApplication::translate("CashSlip", "PAID OUT");
        case CashMovement::Kind::SafeDrop:
            return QCoreApplication::translate("CashSlip", "SAFE DROP");
    }
    return {};
}

RollDocument of(const BusinessInfo& business, const CashMovement& movement,
                const QString& tillName) {
    using Line = RollDocument::Line;
    using Style = RollDocument::Style;
    RollDocument document;
    // The time is that of the movement, not of the printing, so building the slip again gives the
    // same job name. A movement made at 14:07:09 ends in "_140709".
    const QString stamp = movement.madeAt.toQDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    document.jobName =
        QStringLiteral("Cash_") + CashMovement::keyOf(movement.kind) + QLatin1Char('_') + stamp;
    document.currencyCode = business.currency;
    document.header = SaleCopyDocument::shopHeader(business);
    auto& body = document.body;
    body.push_back(RollDocument::Gap{});
    body.push_back(Line{headingOf(movement.kind), Style::Heading});
    body.push_back(RollDocument::Divider{});
    // Looked up under "Receipt", not "CashSlip": a translation is found by context and source text
    // together, so changing either one here loses the existing translation.
    body.push_back(Line{
        QCoreApplication::translate("Receipt", "Date: %1")
            .arg(movement.madeAt.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
        Style::Plain});
    body.push_back(
        Line{QCoreApplication::translate("Receipt", "Cashier: %1").arg(movement.staffName),
             Style::Plain});
    // With no till name the line is left out, rather than printed with nothing after its label.
    if (!tillName.isEmpty()) {
        body.push_back(
            Line{QCoreApplication::translate("Receipt", "Till: %1").arg(tillName), Style::Plain});
    }
    body.push_back(Line{QCoreApplication::translate("CashSlip", "Reason: %1").arg(movement.reason),
                        Style::Plain});
    body.push_back(RollDocument::Divider{});
    // The amount is passed on as a Money value and is not turned into text here.
    body.push_back(RollDocument::Row{QCoreApplication::translate("CashSlip", "AMOUNT"),
                                     RollDocument::Money{movement.amount}, true});
    // Two gaps leave room to sign above the line.
    body.push_back(RollDocument::Gap{});
    body.push_back(RollDocument::Gap{});
    body.push_back(
        Line{QCoreApplication::translate("CashSlip", "Signature: ________________"), Style::Plain});
    body.push_back(
        Line{QCoreApplication::translate("Receipt", "Powered by Ovanta Dorix"), Style::Small});
    return document;
}

}  // namespace CashSlipDocument

/*
 * Turns the known refund methods into translated words by exact, case-sensitive comparison, so
 * "Cash" with a capital falls through and comes back unchanged, without translation.
 */
#include "printing/refund_method_text.h"

#include <QCoreApplication>

QString refundMethodText(const QString& method) {
    if (method == QStringLiteral("cash")) {
        return QCoreApplication::translate("RefundReceipt", "Cash");
    }
    if (method == QStringLiteral("card")) {
        return QCoreApplication::translate("RefundReceipt", "Card");
    }
    if (method == QStringLiteral("transfer")) {
        return QCoreApplication::translate("RefundReceipt", "Transfer");
    }
    return method;
}

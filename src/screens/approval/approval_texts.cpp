/*
 * Gives each approval action listed here its translated wording, which the approval dialog shows
 * above the details of the request.
 */
#include "screens/approval/approval_texts.h"

#include <QCoreApplication>

namespace ApprovalTexts {

QString actionName(ApprovalAction action) {
    switch (action) {
        case ApprovalAction::lineDiscount:
            // A free function has no tr(), so the context is written out. It must stay the same
            // string in each call and in the translation files: a text looked up under another
            // context is not found, and the source text is shown.
            return QCoreApplication::translate("ApprovalTexts", "Line discount");
        case ApprovalAction::priceOverride:
            return QCoreApplication::translate("ApprovalTexts", "Price override");
        case ApprovalAction::removeLine:
            return QCoreApplication::translate("ApprovalTexts", "Line removed");
        case ApprovalAction::lowerQuantity:
            return QCoreApplication::translate("ApprovalTexts", "Quantity lowered");
        case ApprovalAction::clearCart:
            return QCoreApplication::translate("ApprovalTexts", "Cart cleared");
        case ApprovalAction::drawerWithoutSale:
            return QCoreApplication::translate("ApprovalTexts", "Drawer opened without a sale");
        case ApprovalAction::paidOut:
            return QCoreApplication::translate("ApprovalTexts", "Paid out");
        case ApprovalAction::reprint:
            return QCoreApplication::translate("ApprovalTexts", "Receipt reprinted");
        case ApprovalAction::saleReturn:
            return QCoreApplication::translate("ApprovalTexts", "Return");
        case ApprovalAction::sellOfflinePastRed:
            return QCoreApplication::translate("ApprovalTexts",
                                               "Sale queued past the unsent-sales limit");
    }
    // A value without a case above gives an empty text, and the dialog still adds its row.
    return QString();
}

}  // namespace ApprovalTexts

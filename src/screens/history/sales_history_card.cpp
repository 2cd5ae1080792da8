/*
 * Builds one sale as a push button filled with labels instead of a caption. The constructor does
 * all the work once: a badge at the left, the texts in the middle, the amounts at the right, and
 * last a spoken name joined from the same strings. The record is not kept, so a changed sale needs
 * a new card. The size overrides pass the button's size questions on to the layout that the
 * constructor installed.
 */
#include "screens/history/sales_history_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "screens/history/sales_history_record.h"
#include "utils/number_text.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

QLabel* receiptBadge() {
    QLabel* icon = iconLabel(MaterialIcon::receipt, 22, AppColors::primary);
    icon->setAlignment(Qt::AlignCenter);
    // The radius of 22 in the style below is half of this side, which is what makes the backdrop a
    // circle; change the two together.
    icon->setFixedSize(44, 44);
    icon->setStyleSheet(QStringLiteral("color: %1; background: rgba(37, 99, 235, 26); "
                                       "border-radius: 22px;")
                            .arg(AppColors::primary.name()));
    return icon;
}

QLabel* paymentTag(const QString& method, const QColor& colour) {
    QLabel* tag = wrappedLabel(method.toUpper(), 11, 600, colour, "salePaymentTag");
    tag->setWordWrap(false);
    tag->setProperty("tint", colour.name(QColor::HexRgb).toUpper());
    // The backdrop is the text colour at an alpha of 26 out of 255, about a tenth, so one colour
    // argument tints the whole tag.
    tag->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 600; color: %1; "
                                      "background: rgba(%2, %3, %4, 26); border-radius: 6px; "
                                      "padding: 2px 8px;")
                           .arg(colour.name())
                           .arg(colour.red())
                           .arg(colour.green())
                           .arg(colour.blue()));
    return tag;
}

}  // namespace

SalesHistoryCard::SalesHistoryCard(const SalesHistoryRecord& record, const QString& dateText,
                                   const QString& currencySymbol, const QColor& paymentColor,
                                   QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("saleCard"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QPushButton#saleCard { background: #FFFFFF; border: 1px solid #E2E8F0; "
                       "border-radius: 12px; padding: 0; text-align: left; }"
                       "QPushButton#saleCard:hover { border-color: #2563EB; }"
                       "QPushButton#saleCard:focus { border: 2px solid #2563EB; }"));

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(14);
    line->addWidget(receiptBadge(), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        wrappedLabel(record.receiptNumber, 15, 600, AppColors::textStrong, "saleReceipt"));
    const QString dateLine =
        dateText + QStringLiteral(" · ") + record.itemCount + QStringLiteral(" items");
    texts->addWidget(wrappedLabel(dateLine, 13, 400, AppColors::textMedium, "saleDateLine"));
    QStringList staffParts;
    // Empty names are dropped before joining, so a sale with only a till shows "Till 2" with no
    // stray separator, and one with neither gets no label at all.
    for (const QString& part : {record.cashierName, record.tillName}) {
        if (!part.isEmpty()) {
            staffParts << part;
        }
    }
    if (!staffParts.isEmpty()) {
        texts->addWidget(wrappedLabel(staffParts.join(QStringLiteral(" · ")), 12, 400,
                                      AppColors::textFaint, "saleStaffLine"));
    }
    line->addLayout(texts, 1);

    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(6);
    const QString total = SalesHistoryRecord::moneyText(currencySymbol, record.total);
    QLabel* totalLabel = wrappedLabel(total, 15, 700, AppColors::textStrong, "saleTotal");
    totalLabel->setWordWrap(false);
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amounts->addWidget(totalLabel, 0, Qt::AlignRight);
    amounts->addWidget(paymentTag(record.paymentMethod, paymentColor), 0, Qt::AlignRight);
    line->addLayout(amounts);

    // A label under the pointer would otherwise take the hover and the click meant for the button.
    // This runs after both columns have joined the outer layout, because only then are their
    // labels children of the card and found here.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QStringList spoken{record.receiptNumber, dateLine};
    spoken << staffParts << total << record.paymentMethod.toUpper();
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

QSize SalesHistoryCard::sizeHint() const {
    return layout()->sizeHint();
}

QSize SalesHistoryCard::minimumSizeHint() const {
    return layout()->minimumSize();
}

bool SalesHistoryCard::hasHeightForWidth() const {
    return layout()->hasHeightForWidth();
}

// The total height includes the layout's margins, so a narrow card whose texts wrap is given room
// for the extra lines and its padding.
int SalesHistoryCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

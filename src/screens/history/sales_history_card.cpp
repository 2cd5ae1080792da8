#include "screens/history/sales_history_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include "screens/history/sales_history_record.h"
#include "utils/number_text.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

namespace {

constexpr int kBadgeSize = 44;
constexpr qreal kCardRadius = 12;
constexpr qreal kTagRadius = 6;
// The tints of the badge and the tag: the colour at about a tenth.
constexpr int kTintAlpha = 26;

QColor tinted(QColor colour) {
    colour.setAlpha(kTintAlpha);
    return colour;
}

QLabel* receiptBadge() {
    auto* icon = new QLabel(QString(QChar(MaterialIcon::receipt)));
    icon->setTextFormat(Qt::PlainText);
    icon->setFont(iconFont(22));
    QPalette palette;
    palette.setColor(QPalette::WindowText, AppColors::primary);
    icon->setPalette(palette);
    icon->setAccessibleName(QString());
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(kBadgeSize, kBadgeSize);
    return icon;
}

QLabel* paymentTag(const QString& method, const QColor& colour) {
    QLabel* tag = lightLabel(method.toUpper(), 11, 600, colour, "salePaymentTag");
    tag->setProperty("tint", colour.name(QColor::HexRgb).toUpper());
    tag->setContentsMargins(8, 2, 8, 2);
    return tag;
}

}  // namespace

SalesHistoryCard::SalesHistoryCard(const SalesHistoryRecord& record, const QString& dateText,
                                   const QString& currencySymbol, const QColor& paymentColor,
                                   QWidget* parent)
    : QPushButton(parent),
      m_paymentColor(paymentColor),
      m_badge(receiptBadge()),
      m_tag(paymentTag(record.paymentMethod, paymentColor)) {
    setObjectName(QStringLiteral("saleCard"));
    setCursor(Qt::PointingHandCursor);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(14);
    line->addWidget(m_badge, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* receipt =
        lightLabel(record.receiptNumber, 15, 600, AppColors::textStrong, "saleReceipt");
    receipt->setWordWrap(true);
    texts->addWidget(receipt);
    const QString dateLine =
        dateText + QStringLiteral(" · ") + record.itemCount + QStringLiteral(" items");
    QLabel* date = lightLabel(dateLine, 13, 400, AppColors::textMedium, "saleDateLine");
    date->setWordWrap(true);
    texts->addWidget(date);
    QStringList staffParts;
    for (const QString& part : {record.cashierName, record.tillName}) {
        if (!part.isEmpty()) {
            staffParts << part;
        }
    }
    if (!staffParts.isEmpty()) {
        QLabel* staff = lightLabel(staffParts.join(QStringLiteral(" · ")), 12, 400,
                                   AppColors::textFaint, "saleStaffLine");
        staff->setWordWrap(true);
        texts->addWidget(staff);
    }
    line->addLayout(texts, 1);

    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(6);
    const QString total = SalesHistoryRecord::moneyText(currencySymbol, record.total);
    QLabel* totalLabel = lightLabel(total, 15, 700, AppColors::textStrong, "saleTotal");
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amounts->addWidget(totalLabel, 0, Qt::AlignRight);
    amounts->addWidget(m_tag, 0, Qt::AlignRight);
    line->addLayout(amounts);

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

int SalesHistoryCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

void SalesHistoryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A thin grey edge; blue under the pointer, and twice as thick with the keyboard focus.
    const bool focused = hasFocus();
    const qreal border = focused ? 2 : 1;
    const QColor edge = focused || underMouse() ? AppColors::primary : AppColors::outline;
    const qreal inset = border / 2;
    painter.setPen(QPen(edge, border));
    painter.setBrush(AppColors::surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCardRadius,
                            kCardRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tinted(AppColors::primary));
    painter.drawEllipse(QRectF(m_badge->geometry()));
    painter.setBrush(tinted(m_paymentColor));
    painter.drawRoundedRect(QRectF(m_tag->geometry()), kTagRadius, kTagRadius);
}

void SalesHistoryCard::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    update();
}

void SalesHistoryCard::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    update();
}

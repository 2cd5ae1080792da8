/*
 * Draws a sale's card from the item's roles and works out the geometry that goes with it. paint()
 * goes from the outside in: cardRect() gives the frame, paymentTagRect() the tag at the right, the
 * total sits above that tag, and the texts get the width left between badge and amounts. The font
 * and height helpers are shared with sizeHint(), so the room reserved for a card and the places
 * where its parts land rest on the same measurements. No state is kept between calls.
 */
#include "screens/history/sales_history_card_delegate.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "widgets/glyph.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

namespace {

// The list's column: cards at most this wide, centred, with room around them.
constexpr int kCardWidth = 720;
constexpr int kSideRoom = 16;
// Half the gap between two cards, above and below each.
constexpr int kHalfGap = 5;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 12;
constexpr int kBadge = 44;
constexpr int kColumnGap = 14;
constexpr int kLineGap = 2;
constexpr int kTagGap = 6;
constexpr int kTagPaddingX = 8;
constexpr int kTagPaddingY = 2;
constexpr int kRadius = 12;

QFont receiptFont(const QFont& base) {
    return sizedFont(base, 15, QFont::DemiBold);
}
QFont dateFont(const QFont& base) {
    return sizedFont(base, 13, QFont::Normal);
}
QFont staffFont(const QFont& base) {
    return sizedFont(base, 12, QFont::Normal);
}
QFont totalFont(const QFont& base) {
    return sizedFont(base, 15, QFont::Bold);
}
QFont tagFont(const QFont& base) {
    return sizedFont(base, 11, QFont::DemiBold);
}

// A role the item does not set reads as an empty string too, so it also counts as no staff line.
bool hasStaffLine(const QModelIndex& index) {
    return !index.data(SalesHistoryCardDelegate::StaffLineRole).toString().isEmpty();
}

int textsHeight(const QFont& base, bool staffLine) {
    int height =
        QFontMetrics(receiptFont(base)).height() + kLineGap + QFontMetrics(dateFont(base)).height();
    if (staffLine) {
        height += kLineGap + QFontMetrics(staffFont(base)).height();
    }
    return height;
}

QSize tagSize(const QFont& base, const QString& text) {
    const QFontMetrics metrics(tagFont(base));
    return {metrics.horizontalAdvance(text) + 2 * kTagPaddingX,
            metrics.height() + 2 * kTagPaddingY};
}

// The tag's height depends on its font alone, so an empty text is enough to measure it.
int amountsHeight(const QFont& base) {
    return QFontMetrics(totalFont(base)).height() + kTagGap + tagSize(base, QString()).height();
}

// Draws text in one line of the box, cut with an ellipsis when it does not fit.
void drawLine(QPainter* painter, const QRect& box, const QFont& font, const QColor& colour,
              const QString& text, Qt::Alignment alignment) {
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(box, alignment | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace

// Changing the width keeps the left edge, so the card is centred again afterwards. An item 1000
// wide from x 0 leaves 968 of room; the card is cut to 720 and runs from 140 to 859. An item 400
// wide gives a card of 368, the whole room.
QRect SalesHistoryCardDelegate::cardRect(const QRect& itemRect) {
    const QRect room = itemRect.adjusted(kSideRoom, kHalfGap, -kSideRoom, -kHalfGap);
    QRect card = room;
    card.setWidth(std::min(room.width(), kCardWidth));
    card.moveCenter(room.center());
    return card;
}

QRect SalesHistoryCardDelegate::paymentTagRect(const QRect& itemRect, const QFont& font,
                                               const QModelIndex& index) {
    const QRect inner = cardRect(itemRect).adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const int totalHeight = QFontMetrics(totalFont(font)).height();
    const QSize tag = tagSize(font, index.data(PaymentTagRole).toString());
    // Total and tag are centred as one block, and the tag's top follows from the block's. The + 1
    // below is needed because QRect::right() is the last pixel inside: with right() at 843 and a
    // tag 60 wide, it starts at 784 and ends on 843.
    const int top = inner.top() + (inner.height() - amountsHeight(font)) / 2;
    return {inner.right() + 1 - tag.width(), top + totalHeight + kTagGap, tag.width(),
            tag.height()};
}

void SalesHistoryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    // The view uses one painter for many items, so pen, brush, font and render hint are put back
    // by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    const bool hovered = (option.state & QStyle::State_MouseOver) != 0;
    // The pen is centred on the path it strokes, so the outline is inset by half its width, 1
    // pixel when focused, to keep it inside the card.
    const qreal border = focused ? 2.0 : 1.0;
    painter->setPen(QPen(focused || hovered ? AppColors::primary : AppColors::outline, border));
    painter->setBrush(AppColors::surface);
    painter->drawRoundedRect(
        QRectF(card).adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);

    const QRect inner = card.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const QRect badge(inner.left(), inner.top() + (inner.height() - kBadge) / 2, kBadge, kBadge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(AppColors::primary, 26));
    painter->drawEllipse(badge);
    Glyph::paint(*painter, badge, MaterialIcon::receipt, 22, AppColors::primary);

    const QFont& base = option.font;
    const QRect tag = paymentTagRect(option.rect, base, index);
    const QString total = index.data(TotalRole).toString();
    // An amount is never cut: the texts beside it give way instead.
    const QFont amountFont = totalFont(base);
    // Measured in fractions and rounded up, so the box is not a part of a pixel too narrow for the
    // amount.
    const int totalWidth =
        static_cast<int>(std::ceil(QFontMetricsF(amountFont).horizontalAdvance(total)));
    const int amountsWidth = std::max(tag.width(), totalWidth);
    const int totalHeight = QFontMetrics(amountFont).height();
    // Placed upwards from the tag, which undoes the sum in paymentTagRect() and lands on the top
    // of the centred block.
    const QRect totalBox(inner.right() + 1 - amountsWidth, tag.top() - kTagGap - totalHeight,
                         amountsWidth, totalHeight);
    painter->setFont(amountFont);
    painter->setPen(AppColors::textStrong);
    painter->drawText(totalBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, total);

    const auto tint = index.data(TintRole).value<QColor>();
    // A copy, because the tag's text is drawn in the opaque tint; alpha 26 of 255 is about a
    // tenth.
    QColor tagBackdrop = tint;
    tagBackdrop.setAlpha(26);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tagBackdrop);
    painter->drawRoundedRect(tag, 6, 6);
    drawLine(painter, tag, tagFont(base), tint, index.data(PaymentTagRole).toString(),
             Qt::AlignHCenter);

    const bool staff = hasStaffLine(index);
    const int left = badge.right() + 1 + kColumnGap;
    // A wide amount on a narrow card can leave less than nothing here, hence the floor of 0.
    const int width = std::max(0, totalBox.left() - kColumnGap - left);
    // Centred by the lines really shown, so a card without a staff line has its two texts in the
    // middle.
    int top = inner.top() + (inner.height() - textsHeight(base, staff)) / 2;
    // Each call moves top down by one line, so the order of the calls is the order on the card.
    const auto line = [&](const QFont& font, const QColor& colour, const QString& text) {
        const int height = QFontMetrics(font).height();
        drawLine(painter, QRect(left, top, width, height), font, colour, text, Qt::AlignLeft);
        top += height + kLineGap;
    };
    line(receiptFont(base), AppColors::textStrong, index.data(Qt::DisplayRole).toString());
    line(dateFont(base), AppColors::textMedium, index.data(DateLineRole).toString());
    if (staff) {
        line(staffFont(base), AppColors::textFaint, index.data(StaffLineRole).toString());
    }
    painter->restore();
}

// The tallest of badge, texts and amounts sets the height. If the badge's 44 wins, the item is 44
// + 24 + 10 = 78 high; paint() and cardRect() take the same paddings and gaps off again.
QSize SalesHistoryCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    const QFont& base = option.font;
    // Room for the staff line on every card, with or without one: all cards are as tall.
    const int content = std::max({kBadge, textsHeight(base, true), amountsHeight(base)});
    // No width of its own: the card takes the list's, which never scrolls sideways.
    return {0, content + 2 * kPaddingY + 2 * kHalfGap};
}

/*
 * Paints a search result row and tells the view how tall it must be. sizeHint() adds up the same
 * fonts, gap and margins that paint() lays out, so the two must change together or text gets
 * clipped. Both derive their fonts from option.font through the two helpers at the top.
 */
#include "screens/sale/pos_search_result_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "widgets/glyph.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

namespace {

constexpr int kSideMargin = 12;
constexpr int kTopMargin = 6;
constexpr int kLineGap = 1;
constexpr int kIconSize = 24;
constexpr int kIconGap = 6;

QFont nameFont(const QFont& base) {
    return sizedFont(base, 14, QFont::DemiBold);
}

QFont detailFont(const QFont& base) {
    return sizedFont(base, 13, QFont::Normal);
}

}  // namespace

void PosSearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // The view hands over one painter for row after row, so the font and pen set below are put
    // back at the end.
    painter->save();
    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(option.rect, AppColors::primaryWash);
    }
    const QRect area = option.rect.adjusted(kSideMargin, kTopMargin, -kSideMargin, -kTopMargin);
    // Built at the left edge, then moved so that its right edge meets the area's. In a row 300
    // wide starting at 0 the area spans 12 to 287, the icon 264 to 287, and the texts end at 258.
    QRect icon(area.left(), area.top(), kIconSize, area.height());
    icon.moveRight(area.right());
    Glyph::paint(*painter, icon, MaterialIcon::addCircle, kIconSize, AppColors::primary);

    QRect texts = area;
    texts.setRight(icon.left() - kIconGap);
    const QFont name = nameFont(option.font);
    const QFont detail = detailFont(option.font);
    const int nameHeight = QFontMetrics(name).height();
    const int detailHeight = QFontMetrics(detail).height();
    // Centres the two lines as one block: with 40 pixels for lines of 18 and 17 and the gap of 1,
    // the rest is 4, so the block starts 2 down.
    texts.setTop(area.top() + (area.height() - nameHeight - kLineGap - detailHeight) / 2);
    painter->setFont(name);
    painter->setPen(AppColors::textStrong);
    const QRect nameLine(texts.left(), texts.top(), texts.width(), nameHeight);
    painter->drawText(nameLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(name).elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, nameLine.width()));
    painter->setFont(detail);
    painter->setPen(AppColors::textMedium);
    // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1 before the gap.
    const QRect detailLine(texts.left(), nameLine.bottom() + 1 + kLineGap, texts.width(),
                           detailHeight);
    painter->drawText(detailLine, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(detail).elidedText(index.data(DetailRole).toString(),
                                                      Qt::ElideRight, detailLine.width()));
    painter->restore();
}

QSize PosSearchResultDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    const int texts = QFontMetrics(nameFont(option.font)).height() + kLineGap +
                      QFontMetrics(detailFont(option.font)).height();
    const int icon = QFontMetrics(iconFont(kIconSize)).height();
    // No width of its own: the row takes the list's, which never scrolls sideways.
    return {0, std::max(texts, icon) + 2 * kTopMargin};
}

/*
 * Each public size or paint call first asks shapesItself() whether the shared shape can stand in
 * for QLabel, and otherwise hands the whole call to QLabel. When it can, shaped() refreshes the
 * one cached m_shaped, and both the size hints and the paint read from it, so a run of calls with
 * the same text and font shapes only once.
 */
#include "widgets/shaped_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ShapedLabel::ShapedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// A negative indent passes because QLabel then adds none of its own to a frameless label. fits()
// comes last, as it walks the whole text.
bool ShapedLabel::shapesItself() const {
    return textFormat() == Qt::PlainText && !wordWrap() && pixmap().isNull() &&
           buddy() == nullptr &&
           !(textInteractionFlags() &
             (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
           margin() == 0 && indent() <= 0 && frameWidth() == 0 && ShapedText::fits(text());
}

const ShapedText& ShapedLabel::shaped() const {
    m_shaped.shape(text(), font(), const_cast<ShapedLabel*>(this));
    return m_shaped;
}

QSize ShapedLabel::sizeForWidth(int width) const {
    const QMargins margins = contentsMargins();
    int offered = minimumWidth() > 0 ? qMax(width, minimumWidth()) : width;
    if (offered < 0) {
        offered = 2000;
    }
    offered -= margins.left() + margins.right();
    // QLabel measures without centring, whose halving would round.
    const Qt::Alignment measured = alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QSize text = shaped().boundingSize(offered, measured);
    return QSize(text.width() + margins.left() + margins.right(),
                 text.height() + margins.top() + margins.bottom())
        .expandedTo(minimumSize());
}

QSize ShapedLabel::sizeHint() const {
    if (!shapesItself()) {
        return QLabel::sizeHint();
    }
    // Polishing applies the style sheet's font, so it has to come before the text is shaped and
    // measured.
    ensurePolished();
    return sizeForWidth(-1);
}

QSize ShapedLabel::minimumSizeHint() const {
    if (!shapesItself()) {
        return QLabel::minimumSizeHint();
    }
    ensurePolished();
    const QSize hint = sizeForWidth(-1);
    // Nothing wraps here, so all three measurements reuse one shape.
    return {sizeForWidth(0).width(), qMin(sizeForWidth(QWIDGETSIZE_MAX).height(), hint.height())};
}

void ShapedLabel::paintEvent(QPaintEvent* event) {
    if (!shapesItself() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    shaped().draw(painter, contentsRect(), QStyle::visualAlignment(Qt::LeftToRight, alignment()));
}

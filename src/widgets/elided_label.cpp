/*
 * Shortens a line of text to the label's width and paints the result. elide() works out m_shown
 * and notes in m_elidedFrom the text it came from; it runs on a resize, on a font, style or
 * contents margin change, and from paintEvent when text() no longer matches that note. Other
 * paints draw m_shown without measuring again.
 */
#include "widgets/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : ShapedLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    // Ignored makes the layout disregard the text's own width, and together with a minimum width
    // of 0 it lets the label shrink below its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(text);
    setAccessibleName(text);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, ShapedLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    // Catches a new text, also one set through a QLabel pointer (setText is not virtual).
    if (text() != m_elidedFrom) {
        elide();
    }
    QPainter painter(this);
    if (!shapesItself() || !isEnabled()) {
        style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                              isEnabled(), m_shown, foregroundRole());
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    // An uncut text reuses the shape the base class holds; a shortened one is a different string
    // and needs its own.
    if (m_shown == text()) {
        shaped().draw(painter, contentsRect(), alignment());
    } else {
        m_shortened.shape(m_shown, font(), this);
        m_shortened.draw(painter, contentsRect(), alignment());
    }
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange) {
        elide();
    }
}

void ElidedLabel::elide() {
    m_elidedFrom = text();
    const int room = contentsRect().width();
    // The whole text's shape already says whether it fits, without shaping it again.
    if (shapesItself() && shaped().width() <= room) {
        m_shown = text();
        return;
    }
    m_shown = fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

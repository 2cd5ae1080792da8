/*
 * Draws a shortened copy of the label's text, so text() still returns the whole string. elide()
 * makes the copy for the current font and width and records the text it came from; resize, font
 * and style events call it directly, while a changed text is noticed at the next paint.
 */
#include "widgets/elided_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(text);
    setAccessibleName(text);
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    setToolTip(text);
    setAccessibleName(text);
}

// With no minimum width, a layout can squeeze the label below its text's width instead of pushing
// its neighbours out.
QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    // Catches a new text, also one set through a QLabel pointer (setText is not virtual).
    if (text() != m_elidedFrom) {
        elide();
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                          isEnabled(), m_shown, foregroundRole());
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
    m_shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

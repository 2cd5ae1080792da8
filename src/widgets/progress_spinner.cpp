/*
 * Draws a three-quarter arc whose position comes from a looping animation. Each new value asks for
 * a repaint, and paintEvent reads the current angle from the animation. Showing the widget starts
 * the loop and hiding it stops it, so a hidden spinner asks for no repaints.
 */
#include "widgets/progress_spinner.h"

#include <QPainter>
#include <QPen>

ProgressSpinner::ProgressSpinner(int diameter, int strokeWidth, const QColor& colour,
                                 QWidget* parent)
    : QWidget(parent), m_strokeWidth(strokeWidth), m_colour(colour) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn.setStartValue(0);
    // 360 is the same position as 0, so the loop joins without a jump; -1 repeats it until it is
    // stopped.
    m_turn.setEndValue(360);
    m_turn.setDuration(1000);
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen is centred on its path: a stroke of 4 needs an inset of 2 to stay inside the widget.
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise.
    const int start = -m_turn.currentValue().toInt() * 16;
    // At 90 the start is -1440, a quarter turn clockwise from three o'clock.
    painter.drawArc(circle, start, 270 * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_turn.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    m_turn.stop();
    QWidget::hideEvent(event);
}

/*
 * Switches an icon button between rest and busy; while busy, a timer advances the arc's angle and
 * has the icon drawn again.
 */
#include "widgets/busy_button.h"

#include <QPainter>
#include <QPen>

BusyButton::BusyButton(char16_t icon, const QString& text, const QString& busyText, QWidget* parent)
    : IconButton(icon, text, parent), m_text(text), m_busyText(busyText) {
    // At 30 degrees per tick, a full turn takes 12 ticks, or 600 ms.
    m_spin.setInterval(50);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        refreshIcon();
    });
    setBusy(false);
}

void BusyButton::setBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    setLabel(busy ? m_busyText : m_text);
    if (busy) {
        m_spin.start();
    } else {
        m_spin.stop();
    }
    refreshIcon();
}

void BusyButton::drawIcon(QPainter& painter, const QRectF& square, const QColor& colour) const {
    if (!m_busy) {
        IconButton::drawIcon(painter, square, colour);
        return;
    }
    painter.setPen(QPen(colour, 2));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the negated start angle
    // turns this three-quarter circle clockwise.
    painter.drawArc(square.adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

#include "widgets/busy_button.h"

#include <QPainter>
#include <QPen>

#include "utils/theme.h"

BusyButton::BusyButton(char16_t icon, const QString& text, const QString& busyText, QWidget* parent)
    : QPushButton(parent), m_text(text), m_busyText(busyText), m_icon(icon) {
    setCursor(Qt::PointingHandCursor);
    m_spin.setInterval(50);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    setBusy(false);
}

void BusyButton::setBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    // Room on the left for the icon or the spinner, drawn by paintEvent.
    setText(QStringLiteral("      ") + (busy ? m_busyText : m_text));
    if (busy) {
        m_spin.start();
    } else {
        m_spin.stop();
    }
    update();
}

void BusyButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int left = qMax(8, (width() - textWidth) / 2);
    const QRect mark(left, (height() - 18) / 2, 18, 18);
    if (m_busy) {
        painter.setPen(QPen(Qt::white, 2));
        painter.drawArc(mark.adjusted(1, 1, -1, -1), -m_angle * 16, 270 * 16);
        return;
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(iconFont(18));
    painter.drawText(mark, Qt::AlignCenter, QString(QChar(m_icon)));
}

/*
 * Draws through a pixmap that is made again only when its key changes, then copied to the widget.
 * The caller's look must name everything its drawing depends on; what it leaves out has to be
 * covered by forget().
 */
#include "widgets/kept_paint.h"

#include <QPainter>
#include <QWidget>

#include "widgets/theme.h"

void KeptPaint::paint(QWidget& widget, const QString& look,
                      const std::function<void(QPainter&)>& paint) {
    const qreal ratio = widget.devicePixelRatioF();
    const QString key =
        look + QStringLiteral("|%1x%2@%3").arg(widget.width()).arg(widget.height()).arg(ratio);
    if (key != m_look || m_picture.isNull()) {
        // Sized in device pixels but drawn in widget coordinates: a 120x40 widget at ratio 1.5
        // gets a 180x60 picture, which stays sharp.
        QPixmap picture(widget.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(AppColors::transparent);
        QPainter painter(&picture);
        // What a painter opened on the widget itself starts with.
        painter.setFont(widget.font());
        painter.setPen(widget.palette().color(widget.foregroundRole()));
        painter.setLayoutDirection(widget.layoutDirection());
        paint(painter);
        painter.end();
        m_picture = picture;
        m_look = key;
    }
    QPainter painter(&widget);
    painter.drawPixmap(0, 0, m_picture);
}

void KeptPaint::forget() {
    m_look.clear();
    m_picture = QPixmap();
}

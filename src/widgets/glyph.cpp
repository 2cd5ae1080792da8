/*
 * Turns an icon's code point into text in the icon font and draws it. picture() sets up a pixmap
 * and hands over to paint(), while label() sets font and format once and hands over to show(),
 * which changes only text and colour and so can be called again on that label.
 */
#include "widgets/glyph.h"

#include <QLabel>
#include <QPainter>
#include <QRectF>

#include "widgets/shaped_label.h"
#include "widgets/theme.h"

namespace Glyph {

QString text(char16_t icon) {
    return QString(QChar(icon));
}

void paint(QPainter& painter, const QRectF& area, char16_t icon, int pixelSize,
           const QColor& colour) {
    painter.save();
    painter.setFont(iconFont(pixelSize));
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text(icon));
    painter.restore();
}

QPixmap picture(char16_t icon, int pixelSize, const QColor& colour, int edge, qreal ratio) {
    // The pixmap is sized in device pixels and drawn on in logical ones: edge 48 at ratio 2 makes
    // 96 pixels a side.
    QPixmap pixmap(QSize(edge, edge) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(AppColors::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, edge, edge), icon, pixelSize, colour);
    return pixmap;
}

QLabel* label(char16_t icon, int pixelSize, const QColor& colour, QWidget* parent) {
    auto* glyph = new ShapedLabel(QString(), parent);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setFont(iconFont(pixelSize));
    glyph->setAccessibleName(QString());
    show(glyph, icon, colour);
    return glyph;
}

void show(QLabel* label, char16_t icon, const QColor& colour) {
    label->setText(text(icon));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

}  // namespace Glyph

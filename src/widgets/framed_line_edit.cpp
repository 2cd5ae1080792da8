/*
 * Paints a text field's rounded frame from plain rectangles and four cached corner pictures, then
 * lets QLineEdit draw on top. The constructor's style sheet removes the styled border and
 * background so that the frame stays visible. Focus picks colour and width through frameFor, which
 * serves both the corners and the straight edges, so the two meet.
 */
#include "widgets/framed_line_edit.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "widgets/theme.h"

namespace {

constexpr int kRadius = 10;

struct Frame {
    QColor colour;
    int width;
};

Frame frameFor(bool focused) {
    return focused ? Frame{AppColors::primary, 2} : Frame{AppColors::outline, 1};
}

// A rounded square of twice the radius: its quarters are the field's corners. Antialiased
// once per state and pixel ratio, so painting a field fills plain rectangles and copies four
// small pictures.
QPixmap corners(bool focused, qreal pixelRatio) {
    const QString key = QStringLiteral("fieldCorners:%1@%2").arg(focused).arg(pixelRatio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    const Frame frame = frameFor(focused);
    picture = QPixmap(QSize(2 * kRadius, 2 * kRadius) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(AppColors::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frame.colour, frame.width));
    painter.setBrush(AppColors::surface);
    // A pen is centred on its path, so the path moves in by half the width. At width 2 the inset
    // is 1: a square from 1 to 19 with radius 9, whose stroke just reaches the picture's edge.
    const qreal inset = frame.width / 2.0;
    painter.drawRoundedRect(
        QRectF(0, 0, 2 * kRadius, 2 * kRadius).adjusted(inset, inset, -inset, -inset),
        kRadius - inset, kRadius - inset);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace

// ownStyle is joined on after the arg() calls, so a percent sign in it is left alone, and its
// declarations come last and win over these.
FramedLineEdit::FramedLineEdit(int insetY, int insetX, const QString& ownStyle, QWidget* parent)
    : QLineEdit(parent) {
    // The field's own sheet outranks the theme's QLineEdit rules in every state.
    setStyleSheet(QStringLiteral("border: none; border-radius: 0px; background: transparent; "
                                 "padding: %1px %2px; ")
                      .arg(insetY)
                      .arg(insetX) +
                  ownStyle);
}

void FramedLineEdit::paintEvent(QPaintEvent* event) {
    // Below 20 px either way the corners would overlap, so no frame is drawn.
    if (width() >= 2 * kRadius && height() >= 2 * kRadius) {
        QPainter painter(this);
        const bool focused = hasFocus();
        const Frame frame = frameFor(focused);
        const QPixmap picture = corners(focused, devicePixelRatioF());
        const qreal ratio = picture.devicePixelRatio();
        const int right = width() - kRadius;
        const int bottom = height() - kRadius;
        const auto corner = [&](int x, int y, int fromX, int fromY) {
            // The target is in logical pixels but the source in the picture's own: at ratio 2, a
            // fromX of 10 reads from 20.
            painter.drawPixmap(
                QRectF(x, y, kRadius, kRadius), picture,
                QRectF(fromX * ratio, fromY * ratio, kRadius * ratio, kRadius * ratio));
        };
        corner(0, 0, 0, 0);
        corner(right, 0, kRadius, 0);
        corner(0, bottom, 0, kRadius);
        corner(right, bottom, kRadius, kRadius);
        const int w = frame.width;
        // Two crossing fills cover the inside but spare the corners: at 200 by 40 with width 2
        // they are 180 by 36 and 196 by 20.
        painter.fillRect(QRect(kRadius, w, width() - 2 * kRadius, height() - 2 * w),
                         AppColors::surface);
        painter.fillRect(QRect(w, kRadius, width() - 2 * w, height() - 2 * kRadius),
                         AppColors::surface);
        painter.fillRect(QRect(kRadius, 0, width() - 2 * kRadius, w), frame.colour);
        painter.fillRect(QRect(kRadius, height() - w, width() - 2 * kRadius, w), frame.colour);
        painter.fillRect(QRect(0, kRadius, w, height() - 2 * kRadius), frame.colour);
        painter.fillRect(QRect(width() - w, kRadius, w, height() - 2 * kRadius), frame.colour);
    }
    QLineEdit::paintEvent(event);
}

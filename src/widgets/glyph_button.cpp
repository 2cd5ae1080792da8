/*
 * Paints an icon-only button from a shared picture. The constructor fetches the picture from
 * glyphPicture, which draws an icon and colour pair once and then hands out the stored QIcon, and
 * fixes the button's size. Enter and leave events request a repaint, in which paintEvent reads
 * underMouse() to decide on the backdrop.
 */
#include "widgets/glyph_button.h"

#include <QHash>
#include <QPainter>

#include "widgets/glyph.h"
#include "widgets/theme.h"

namespace {

// Added once to the icon's width and height, so it leaves 6 px on each side.
constexpr int kPadding = 12;

// One picture per icon and colour for the whole process: a long cart shows the same three.
QIcon glyphPicture(char16_t icon, const QColor& colour) {
    static QHash<QString, QIcon> pictures;
    // HexArgb keeps the alpha in the key, so colours that differ only in it get separate pictures.
    const QString key = Glyph::text(icon) + colour.name(QColor::HexArgb);
    const auto found = pictures.constFind(key);
    if (found != pictures.constEnd()) {
        return *found;
    }
    // Drawn large and scaled down to the button's icon size.
    constexpr int kSize = 48;
    // The glyph is 40 on a square of 48, so at an icon size of 24 it shows at about 20.
    const QIcon picture(Glyph::picture(icon, kSize - 8, colour, kSize));
    pictures.insert(key, picture);
    return picture;
}

}  // namespace

GlyphButton::GlyphButton(char16_t icon, int pixelSize, const QColor& colour,
                         const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), m_glyph(glyphPicture(icon, colour)) {
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setIconSize(QSize(pixelSize, pixelSize));
    setFixedSize(pixelSize + kPadding, pixelSize + kPadding);
    setCursor(Qt::PointingHandCursor);
}

QSize GlyphButton::sizeHint() const {
    return iconSize() + QSize(kPadding, kPadding);
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (underMouse() && isEnabled()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::surfaceMuted);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    QRect square(QPoint(), iconSize());
    square.moveCenter(rect().center());
    m_glyph.paint(&painter, square, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void GlyphButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void GlyphButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

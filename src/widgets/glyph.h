#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

// The one way the screens draw an icon of the Material icon font (code points in icons.h): on
// a painter, into a picture for a button, or as a label. Each draws the icon's character in
// iconFont() at a pixel size, centred, in one colour.
namespace Glyph {

// The icon's character, for a control that shows it as its text in iconFont().
QString text(char16_t icon);
// Draws the icon centred in the area; the painter is left as it was.
void paint(QPainter& painter, const QRectF& area, char16_t icon, int pixelSize,
           const QColor& colour);
// The icon centred on a transparent square of edge × edge logical pixels, at the pixel ratio.
QPixmap picture(char16_t icon, int pixelSize, const QColor& colour, int edge, qreal ratio = 1.0);
// A label showing the icon in the colour; it says nothing to assistive tools.
QLabel* label(char16_t icon, int pixelSize, const QColor& colour, QWidget* parent = nullptr);
// Shows another icon, or the same in another colour, in a label made by label().
void show(QLabel* label, char16_t icon, const QColor& colour);

}  // namespace Glyph

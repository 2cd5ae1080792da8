#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// Labels for the screens. Names and messages from outside are shown as typed, never read as
// markup.
QLabel* plainLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                   const QString& objectName = QString());
// A plain label on one line that ends in an ellipsis when it does not fit; the whole text is
// in its tool tip and accessible name.
QLabel* elidedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                    const QString& objectName = QString());
// A plain label that wraps at word boundaries.
QLabel* wrappedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                     const QString& objectName = QString());
// The same plain and elided labels with the font and colour set on the widget instead of a style
// sheet of its own: much cheaper to build, polish and repaint, for the rows of long lists. Made
// in their parent, they are polished once (moving a widget to another parent polishes it again).
QLabel* lightLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                   const QString& objectName = QString(), QWidget* parent = nullptr);
QLabel* lightElidedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                         const QString& objectName = QString(), QWidget* parent = nullptr);
// Gives a widget that text look without a style sheet: only the size, weight and colour are
// set, so the family still comes from the window.
void setTextLook(QWidget* widget, int pixelSize, int weight, const QColor& colour);

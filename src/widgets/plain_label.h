#pragma once

#include <QColor>
#include <QString>

class QLabel;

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
// One Material icon in the colour; it says nothing to assistive tools.
QLabel* iconLabel(char16_t icon, int pixelSize, const QColor& colour);

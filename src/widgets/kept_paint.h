#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

// What a widget last painted, kept as a picture of the widget's size together with the look it
// showed, and copied again while that look holds: a style sheet's rounded borders, icons and
// shaped texts are then drawn once for each look instead of at every frame that covers the
// widget.
class KeptPaint {
public:
    // Copies the picture kept for `look` over the widget; `paint` draws it anew, into a
    // transparent picture with the widget's font and text colour, when the look or the
    // widget's size differs from the last one drawn.
    void paint(QWidget& widget, const QString& look, const std::function<void(QPainter&)>& paint);
    // Forgets the picture: the style, palette or font it was drawn with changed.
    void forget();

private:
    QString m_look;
    QPixmap m_picture;
};

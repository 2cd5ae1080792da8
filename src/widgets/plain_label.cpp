/*
 * Makes labels in two ways that take the same size, weight and colour. The plain, elided and
 * wrapped labels get a style sheet of their own; the light ones get a font and a palette through
 * setTextLook, with no style sheet to parse for each label. Both ways treat the text as plain, so
 * markup in it is shown as written.
 */
#include "widgets/plain_label.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

#include "widgets/elided_label.h"
#include "widgets/shaped_label.h"

namespace {

QLabel* styled(QLabel* label, int pixelSize, int weight, const QColor& colour,
               const QString& objectName) {
    label->setTextFormat(Qt::PlainText);
    // QColor::name() writes #rrggbb without alpha, so the colour passed should be opaque. A font
    // set later with setFont gives way to this sheet, so a new look needs a new sheet.
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                             .arg(pixelSize)
                             .arg(weight)
                             .arg(colour.name()));
    // An empty name leaves the object name unset.
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}

QLabel* light(QLabel* label, int pixelSize, int weight, const QColor& colour,
              const QString& objectName) {
    label->setTextFormat(Qt::PlainText);
    // Style sheet rules that match the label, from the application or a parent, still win over
    // this font and palette.
    setTextLook(label, pixelSize, weight, colour);
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}

}  // namespace

QLabel* plainLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                   const QString& objectName) {
    return styled(new ShapedLabel(text), pixelSize, weight, colour, objectName);
}

QLabel* elidedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                    const QString& objectName) {
    return styled(new ElidedLabel(text), pixelSize, weight, colour, objectName);
}

QLabel* wrappedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                     const QString& objectName) {
    // Wrapping is the only difference from plainLabel; the height then depends on the width the
    // layout gives.
    QLabel* label = plainLabel(text, pixelSize, weight, colour, objectName);
    label->setWordWrap(true);
    return label;
}

QLabel* lightLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                   const QString& objectName, QWidget* parent) {
    // With a parent the label belongs to it at once; with null the caller owns it until a layout
    // takes it in.
    return light(new ShapedLabel(text, parent), pixelSize, weight, colour, objectName);
}

QLabel* lightElidedLabel(const QString& text, int pixelSize, int weight, const QColor& colour,
                         const QString& objectName, QWidget* parent) {
    return light(new ElidedLabel(text, parent), pixelSize, weight, colour, objectName);
}

// Can be called again on a live widget to change its look. It replaces the font and palette set on
// the widget before, so other settings made there are lost.
void setTextLook(QWidget* widget, int pixelSize, int weight, const QColor& colour) {
    // A default font and palette carry only what is set here; the rest is inherited.
    QFont font;
    font.setPixelSize(pixelSize);
    // Weights use the scale of style sheets, such as 400 for normal and 700 for bold.
    font.setWeight(static_cast<QFont::Weight>(weight));
    widget->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    // Labels draw with WindowText, input fields with Text; setting both lets one function serve
    // either.
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

#pragma once

#include <QLineEdit>
#include <QString>

// A text field that draws its own rounded frame, the theme's (white, a 1 px outline, 2 px in
// the primary colour while it has the focus), instead of the style sheet's: the style sheet's
// rounded corners clip everything the field paints, which made a wide field cost half a
// millisecond to draw, and the barcode field is drawn again after every scan.
class FramedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // The text sits `insetY` and `insetX` pixels in from the field's edges, frame included;
    // `ownStyle` holds further declarations of its own (a font size, say).
    FramedLineEdit(int insetY, int insetX, const QString& ownStyle = QString(),
                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

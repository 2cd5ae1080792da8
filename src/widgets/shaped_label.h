#pragma once

#include <QLabel>
#include <QString>

#include "widgets/shaped_text.h"

// A label of plain text that shapes its text once for each text and font (ShapedText), and
// measures and draws it from that shape, where QLabel shapes it four times for one change of
// text: three for its minimum size, one at every paint. Sizes and pixels are QLabel's; labels
// it cannot stand for (rich or wrapped text, pictures, selectable text, right-to-left or
// several lines, a frame, QLabel's own margin or indent) are measured and drawn by QLabel, and
// a disabled label is drawn by QLabel.
class ShapedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ShapedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Whether this class measures and draws the label now (else QLabel does).
    bool shapesItself() const;
    // The label's text, shaped in its current font.
    const ShapedText& shaped() const;

private:
    // QLabel's size for a width offered, with no wrapping.
    QSize sizeForWidth(int width) const;

    mutable ShapedText m_shaped;
};

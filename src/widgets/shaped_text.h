#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;
class QPaintDevice;
class QRect;

// One line of plain text shaped once for its font and then measured and drawn from that shape,
// as QFontMetrics::boundingRect and QPainter::drawText would measure and draw it; those shape
// the text anew at every call, and text shaping is most of what a label costs.
class ShapedText {
public:
    // Texts this can stand for: one left-to-right line, no tabs.
    static bool fits(const QString& text);

    // Shapes `text` in `font` for `device` unless it is what was shaped last.
    void shape(const QString& text, const QFont& font, QPaintDevice* device);
    // The whole text's advance.
    qreal width() const;
    // What QFontMetrics::boundingRect(QRect(0, 0, boxWidth, 2000), alignment, text) gives.
    QSize boundingSize(int boxWidth, Qt::Alignment alignment) const;
    // Draws it in `box` as QPainter::drawText(box, alignment, text) does, in the painter's pen.
    void draw(QPainter& painter, const QRect& box, Qt::Alignment alignment) const;

private:
    QString m_text;
    QFont m_font;
    QPaintDevice* m_device = nullptr;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_height = 0;
};

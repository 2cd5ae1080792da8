#include "widgets/shaped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>

namespace {

// The line width QPainter::drawText lays a line out in when it does not wrap.
constexpr qreal kUnwrapped = 0x01000000;

}  // namespace

bool ShapedText::fits(const QString& text) {
    for (const QChar character : text) {
        if (character == QLatin1Char('\n') || character == QLatin1Char('\t') ||
            character == QChar::LineSeparator || character == QChar::ParagraphSeparator) {
            return false;
        }
    }
    return !text.isRightToLeft();
}

void ShapedText::shape(const QString& text, const QFont& font, QPaintDevice* device) {
    // The null check covers the first call, when the empty default text could otherwise match and
    // leave the height at 0.
    if (m_layout && text == m_text && device == m_device && font == m_font) {
        return;
    }
    m_text = text;
    m_font = font;
    m_device = device;
    m_layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    // Without this flag the natural width leaves out spaces at the end of the text.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    // The height comes from the font, so an empty label stays as tall as a line of text.
    if (text.isEmpty()) {
        m_height = QFontMetricsF(font, device).height();
        return;
    }
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    line.setLineWidth(kUnwrapped);
    line.setPosition(QPointF(0, 0));
    m_layout->endLayout();
    // QTextLine::height() rounds up; drawText places and measures by the exact height.
    m_height = line.ascent() + line.descent();
}

qreal ShapedText::width() const {
    return m_text.isEmpty() ? 0 : m_layout->lineAt(0).naturalTextWidth();
}

QSize ShapedText::boundingSize(int boxWidth, Qt::Alignment alignment) const {
    const qreal textWidth = width();
    qreal left = 0;
    if (alignment & Qt::AlignRight) {
        left = boxWidth - textWidth;
    } else if (alignment & Qt::AlignHCenter) {
        left = (boxWidth - textWidth) / 2;
    }
    qreal top = 0;
    if (alignment & Qt::AlignBottom) {
        top = 2000 - m_height;
    } else if (alignment & Qt::AlignVCenter) {
        top = (2000 - m_height) / 2;
    }
    // The rectangle grows outwards to whole pixels, so its position can change its size. A text
    // 50.5 wide in a box of 2000 spans 0 to 50.5 when left-aligned, giving 51, but 974.75 to
    // 1025.25 when centred, giving 52.
    return QRectF(left, top, textWidth, m_height).toAlignedRect().size();
}

void ShapedText::draw(QPainter& painter, const QRect& box, Qt::Alignment alignment) const {
    if (m_text.isEmpty()) {
        return;
    }
    const QTextLine line = m_layout->lineAt(0);
    qreal top = 0;
    if (alignment & Qt::AlignBottom) {
        top = box.height() - m_height;
    } else if (alignment & Qt::AlignVCenter) {
        top = (box.height() - m_height) / 2;
    }
    const qreal advance = line.horizontalAdvance();
    qreal left = 0;
    if (alignment & Qt::AlignRight) {
        left = box.width() - advance;
    } else if (alignment & Qt::AlignHCenter) {
        left = (box.width() - advance) / 2;
    }
    const QPointF origin(box.x() + left, box.y() + top);
    // Clipped to the box only when it does not hold the text, as drawText does.
    const bool clip = !QRectF(box).contains(QRectF(origin, QSizeF(width(), m_height)));
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, origin);
    if (clip) {
        painter.restore();
    }
}

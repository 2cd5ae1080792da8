#include "printing/pdf_column_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <map>
#include <memory>

#include "utils/failure.h"

namespace {

// One device unit per point, so layout and drawing work in the page's own unit.
constexpr int kPointsPerInch = 72;
// The least space between a text that may not wrap and the column before it.
constexpr double kColumnGap = 4.0;

QFont qtFont(const PdfTextStyle& style) {
    if (style.font) {
        return style.font->font(style.size);
    }
    QFont font;
    font.setPointSizeF(style.size);
    font.setWeight(style.weight);
    return font;
}

Qt::Alignment qtAlignment(PdfAlign align) {
    switch (align) {
        case PdfAlign::Centre:
            return Qt::AlignHCenter;
        case PdfAlign::Right:
            return Qt::AlignRight;
        case PdfAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Text laid out in a box of a given width, wrapped at word boundaries (or anywhere when a word
// is wider than the box), placed at its top-left corner on the page.
struct PlacedText {
    std::unique_ptr<QTextLayout> layout;
    QPointF origin;
    QColor color;
};

struct PlacedRule {
    double centre = 0.0;
    double thickness = 0.0;
};

struct PlacedColumn {
    std::vector<PlacedText> texts;
    std::vector<PlacedRule> rules;
    double height = 0.0;
};

class ColumnLayout {
public:
    ColumnLayout(double width, const QPaintDevice& device) : m_width(width), m_device(device) {}

    PlacedColumn run(const std::vector<PdfColumnItem>& items) {
        std::map<int, std::vector<const PdfRow*>> tables;
        for (const PdfColumnItem& item : items) {
            const auto* row = std::get_if<PdfRow>(&item);
            if (row != nullptr && row->table != 0 && !row->cells.empty()) {
                tables[row->table].push_back(row);
            }
        }
        for (const auto& [table, rows] : tables) {
            m_tableWidths[table] = columnWidths(rows);
        }
        for (const PdfColumnItem& item : items) {
            std::visit([this](const auto& piece) { place(piece); }, item);
        }
        return std::move(m_column);
    }

private:
    void place(const PdfText& text) {
        m_column.height += placeText(text.text, text.style, text.align, 0.0, m_width);
    }

    void place(const PdfRow& row) {
        if (row.cells.empty()) {
            m_column.height += row.spaceBelow;
            return;
        }
        const std::vector<double> widths =
            row.table != 0 ? m_tableWidths.at(row.table) : columnWidths({&row});
        double left = 0.0;
        double tallest = 0.0;
        for (std::size_t index = 0; index < row.cells.size() && index < widths.size(); ++index) {
            const PdfCell& cell = row.cells[index];
            tallest = std::max(tallest,
                               placeText(cell.text, cell.style, cell.align, left, widths[index]));
            left += widths[index];
        }
        m_column.height += tallest + row.spaceBelow;
    }

    double textWidth(const PdfCell& cell) const {
        const QFontMetricsF metrics(qtFont(cell.style), &m_device);
        // A hair wider than the text, so rounding never wraps it.
        return metrics.horizontalAdvance(cell.text) + 0.01;
    }

    // The widths of the columns of rows that line up; the first row's cells give each column
    // its flex.
    std::vector<double> columnWidths(const std::vector<const PdfRow*>& rows) const {
        const std::vector<PdfCell>& first = rows.front()->cells;
        const std::size_t count = first.size();
        // The widest text of each column that may not wrap; one that takes its room from the
        // others keeps a gap before its text, so that it never touches the column before it.
        std::vector<double> needed(count, 0.0);
        for (const PdfRow* row : rows) {
            for (std::size_t index = 0; index < count && index < row->cells.size(); ++index) {
                const PdfCell& cell = row->cells[index];
                if (first[index].flex == 0) {
                    needed[index] = std::max(needed[index], textWidth(cell));
                } else if (!cell.wraps) {
                    const double gap = index > 0 ? kColumnGap : 0.0;
                    needed[index] = std::max(needed[index], textWidth(cell) + gap);
                }
            }
        }
        std::vector<double> widths(count, 0.0);
        std::vector<std::size_t> open;
        double room = m_width;
        for (std::size_t index = 0; index < count; ++index) {
            if (first[index].flex > 0) {
                open.push_back(index);
                continue;
            }
            widths[index] = std::min(needed[index], room);
            room -= widths[index];
        }
        const auto share = [&first](const std::vector<std::size_t>& columns, double width,
                                    std::size_t index) {
            int flexTotal = 0;
            for (const std::size_t column : columns) {
                flexTotal += first[column].flex;
            }
            return width * first[index].flex / flexTotal;
        };
        const std::vector<std::size_t> flexible = open;
        double shared = std::max(0.0, room);
        // A column whose text is wider than its share keeps its text's width and the others
        // share the rest; again, as that may push another column under its text.
        while (!open.empty()) {
            std::vector<std::size_t> pinned;
            std::vector<std::size_t> rest;
            for (const std::size_t index : open) {
                (needed[index] > share(open, shared, index) ? pinned : rest).push_back(index);
            }
            if (pinned.empty()) {
                for (const std::size_t index : open) {
                    widths[index] = share(open, shared, index);
                }
                break;
            }
            if (rest.empty()) {
                // The texts that may not wrap are too wide side by side: they wrap after all.
                for (const std::size_t index : flexible) {
                    widths[index] = share(flexible, std::max(0.0, room), index);
                }
                break;
            }
            for (const std::size_t index : pinned) {
                widths[index] = needed[index];
                shared -= needed[index];
            }
            open = rest;
        }
        return widths;
    }

    void place(const PdfGap& gap) { m_column.height += gap.height; }

    void place(const PdfDivider& divider) {
        m_column.rules.push_back({m_column.height + divider.height / 2.0, divider.thickness});
        m_column.height += divider.height;
    }

    // Lays the text out below what is placed so far; returns its height.
    double placeText(const QString& text, const PdfTextStyle& style, PdfAlign align, double left,
                     double width) {
        const QFont font = qtFont(style);
        auto layout = std::make_unique<QTextLayout>(text, font, &m_device);
        QTextOption option(qtAlignment(align));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        double height = 0.0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, height));
            height += line.height();
        }
        layout->endLayout();
        if (height <= 0.0) {
            height = QFontMetricsF(font, &m_device).height();
        }
        m_column.texts.push_back({std::move(layout), QPointF(left, m_column.height),
                                  style.color.value_or(QColor(Qt::black))});
        return height;
    }

    double m_width;
    const QPaintDevice& m_device;
    PlacedColumn m_column;
    std::map<int, std::vector<double>> m_tableWidths;
};

// Qt writes the page box in whole points; puts the exact one back. The new text is never longer
// than Qt's (the height differs by less than half a point), and spaces pad it to the same
// length, so every byte offset in the file stays valid.
QByteArray withExactMediaBox(QByteArray pdf, double width, double height) {
    const QByteArray key("/MediaBox [");
    const qsizetype start = pdf.indexOf(key);
    if (start < 0 || pdf.indexOf(key, start + 1) >= 0) {
        return pdf;
    }
    const qsizetype from = start + key.size();
    const qsizetype end = pdf.indexOf(']', from);
    QByteArray box =
        "0 0 " + QByteArray::number(width, 'f', 6) + ' ' + QByteArray::number(height, 'f', 6);
    if (end < 0 || box.size() > end - from) {
        return pdf;
    }
    box.append(QByteArray(end - from - box.size(), ' '));
    pdf.replace(from, end - from, box);
    return pdf;
}

}  // namespace

QByteArray PdfColumnDocument::toPdf() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPointsPerInch);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Ovanta Dorix"));

    const double contentWidth = m_format.width - 2.0 * m_format.margin;
    const PlacedColumn column = ColumnLayout(contentWidth, writer).run(m_items);
    const double pageHeight = column.height + 2.0 * m_format.margin;
    const QPageLayout pageLayout(QPageSize(QSizeF(m_format.width, pageHeight), QPageSize::Point,
                                           QString(), QPageSize::ExactMatch),
                                 QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    if (!writer.setPageLayout(pageLayout)) {
        throw Failure(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The PDF page could not be sized")));
    }

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw Failure(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The PDF document could not be started")));
    }
    // Qt places the content from the top of its whole-point page; shift it onto the exact page.
    const double roundedHeight = pageLayout.fullRectPoints().height();
    painter.translate(m_format.margin, m_format.margin + roundedHeight - pageHeight);
    for (const PlacedText& text : column.texts) {
        painter.setPen(text.color);
        text.layout->draw(&painter, text.origin);
    }
    for (const PlacedRule& rule : column.rules) {
        painter.setPen(QPen(QColor(Qt::black), rule.thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0.0, rule.centre), QPointF(contentWidth, rule.centre));
    }
    if (!painter.end()) {
        throw Failure(
            QStringLiteral(QT_TRANSLATE_NOOP("Failure", "The PDF document could not be written")));
    }
    return withExactMediaBox(buffer.data(), m_format.width, pageHeight);
}

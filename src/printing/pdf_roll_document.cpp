/*
 * Turns a RollDocument into a one-page PDF column by visiting its items in order and adding the
 * matching text, row, divider or gap pieces to a PdfColumnDocument. The header items go first,
 * then the copy mark if the document is a copy, then the body. Amounts become text here, with the
 * symbol of the document's currency code. Nothing is laid out yet: widths and wrapping are settled
 * when toPdf() serialises the page.
 */
#include "printing/pdf_roll_document.h"

#include <QColor>

#include "printing/receipt_currency.h"
#include "printing/receipt_printer.h"
#include "printing/receipt_service.h"
#include "utils/number_text.h"

namespace PdfRollDocument {

namespace {

constexpr double kBodySize = 9.0;
constexpr int kTable = 1;

// Visitor for the item variant. It keeps references to the faces and the page, so both must
// outlive it; of() uses it only locally. An item kind added to the variant needs an overload here,
// or std::visit does not compile.
class Writer {
public:
    Writer(const RollDocument& document, const Faces& faces, PdfColumnDocument& page)
        : m_symbol(ReceiptCurrency::symbol(document.currencyCode)), m_faces(faces), m_page(page) {}

    PdfTextStyle style(double size, bool bold = false,
                       std::optional<QColor> colour = std::nullopt) const {
        return PdfTextStyle{size, bold ? QFont::Bold : QFont::Normal,
                            bold ? m_faces.bold : m_faces.regular, colour};
    }

    QString text(const RollDocument::Value& value) const {
        if (const auto* money = std::get_if<RollDocument::Money>(&value)) {
            return formatMoney(m_symbol, money->amount);
        }
        return std::get<QString>(value);
    }

    void operator()(const RollDocument::Line& line) {
        using Style = RollDocument::Style;
        switch (line.style) {
            case Style::Title:
                m_page.add(PdfText{line.text, style(14, true), PdfAlign::Centre});
                break;
            case Style::Heading:
                m_page.add(PdfText{line.text, style(11, true), PdfAlign::Centre});
                break;
            case Style::Centred:
                m_page.add(PdfText{line.text, style(kBodySize), PdfAlign::Centre});
                break;
            case Style::Plain:
                m_page.add(PdfText{line.text, style(kBodySize)});
                break;
            case Style::Small:
                m_page.add(
                    PdfText{line.text, style(8, false, QColor(117, 117, 117)), PdfAlign::Centre});
                break;
        }
    }

    void operator()(const RollDocument::Row& row) {
        // The value has flex 0 and takes the width of its text, and the label wraps in the rest.
        // With 226.77 - 2 x 14.17 = 198.43 pt between the margins, a 50 pt value leaves the label
        // 148.43 pt.
        const PdfTextStyle cells = style(kBodySize, row.bold);
        m_page.add(PdfRow{
            {{row.label, cells, PdfAlign::Left, 1}, {text(row.value), cells, PdfAlign::Right, 0}},
            2.0});
    }

    void operator()(const RollDocument::Table& table) {
        // The name column takes three shares, every other one two, as far as the amounts fit.
        const auto tableRow = [this](const std::vector<QString>& texts, bool bold) {
            // Headings and body rows carry one table number, so their columns line up; a second
            // table in the document shares those widths too. Three columns get 3/7, 2/7 and 2/7 of
            // 198.43 pt, about 85.04, 56.69 and 56.69, while the amounts fit.
            PdfRow row{{}, 0.0, kTable};
            for (std::size_t column = 0; column < texts.size(); ++column) {
                row.cells.push_back(
                    column == 0 ? PdfCell{texts[column], style(kBodySize, bold), PdfAlign::Left, 3}
                                : PdfCell{texts[column], style(kBodySize, bold), PdfAlign::Right, 2,
                                          false});
            }
            return row;
        };
        m_page.add(tableRow(table.headings, true));
        m_page.add(PdfDivider{});
        for (const std::vector<RollDocument::Value>& cells : table.rows) {
            std::vector<QString> texts;
            for (const RollDocument::Value& cell : cells) {
                texts.push_back(text(cell));
            }
            m_page.add(tableRow(texts, false));
        }
    }

    void operator()(const RollDocument::Divider&) { m_page.add(PdfDivider{}); }
    void operator()(const RollDocument::Gap&) { m_page.add(PdfGap{8}); }

private:
    QString m_symbol;
    const Faces& m_faces;
    PdfColumnDocument& m_page;
};

}  // namespace

PdfColumnDocument of(const RollDocument& document, const Faces& faces) {
    PdfColumnDocument page({ReceiptService::kPageWidth, ReceiptService::kMargin});
    page.setTitle(document.jobName);
    Writer writer(document, faces, page);
    for (const RollDocument::Item& item : document.header) {
        std::visit(writer, item);
    }
    if (document.isCopy) {
        writer(RollDocument::Line{ReceiptPrinter::copyMark(), RollDocument::Style::Heading});
    }
    for (const RollDocument::Item& item : document.body) {
        std::visit(writer, item);
    }
    return page;
}

}  // namespace PdfRollDocument

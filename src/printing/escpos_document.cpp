/*
 * Turns a roll document into the bytes of one ESC/POS job. A single Writer carries the currency
 * prefix and the text under construction; std::visit hands it the header items and then the body
 * items, and each overload appends to that same text. The job opens with the initialise command
 * and closes with the cut, so the order of the calls in encode is the order on paper.
 */
#include "printing/escpos_document.h"

#include <QList>

#include "printing/escpos_receipt.h"
#include "printing/escpos_text.h"
#include "printing/receipt_printer.h"
#include "utils/number_text.h"

namespace EscPosDocument {

namespace {

// A visitor with one call operator per kind of item, so a new alternative in RollDocument::Item
// does not compile until it has an overload here.
class Writer {
public:
    explicit Writer(const RollDocument& document)
        : m_prefix(EscPosReceipt::currencyPrefix(document.currencyCode)) {}

    QByteArray value(const RollDocument::Value& value) const {
        if (const auto* money = std::get_if<RollDocument::Money>(&value)) {
            // The prefix is in the code page already, so it is joined to the converted amount and
            // not to the text before conversion.
            return m_prefix + EscPosReceipt::toCodePage(formatMoney(QString(), money->amount));
        }
        return EscPosReceipt::toCodePage(std::get<QString>(value));
    }

    void operator()(const RollDocument::Line& line) {
        using Style = RollDocument::Style;
        const bool centred = line.style != Style::Plain;
        const bool bold = line.style == Style::Title || line.style == Style::Heading;
        if (centred) {
            m_text.align(EscPosText::Align::Centre);
        }
        if (bold) {
            m_text.bold(true);
        }
        if (line.style == Style::Title) {
            m_text.doubleHeight(true);
        }
        if (line.style == Style::Small) {
            m_text.smallFont(true);
        }
        m_text.wrappedLines(line.text);
        // Printer modes last until they are changed, so each one set before the text is undone
        // here and the next item starts left-aligned in the normal font.
        if (line.style == Style::Small) {
            m_text.smallFont(false);
        }
        if (line.style == Style::Title) {
            m_text.doubleHeight(false);
        }
        if (bold) {
            m_text.bold(false);
        }
        if (centred) {
            m_text.align(EscPosText::Align::Left);
        }
    }

    void operator()(const RollDocument::Row& row) {
        if (row.bold) {
            m_text.bold(true);
        }
        m_text.valueRow(row.label, value(row.value));
        if (row.bold) {
            m_text.bold(false);
        }
    }

    void operator()(const RollDocument::Table& table) {
        // The table measures cells in bytes, so they are converted first: in the code page one
        // byte is one column.
        QList<QByteArray> header;
        for (const QString& heading : table.headings) {
            header.append(EscPosReceipt::toCodePage(heading));
        }
        QList<QList<QByteArray>> rows;
        for (const std::vector<RollDocument::Value>& row : table.rows) {
            QList<QByteArray> cells;
            for (const RollDocument::Value& cell : row) {
                cells.append(value(cell));
            }
            rows.append(cells);
        }
        m_text.table(header, rows);
    }

    void operator()(const RollDocument::Divider&) { m_text.divider(); }
    void operator()(const RollDocument::Gap&) { m_text.line({}); }

    EscPosText& text() { return m_text; }

private:
    QByteArray m_prefix;
    EscPosText m_text;
};

}  // namespace

QByteArray encode(const RollDocument& document) {
    Writer writer(document);
    writer.text().begin();
    for (const RollDocument::Item& item : document.header) {
        std::visit(writer, item);
    }
    if (document.isCopy) {
        writer(RollDocument::Line{ReceiptPrinter::copyMark(), RollDocument::Style::Heading});
    }
    for (const RollDocument::Item& item : document.body) {
        std::visit(writer, item);
    }
    writer.text().cut();
    return writer.text().bytes();
}

}  // namespace EscPosDocument

/*
 * Collects an ESC/POS job in a byte buffer, where commands and text follow each other in the order
 * of the calls. Layout works on text already in the one-byte code page, so a size in bytes is a
 * width in columns. Rows, dividers and wrapped texts all go through line, which ends each printed
 * line with a line feed.
 */
#include "printing/escpos_text.h"

#include <algorithm>
#include <initializer_list>

#include "printing/escpos_receipt.h"

namespace {

// PC858 in the code page table of ESC t.
constexpr unsigned char kPc858 = 19;
// A name column narrower than this puts the names on lines of their own, above the amounts.
constexpr int kNarrowestName = 8;

// A negative count gives no spaces, so leftIn and rightIn return a text wider than its column
// whole, not cut.
QByteArray spaces(qsizetype count) {
    return QByteArray(std::max<qsizetype>(0, count), ' ');
}

QByteArray leftIn(const QByteArray& text, qsizetype width) {
    return text + spaces(width - text.size());
}

QByteArray rightIn(const QByteArray& text, qsizetype width) {
    return spaces(width - text.size()) + text;
}

// The text in lines of at most `width` columns, broken at spaces, and a word longer than a
// line where the line ends. At least one line.
QList<QByteArray> wrapped(const QByteArray& text, qsizetype width) {
    // At least 1, or the loop that cuts long words would take nothing off and run forever;
    // valueRow asks for -1 when the value has 48 characters.
    width = std::max<qsizetype>(1, width);
    QList<QByteArray> lines;
    QByteArray line;
    for (QByteArray word : text.split(' ')) {
        if (word.isEmpty()) {
            continue;
        }
        if (!line.isEmpty() && line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
        }
        while (word.size() > width) {
            lines.append(word.left(width));
            word = word.mid(width);
        }
        line = word;
    }
    // An empty text gives one empty line, so callers may take front() without a check.
    if (!line.isEmpty() || lines.isEmpty()) {
        lines.append(line);
    }
    return lines;
}

}  // namespace

QByteArray EscPosText::command(std::initializer_list<unsigned char> values) {
    QByteArray result;
    for (const unsigned char value : values) {
        result.append(static_cast<char>(value));
    }
    return result;
}

void EscPosText::begin() {
    m_bytes += command({0x1B, '@'});
    m_bytes += command({0x1B, 't', kPc858});
}

void EscPosText::cut() {
    m_bytes += command({0x1D, 'V', 66, 0});
}

void EscPosText::align(Align where) {
    m_bytes += command({0x1B, 'a', static_cast<unsigned char>(where)});
}

void EscPosText::bold(bool on) {
    m_bytes += command({0x1B, 'E', static_cast<unsigned char>(on)});
}

void EscPosText::doubleHeight(bool on) {
    m_bytes += command({0x1D, '!', static_cast<unsigned char>(on)});
}

void EscPosText::smallFont(bool on) {
    m_bytes += command({0x1B, 'M', static_cast<unsigned char>(on)});
}

void EscPosText::line(const QByteArray& text) {
    // A line wider than the roll (an amount of more digits than the paper has columns) goes on
    // over the next lines, where the printer would have broken it anyway.
    qsizetype at = 0;
    // Runs at least once, so an empty text prints a blank line; 50 characters give lines of 48 and
    // 2.
    do {
        m_bytes += text.mid(at, kColumns) + '\n';
        at += kColumns;
    } while (at < text.size());
}

void EscPosText::wrappedLines(const QString& text) {
    for (const QByteArray& part : wrapped(EscPosReceipt::toCodePage(text), kColumns)) {
        line(part);
    }
}

void EscPosText::divider() {
    line(QByteArray(kColumns, '-'));
}

void EscPosText::valueRow(const QString& label, const QByteArray& value) {
    // One column is kept free between label and value: beside a value of 8 the label wraps at 39
    // and is padded to 40.
    const QList<QByteArray> labels =
        wrapped(EscPosReceipt::toCodePage(label), kColumns - value.size() - 1);
    line(leftIn(labels.front(), kColumns - value.size()) + value);
    for (const QByteArray& rest : labels.mid(1)) {
        line(rest);
    }
}

void EscPosText::table(const QList<QByteArray>& header, const QList<QList<QByteArray>>& rows) {
    QList<qsizetype> widths;
    for (qsizetype column = 1; column < header.size(); ++column) {
        qsizetype widest = header[column].size();
        for (const QList<QByteArray>& row : rows) {
            // A row shorter than the header counts as having an empty cell here, since value()
            // returns a default past the end.
            widest = std::max(widest, row.value(column).size());
        }
        widths.append(widest);
    }
    // What the other columns and the single spaces between them leave: with a name and three
    // amounts 3, 8 and 9 wide, 48 - 3 - 20 = 25.
    qsizetype name = kColumns - (header.size() - 1);
    for (const qsizetype width : widths) {
        name -= width;
    }
    const auto amounts = [&](const QList<QByteArray>& row) {
        QByteArray text;
        for (qsizetype column = 1; column < header.size(); ++column) {
            if (column > 1) {
                text += ' ';
            }
            text += rightIn(row.value(column), widths[column - 1]);
        }
        return text;
    };
    const auto put = [&](const QList<QByteArray>& row) {
        // With amounts 3, 18 and 18 wide the name would get 6 columns, under the least of 8, so it
        // takes the full roll and the amounts follow on the next line.
        if (name < kNarrowestName) {
            for (const QByteArray& part : wrapped(row.value(0), kColumns)) {
                line(part);
            }
            line(rightIn(amounts(row), kColumns));
            return;
        }
        const QList<QByteArray> names = wrapped(row.value(0), name);
        line(leftIn(names.front(), name) + ' ' + amounts(row));
        for (const QByteArray& rest : names.mid(1)) {
            line(rest);
        }
    };
    bold(true);
    put(header);
    bold(false);
    divider();
    for (const QList<QByteArray>& row : rows) {
        put(row);
    }
}

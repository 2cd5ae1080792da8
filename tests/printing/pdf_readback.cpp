/*
 * Gives tests the visible content of a PDF held in memory by running external command-line
 * programs on it and parsing what they print or draw. The text, page-size and word-box readers
 * pass through one runner that puts the bytes in a temporary file and returns standard output; the
 * search for drawn lines renders a picture instead and scans its pixels. No state is kept between
 * calls, so each call starts its own process. A failing program or unreadable output ends in a
 * std::runtime_error.
 */
#include "pdf_readback.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <stdexcept>

namespace PdfReadback {

// The temporary file must outlive the process, so both are locals here and the file is removed on
// return. The flush matters because the child reads from disk and would miss bytes still in Qt's
// buffer.
QString tool(const QString& program, const QByteArray& pdf, const QStringList& options) {
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        throw std::runtime_error("cannot write the PDF to a temporary file");
    }
    QProcess process;
    QStringList arguments = options;
    arguments << file.fileName();
    // Without "-" pdftotext writes its text to a file beside the input instead of to standard
    // output.
    if (program == QLatin1String("pdftotext")) {
        arguments << QStringLiteral("-");
    }
    process.start(program, arguments);
    if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList lines(const QByteArray& pdf) {
    QStringList result;
    const QString text = tool(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")});
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // simplified() also turns the form feed that pdftotext puts at a page's end into nothing,
        // so a page break adds no line. "Rice 5kg     2" becomes "Rice 5kg 2".
        const QString simplified = line.simplified();
        if (!simplified.isEmpty()) {
            result << simplified;
        }
    }
    return result;
}

PageSize pageSize(const QByteArray& pdf) {
    const QString info = tool(QStringLiteral("pdfinfo"), pdf);
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto sizeMatch = size.match(info);
    const auto pagesMatch = pages.match(info);
    if (!sizeMatch.hasMatch() || !pagesMatch.hasMatch()) {
        throw std::runtime_error(("unexpected pdfinfo output: " + info).toStdString());
    }
    return {sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble(),
            pagesMatch.captured(1).toInt()};
}

TextExtent textExtent(const QByteArray& pdf) {
    const QString boxes = tool(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                       "yMax=\"([0-9.]+)\">"));
    // These start values lose to the first word found. A PDF without words returns them unchanged,
    // with top far below bottom.
    TextExtent extent{1e9, 0.0};
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        extent.top = std::min(extent.top, found.captured(1).toDouble());
        extent.bottom = std::max(extent.bottom, found.captured(2).toDouble());
    }
    return extent;
}

QList<QList<Word>> wordLines(const QByteArray& pdf) {
    const QString boxes = tool(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
    static const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = pattern.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        QString text = found.captured(5);
        // "&amp;" has to come last: the text "&lt;" is written as "&amp;lt;", and decoding the
        // ampersand first would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, found.captured(1).toDouble(), found.captured(2).toDouble(),
                      found.captured(3).toDouble(), found.captured(4).toDouble()});
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.top < b.top; });
    QList<QList<Word>> lines;
    for (const Word& word : words) {
        // Each word is measured against the first word of the line, not the one before it, so
        // small steps cannot add up. Tops 10.0, 10.4 and 10.8 give two lines, as 10.8 is 0.8 below
        // 10.0. This needs the sort by top above, and the sort by left must wait until the
        // grouping is done.
        if (lines.isEmpty() || word.top - lines.back().front().top > 0.5) {
            lines.append(QList<Word>());
        }
        lines.back().append(word);
    }
    for (QList<Word>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const Word& a, const Word& b) { return a.left < b.left; });
    }
    return lines;
}

QList<double> horizontalRules(const QByteArray& pdf, double margin) {
    constexpr int kDotsPerInch = 144;
    // Two pixels per point, so a pixel row halves to a position in points.
    constexpr double kDotsPerPoint = kDotsPerInch / 72.0;
    QTemporaryDir folder;
    QTemporaryFile file;
    if (!folder.isValid() || !file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        throw std::runtime_error("cannot write the PDF to a temporary file");
    }
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess process;
    // With -singlefile pdftoppm draws one page and adds just ".pgm" to the prefix, which gives the
    // file name read below; otherwise a page number would be part of it.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(kDotsPerInch),
                   QStringLiteral("-singlefile"), file.fileName(), prefix});
    if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
        throw std::runtime_error(
            ("pdftoppm failed: " + QString::fromUtf8(process.readAllStandardError()))
                .toStdString());
    }
    const QImage page(prefix + QStringLiteral(".pgm"));
    if (page.isNull()) {
        throw std::runtime_error("cannot read the rendered page");
    }
    const int from = static_cast<int>(margin * kDotsPerPoint);
    const int to = page.width() - from;
    // With a margin of 10 and a page 454 pixels wide, from is 20, to is 434 and a line needs 372
    // dark pixels in a row.
    const int needed = (to - from) * 9 / 10;
    QList<double> rules;
    int ruleTop = -1;
    // The extra pass at y == height reads no pixels and leaves longest at 0, which closes a line
    // that touches the bottom edge.
    for (int y = 0; y <= page.height(); ++y) {
        int longest = 0;
        int run = 0;
        for (int x = from; y < page.height() && x < to; ++x) {
            // One light pixel resets the run, so a row of letters with gaps does not count as a
            // line, however dark it is overall.
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= needed && ruleTop < 0) {
            ruleTop = y;
        } else if (longest < needed && ruleTop >= 0) {
            // y is the first row after the line. Dark rows 100 and 101 give (100 + 102) / 2 = 101
            // pixels, or 50.5 points.
            rules.append((ruleTop + y) / 2.0 / kDotsPerPoint);
            ruleTop = -1;
        }
    }
    return rules;
}

}  // namespace PdfReadback

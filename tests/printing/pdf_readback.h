#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a PDF back with poppler's command-line tools, as a person checking a receipt would.
namespace PdfReadback {

// The non-empty lines of `pdftotext -layout`, each with its runs of spaces made single.
QStringList lines(const QByteArray& pdf);
// The output of `pdfinfo` or `pdffonts`, or `pdftotext -bbox` (an HTML list of word boxes).
QString tool(const QString& program, const QByteArray& pdf, const QStringList& options = {});

struct PageSize {
    double width = 0.0;
    double height = 0.0;
    int pages = 0;
};
PageSize pageSize(const QByteArray& pdf);

// The top of the first word and the bottom of the last word on the page, in points.
struct TextExtent {
    double top = 0.0;
    double bottom = 0.0;
};
TextExtent textExtent(const QByteArray& pdf);

}  // namespace PdfReadback

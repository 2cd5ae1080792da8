#pragma once

#include <QByteArray>
#include <QList>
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

// One word of `pdftotext -bbox`, its box in points from the page's top-left corner.
struct Word {
    QString text;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
// The page's words, grouped into lines (words whose tops are within half a point), top to
// bottom, each line left to right.
QList<QList<Word>> wordLines(const QByteArray& pdf);

// The vertical centres, in points from the top, of the dark lines drawn across at least nine
// tenths of the page's width between its side margins, found in a rendering of the page.
QList<double> horizontalRules(const QByteArray& pdf, double margin);

}  // namespace PdfReadback

#include "pdf_readback.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <stdexcept>

namespace PdfReadback {

QString tool(const QString& program, const QByteArray& pdf, const QStringList& options) {
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        throw std::runtime_error("cannot write the PDF to a temporary file");
    }
    QProcess process;
    QStringList arguments = options;
    arguments << file.fileName();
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
    TextExtent extent{1e9, 0.0};
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        extent.top = std::min(extent.top, found.captured(1).toDouble());
        extent.bottom = std::max(extent.bottom, found.captured(2).toDouble());
    }
    return extent;
}

}  // namespace PdfReadback

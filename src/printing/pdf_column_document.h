#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "printing/pdf_column_items.h"

// A one-page PDF document whose content is a single column of lines, for roll paper: the page
// has a fixed width and is made as tall as its content plus the top and bottom margins. Text
// stays text (embedded font), so it can be selected and extracted.
class PdfColumnDocument {
public:
    explicit PdfColumnDocument(PdfPageFormat format) : m_format(format) {}

    void setTitle(QString title) { m_title = std::move(title); }
    void add(PdfColumnItem item) { m_items.push_back(std::move(item)); }
    const std::vector<PdfColumnItem>& items() const { return m_items; }

    // Lays the column out and serialises the page. Fails with a Failure when Qt cannot write it.
    QByteArray toPdf() const;

private:
    PdfPageFormat m_format;
    QString m_title;
    std::vector<PdfColumnItem> m_items;
};

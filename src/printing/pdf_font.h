#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <utility>

// One face of a TrueType font made from the bytes of a font file. Text drawn with it uses that
// face, whatever weight a style asks for.
class PdfFont {
public:
    // Fails with a Failure when the bytes are not a font Qt can use.
    static PdfFont fromTrueType(const QByteArray& data);

    const QString& family() const { return m_family; }
    // The face at a point size.
    QFont font(double pointSize) const;

private:
    PdfFont(QString family, int weight, QFont::Style style)
        : m_family(std::move(family)), m_weight(weight), m_style(style) {}

    QString m_family;
    int m_weight = QFont::Normal;
    QFont::Style m_style = QFont::StyleNormal;
};

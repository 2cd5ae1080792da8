/*
 * Registers the bytes of a font file with Qt's font database and keeps the family, weight and
 * style needed to ask for that face again at a point size.
 */
#include "printing/pdf_font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include "utils/failure.h"

PdfFont PdfFont::fromTrueType(const QByteArray& data) {
    // Qt's font database lives in the GUI application; without one every font looks invalid.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw Failure(QStringLiteral(
            QT_TRANSLATE_NOOP("Failure", "Fonts can only be loaded while a GUI application runs")));
    }
    // Read first to reject unusable bytes and to learn the weight and style; the 12.0 sizes only
    // this probe, as font() sets its own size.
    const QRawFont face(data, 12.0);
    const int id = face.isValid() ? QFontDatabase::addApplicationFontFromData(data) : -1;
    const QString family = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    if (family.isEmpty()) {
        throw Failure(QStringLiteral(
            QT_TRANSLATE_NOOP("Failure", "The font data is not a usable TrueType font")));
    }
    return PdfFont(family, face.weight(), face.style());
}

QFont PdfFont::font(double pointSize) const {
    QFont result(m_family);
    result.setPointSizeF(pointSize);
    result.setWeight(static_cast<QFont::Weight>(m_weight));
    result.setStyle(m_style);
    return result;
}

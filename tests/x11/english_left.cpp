/*
 * Turns the translation catalogue into patterns of English source texts and tests shown texts
 * against them. fromCatalogue must come first: an object without patterns finds no English
 * anywhere, so callers should check size().
 */
#include "english_left.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// The English text as an expression over the whole of a shown text.
QRegularExpression sourceExpression(const QString& source) {
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    QString expression;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(source)) {
        // The text between placeholders is escaped and each placeholder matches one or more
        // characters: "Voucher %1" matches "Voucher SAVE10".
        expression += QRegularExpression::escape(source.mid(at, match.capturedStart() - at)) +
                      QStringLiteral(".+");
        at = match.capturedEnd();
    }
    expression += QRegularExpression::escape(source.mid(at));
    // Anchored at both ends, so the source "Total" does not match a longer text such as "Total:
    // 500".
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

// Reads message by message. A translation that carries a type attribute, such as an unfinished
// one, is passed over, and a message left without translations gives no pattern.
EnglishLeft EnglishLeft::fromCatalogue(const QString& tsFile) {
    EnglishLeft english;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file gives an empty object and no error.
        return english;
    }
    QXmlStreamReader reader(&file);
    QString source;
    QStringList translations;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("message")) {
                // Starts each message afresh, so the texts of the one before cannot be paired with
                // it.
                source.clear();
                translations.clear();
            } else if (reader.name() == QLatin1String("source")) {
                source = reader.readElementText();
            } else if (reader.name() == QLatin1String("translation") &&
                       !reader.attributes().hasAttribute(QLatin1String("type"))) {
                // A plural's forms one after the other.
                translations.append(
                    reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("message")) {
            // A text whose French is the English (Total, Menu, OK) says nothing either way.
            if (!translations.isEmpty() && !translations.contains(source)) {
                english.m_sources.append(sourceExpression(source));
            }
        }
    }
    return english;
}

bool EnglishLeft::isEnglish(const QString& text) const {
    for (const QRegularExpression& source : m_sources) {
        // The cost is one match per catalogue text in the worst case, reached by each text that is
        // not English.
        if (source.match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

QStringList EnglishLeft::englishIn(const QStringList& shown) const {
    QStringList english;
    for (const QString& text : shown) {
        if (isEnglish(text)) {
            english.append(text);
        }
    }
    return english;
}

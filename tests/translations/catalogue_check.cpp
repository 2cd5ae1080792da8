/*
 * Finds texts in the code that a compiled catalogue leaves untranslated. extract() has lupdate
 * write a .ts file and parses it with read(), which also parses a translator's own .ts file.
 * untranslated() then asks the compiled catalogue for each text of the code and turns to the
 * translator's entries only to explain a gap. Context, source and disambiguation together identify
 * a text throughout.
 */
#include "translations/catalogue_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// Counts that reach every plural form of the languages Qt knows.
constexpr int kCounts[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 21, 22, 25, 101, 102, 111, 1000000};

// Gives the text as a report line shows it, such as FixtureScreen "Cash", with a disambiguation
// following in parentheses.
QString name(const CatalogueText& text) {
    QString line = text.context + QStringLiteral(" \"") + text.source + QLatin1Char('"');
    if (!text.disambiguation.isEmpty()) {
        line += QStringLiteral(" (") + text.disambiguation + QLatin1Char(')');
    }
    return line;
}

// The UTF-8 copies are kept in locals because translate() takes bare pointers, which must stay
// valid through every call below.
bool translates(const QTranslator& catalogue, const CatalogueText& text) {
    const QByteArray context = text.context.toUtf8();
    const QByteArray source = text.source.toUtf8();
    const QByteArray disambiguation = text.disambiguation.toUtf8();
    const char* comment = text.disambiguation.isEmpty() ? nullptr : disambiguation.constData();
    if (!text.plural) {
        return !catalogue.translate(context.constData(), source.constData(), comment).isEmpty();
    }
    // One count without a translation fails the whole text. French, for example, uses different
    // forms for 1 and 2, so a catalogue with only one of them written is caught.
    return std::all_of(std::begin(kCounts), std::end(kCounts), [&](int count) {
        return !catalogue.translate(context.constData(), source.constData(), comment, count)
                    .isEmpty();
    });
}

// Reads one <message>; the reader is on its start.
CatalogueText readMessage(QXmlStreamReader& xml, const QString& context, bool& current) {
    CatalogueText text;
    text.context = context;
    text.plural = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
    // Stays true for a message without a translation element; only the types "vanished" and
    // "obsolete" clear it, and read() then drops the message.
    current = true;
    while (xml.readNextStartElement()) {
        const auto element = xml.name();
        if (element == QStringLiteral("source")) {
            text.source = xml.readElementText();
        } else if (element == QStringLiteral("comment")) {
            text.disambiguation = xml.readElementText();
        } else if (element == QStringLiteral("translation")) {
            const auto type = xml.attributes().value(QStringLiteral("type"));
            current = type != QStringLiteral("vanished") && type != QStringLiteral("obsolete");
            // A finished entry has no type attribute at all; type="unfinished" leaves the text
            // current but not finished.
            text.finished = type.isEmpty();
            if (text.plural) {
                bool written = true;
                int forms = 0;
                while (xml.readNextStartElement()) {
                    ++forms;
                    // The element is read before `written` is tested. The other way round, an
                    // empty first form would short-circuit the read of the second, leaving the
                    // reader inside that element and ending the loops too early.
                    written = !xml.readElementText().isEmpty() && written;
                }
                // A plural entry with no forms at all counts as unwritten, although the loop found
                // no empty one.
                text.written = written && forms > 0;
            } else {
                text.written = !xml.readElementText().isEmpty();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

}  // namespace

Extraction CatalogueCheck::extract(const QStringList& sources, const QString& folder) {
    Extraction extraction;
    const QString tsFile = QDir(folder).filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"),
                          QStringLiteral("none")};
    arguments << sources << QStringLiteral("-ts") << tsFile;
    lupdate.start(QStringLiteral(DORIX_LUPDATE), arguments);
    // A program that cannot start, runs past two minutes, crashes or exits with a nonzero code
    // leaves `ran` false and `texts` empty.
    extraction.ran = lupdate.waitForFinished(120'000) &&
                     lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0;
    // Both output streams are joined and trimmed, so an empty string means that lupdate said
    // nothing. They are collected for a failed run too, to explain it.
    extraction.complaints =
        QString::fromUtf8(lupdate.readAllStandardError() + lupdate.readAllStandardOutput())
            .trimmed();
    if (extraction.ran) {
        extraction.texts = read(tsFile);
    }
    return extraction;
}

std::vector<CatalogueText> CatalogueCheck::read(const QString& tsFile) {
    std::vector<CatalogueText> texts;
    QFile file(tsFile);
    // An unreadable file gives an empty list, the same as a file without texts.
    if (!file.open(QIODevice::ReadOnly)) {
        return texts;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QStringLiteral("TS")) {
        return texts;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QStringLiteral("context")) {
            // Skipping moves the reader past the whole element; otherwise its children would be
            // taken for the next entries at this level.
            xml.skipCurrentElement();
            continue;
        }
        QString context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QStringLiteral("name")) {
                // The name has to come before the messages of its context, since each message
                // copies the value read so far.
                context = xml.readElementText();
            } else if (xml.name() == QStringLiteral("message")) {
                bool current = true;
                CatalogueText text = readMessage(xml, context, current);
                if (current) {
                    texts.push_back(std::move(text));
                }
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    return texts;
}

QStringList CatalogueCheck::untranslated(const std::vector<CatalogueText>& code,
                                         const QTranslator& catalogue,
                                         const std::vector<CatalogueText>& translators) {
    QStringList lines;
    for (const CatalogueText& text : code) {
        if (translates(catalogue, text)) {
            continue;
        }
        // The plural flag is not compared, so an entry is still found when only that differs.
        const auto listed =
            std::find_if(translators.begin(), translators.end(), [&](const CatalogueText& entry) {
                return entry.context == text.context && entry.source == text.source &&
                       entry.disambiguation == text.disambiguation;
            });
        // Remains when the translator's entry is finished and written but the compiled catalogue
        // still has no translation for it.
        QString why = QStringLiteral("not translated");
        if (listed == translators.end()) {
            // This case must be tested first, as the later ones dereference `listed`. An entry
            // both unfinished and empty is reported as unfinished.
            why = QStringLiteral("not in the .ts file: build update_translations");
        } else if (!listed->finished) {
            why = QStringLiteral("unfinished");
        } else if (!listed->written) {
            why = text.plural ? QStringLiteral("a plural form is empty") : QStringLiteral("empty");
        }
        lines.append(name(text) + QStringLiteral(": ") + why);
    }
    return lines;
}

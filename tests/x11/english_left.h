#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Tells an English text of the code from its translation: a screen drawn in another language
// that still shows one has a text that did not go through the catalogue.
class EnglishLeft {
public:
    // The texts of the catalogue (a .ts file) whose translation differs from the English.
    static EnglishLeft fromCatalogue(const QString& tsFile);

    // Whether the text is one of those English texts, its %1 and %n filled with anything.
    bool isEnglish(const QString& text) const;

    // The texts among `shown` that are English.
    QStringList englishIn(const QStringList& shown) const;

    qsizetype size() const { return m_sources.size(); }

private:
    QList<QRegularExpression> m_sources;
};

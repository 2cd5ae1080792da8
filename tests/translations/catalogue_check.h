#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QTranslator;

// A text as a .ts file lists it.
struct CatalogueText {
    QString context;
    QString source;
    // The <comment>: what tells two equal sources apart.
    QString disambiguation;
    bool plural = false;
    // In a translator's .ts file: marked done, and every form written.
    bool finished = false;
    bool written = false;

    bool operator==(const CatalogueText&) const = default;
};

// What lupdate finds in the sources, read fresh for the check.
struct Extraction {
    bool ran = false;
    // Anything lupdate said besides its texts: a text it could not read, a file it lacks.
    QString complaints;
    std::vector<CatalogueText> texts;
};

// The checks that nothing the code shows is left untranslated.
class CatalogueCheck {
public:
    // Runs lupdate over the sources (files, or "@file" lists) into a new .ts in folder.
    static Extraction extract(const QStringList& sources, const QString& folder);

    // The texts of a .ts file, without those the code no longer has.
    static std::vector<CatalogueText> read(const QString& tsFile);

    // One line for each text of the code that the compiled catalogue does not translate, with
    // what the translator's .ts file says of it.
    static QStringList untranslated(const std::vector<CatalogueText>& code,
                                    const QTranslator& catalogue,
                                    const std::vector<CatalogueText>& translators);
};

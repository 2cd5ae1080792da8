#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The "language" setting: the language of the cashier's texts. "en" is the English the code is
// written in; a language with a catalogue compiled into the terminal ("fr") is spoken through
// it; "system" follows the operating system's language where the terminal has it, else English.
namespace LanguageSetting {

// The choices "en" and "system".
QString english();
QString followSystem();

// The languages with a catalogue compiled in (":/i18n/dorix_<code>.qm"), in order of code.
QStringList catalogueLanguages();
// Every value the setting takes: "en", each catalogue language, then "system".
QStringList choices();

// Throws Failure naming the source (the config file or "--language") when text is not one of
// the choices.
QString parse(const QString& text, const QString& source);

// The language a choice comes to on a system of that locale: "system" gives the first of its
// languages that the terminal speaks, English when none; any other choice is itself.
QString resolve(const QString& choice, const QLocale& systemLocale);

}  // namespace LanguageSetting

#pragma once

#include <QByteArray>
#include <QString>

// What a pole display can show: code page PC850 (Western European accents), the one table
// every display speaking the Epson customer-display commands has (ESC t 2).
namespace PoleDisplayCharset {

// The text as the display shows it, one character per cell: accents the code page lacks
// dropped ("ő" shows as "o"), other characters it lacks as "?", control characters (which
// would be commands) as blanks.
QString displayForm(const QString& text);

// The display form in PC850, one byte per character.
QByteArray encode(const QString& text);

// Every character of the text is in the code page as it is.
bool canShow(const QString& text);

}  // namespace PoleDisplayCharset

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Epson customer-display command set, which CD5220-type pole displays also speak in their
// Epson mode: ESC @ initialise, ESC t 2 code page PC850, US MD1 overwrite mode (writing never
// scrolls), US C 0 cursor hidden, CLR clear, HOM cursor home, US $ x y cursor to column x of
// line y (from 1).
namespace PoleDisplayCommands {

// Initialise, code page, overwrite mode, hidden cursor, clear: what a display needs after it
// was switched on or plugged in.
QByteArray initialise();
QByteArray clear();
QByteArray cursorHome();
QByteArray cursorTo(int column, int line);

// The text as one line of the display: exactly columns cells, cut or filled with blanks.
QByteArray fitted(const QString& text, int columns);

// Every line of the display written over in place (no clear, so nothing flickers): line 1
// from the home position, each further one from its first column. Lines beyond the given ones
// are blanked; given lines beyond the display's are not shown.
QByteArray frame(const QStringList& texts, int columns, int lines);

}  // namespace PoleDisplayCommands

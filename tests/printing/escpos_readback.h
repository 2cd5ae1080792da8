#pragma once

#include <QByteArray>
#include <QStringList>

// Reads an ESC/POS job back as the printer would take it: each command the receipt uses as a
// tag in angle brackets ("<init>", "<codepage 19>", "<align centre>", "<bold on>",
// "<double height on>", "<font B>", "<cut>", "<kick pin 2, 50 ms on, 500 ms off>"), and each
// printed line as its text, bytes above 0x7F written "{XX}" in hex. A command it does not know
// reads "<unknown ...>", and text left without a line feed "<unfinished ...>".
namespace EscPosReadback {

QStringList tokens(const QByteArray& job);
// Only the printed lines.
QStringList lines(const QByteArray& job);

}  // namespace EscPosReadback

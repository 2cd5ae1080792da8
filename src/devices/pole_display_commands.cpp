/*
 * Builds the byte sequences for the pole display as plain byte arrays, without sending them.
 * frame() joins the cursor moves with lines from fitted(), which relies on the charset giving one
 * byte per character.
 */
#include "devices/pole_display_commands.h"

#include <initializer_list>

#include "devices/pole_display_charset.h"

namespace PoleDisplayCommands {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kUs = 0x1F;
constexpr char kClr = 0x0C;
constexpr char kHom = 0x0B;
constexpr char kPc850 = 2;

QByteArray bytes(std::initializer_list<char> values) {
    // The length is passed along because a zero byte, such as the last one of the US C command in
    // initialise(), would end a C string.
    return QByteArray(values.begin(), static_cast<qsizetype>(values.size()));
}

}  // namespace

QByteArray initialise() {
    return bytes({kEsc, '@', kEsc, 't', kPc850, kUs, 0x01, kUs, 'C', 0x00}) + clear();
}

QByteArray clear() {
    return bytes({kClr});
}

QByteArray cursorHome() {
    return bytes({kHom});
}

QByteArray cursorTo(int column, int line) {
    return bytes({kUs, '$', static_cast<char>(column), static_cast<char>(line)});
}

QByteArray fitted(const QString& text, int columns) {
    QByteArray line = PoleDisplayCharset::encode(text).left(columns);
    line.append(QByteArray(columns - line.size(), ' '));
    return line;
}

QByteArray frame(const QStringList& texts, int columns, int lines) {
    QByteArray out = cursorHome();
    for (int line = 0; line < lines; ++line) {
        if (line > 0) {
            out += cursorTo(1, line + 1);
        }
        out += fitted(line < texts.size() ? texts[line] : QString(), columns);
    }
    return out;
}

}  // namespace PoleDisplayCommands

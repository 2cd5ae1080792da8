/*
 * Fits text to the PC850 characters a pole display can show. displayForm() normalises the text and
 * replaces each character the code page lacks, encode() turns that form into bytes, and canShow()
 * tells whether anything had to be replaced. Since encode() goes through displayForm(), what is
 * previewed and what is sent agree, with one byte for each display cell.
 */
#include "devices/pole_display_charset.h"

#include <QList>
#include <algorithm>
#include <array>
#include <optional>

namespace PoleDisplayCharset {

namespace {

// The characters of the bytes 0x80 to 0xFF of PC850.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The table position gives the byte: U+00E9 stands at index 2, so it becomes 0x82. Below 0x80 the
// code is the byte, control characters included, so callers must filter those first.
std::optional<char> byteOf(char32_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
    if (found == kUpperHalf.end()) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// The character as the display shows it.
char32_t shown(char32_t character) {
    // A space keeps the cell, so a tab or line break does not shift what follows and no control
    // byte reaches the display.
    if (isControl(character)) {
        return U' ';
    }
    if (byteOf(character)) {
        return character;
    }
    // A letter with an accent the code page lacks shows as its base letter.
    const QString decomposed =
        QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D);
    const QList<uint> parts = decomposed.toUcs4();
    // U+0151 splits into "o" and a combining accent and shows as "o". The euro sign has no such
    // parts and falls through to "?".
    if (parts.size() > 1 && byteOf(parts.front()) && !isControl(parts.front())) {
        return parts.front();
    }
    return U'?';
}

}  // namespace

QString displayForm(const QString& text) {
    QString form;
    // Composing first makes "e" plus a combining acute one cell instead of two. Going by code
    // points gives an emoji outside the 16-bit range one "?" rather than two.
    for (const uint character : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const char32_t cell = shown(character);
        form += QString::fromUcs4(&cell, 1);
    }
    return form;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    for (const uint character : displayForm(text).toUcs4()) {
        // displayForm() leaves only characters that have a byte, so the fallback merely unwraps
        // the optional.
        bytes.append(byteOf(character).value_or('?'));
    }
    return bytes;
}

bool canShow(const QString& text) {
    // Both sides are composed, so a text is not refused just for being stored with separate
    // accents. A "?" in the text itself passes, while a tab does not.
    return displayForm(text) == text.normalized(QString::NormalizationForm_C);
}

}  // namespace PoleDisplayCharset

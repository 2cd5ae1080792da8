/*
 * Gives names to single characters that stand for pictures in an icon font, so that callers pass a
 * named char16_t instead of a bare number. The values lie in Unicode's private use area, U+E000 to
 * U+F8FF, where the font alone decides what a code point looks like, so they must be drawn with
 * the icon font. Being inline constexpr, the constants have one definition however many sources
 * include them.
 */
#pragma once

// Code points of the Material icon font that the screens draw (drawn through widgets/glyph.h).
namespace MaterialIcon {
// One UTF-16 unit holds each value here; a code point above U+FFFF would need a surrogate pair and
// would not fit the type.
inline constexpr char16_t addCircle = 0xE147;
inline constexpr char16_t addCircleOutline = 0xE148;
inline constexpr char16_t arrowBack = 0xE5C4;
inline constexpr char16_t barcode = 0xF206;
inline constexpr char16_t business = 0xE0AF;
inline constexpr char16_t checkCircle = 0xE86C;
inline constexpr char16_t chevronRight = 0xE5CC;
inline constexpr char16_t clear = 0xE14C;
inline constexpr char16_t clock = 0xE192;
inline constexpr char16_t close = 0xE5CD;
inline constexpr char16_t cloudOff = 0xE2C1;
inline constexpr char16_t deleteOutline = 0xE92E;
inline constexpr char16_t download = 0xF090;
inline constexpr char16_t error = 0xE001;
inline constexpr char16_t expand = 0xE5CF;
inline constexpr char16_t help = 0xE8FD;
inline constexpr char16_t info = 0xE88E;
inline constexpr char16_t localOffer = 0xE54E;
inline constexpr char16_t lock = 0xE897;
inline constexpr char16_t logout = 0xE9BA;
inline constexpr char16_t menu = 0xE5D4;
inline constexpr char16_t openInNew = 0xE89E;
inline constexpr char16_t payment = 0xE8A1;
inline constexpr char16_t person = 0xE7FD;
inline constexpr char16_t playArrow = 0xE037;
inline constexpr char16_t pointOfSale = 0xF17E;
inline constexpr char16_t print = 0xE8AD;
inline constexpr char16_t receipt = 0xE8B0;
inline constexpr char16_t receiptLong = 0xEF6E;
inline constexpr char16_t refresh = 0xE5D5;
inline constexpr char16_t scale = 0xEB5F;
inline constexpr char16_t removeCircleOutline = 0xE15D;
inline constexpr char16_t schedule = 0xE8B5;
inline constexpr char16_t search = 0xE8B6;
inline constexpr char16_t searchOff = 0xEA76;
inline constexpr char16_t shoppingCart = 0xE8CC;
inline constexpr char16_t store = 0xE8D1;
inline constexpr char16_t supportAgent = 0xF0E2;
// Equal to localOffer, so both names draw the same picture and cannot both be case labels of one
// switch.
inline constexpr char16_t tag = 0xE54E;
inline constexpr char16_t update = 0xE923;
inline constexpr char16_t visibility = 0xE8F4;
inline constexpr char16_t visibilityOff = 0xE8F5;
inline constexpr char16_t warning = 0xE002;
inline constexpr char16_t wifiOff = 0xE648;
}  // namespace MaterialIcon

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "widgets/icons.h"

class QWidget;

// Every colour the screens and controls use, by role. Nothing outside the theme writes a
// colour of its own.
namespace AppColors {
inline const QColor primary{0x25, 0x63, 0xEB};
inline const QColor onPrimary{0xFF, 0xFF, 0xFF};
inline const QColor primaryStrong{0x1D, 0x4E, 0xD8};  // the text of a chosen chip
inline const QColor primaryTint{0xDB, 0xEA, 0xFE};    // a chosen chip
inline const QColor primaryWash{0xEF, 0xF6, 0xFF};    // rows and buttons under the pointer
inline const QColor secondary{0x3B, 0x82, 0xF6};
inline const QColor error{0xDC, 0x26, 0x26};
inline const QColor noticeText{0xFF, 0xFF, 0xFF};   // on the red or green notice bar
inline const QColor errorStrong{0xB9, 0x1C, 0x1C};  // text on the error wash
inline const QColor errorWash{0xFE, 0xE2, 0xE2};
inline const QColor success{0x16, 0xA3, 0x4A};
inline const QColor warning{0xD9, 0x77, 0x06};
inline const QColor amber{0xF5, 0x9E, 0x0B};        // offline and shift-ending icons
inline const QColor amberStrong{0xB4, 0x53, 0x09};  // text on the amber wash
inline const QColor amberText{0x92, 0x40, 0x0E};    // the offline sale's note
inline const QColor amberWash{0xFE, 0xF3, 0xC7};
inline const QColor info{0x0E, 0xA5, 0xE9};
inline const QColor surface{0xFF, 0xFF, 0xFF};
inline const QColor surfaceMuted{0xF1, 0xF5, 0xF9};  // key caps, icon buttons under the pointer
inline const QColor background{0xF8, 0xFA, 0xFC};
inline const QColor textStrong{0x0F, 0x17, 0x2A};  // display, headline, title, body/label large
inline const QColor textMedium{0x64, 0x74, 0x8B};  // body and label medium
inline const QColor textFaint{0x94, 0xA3, 0xB8};   // body and label small
inline const QColor keyHintText{0x47, 0x55, 0x69};
inline const QColor outline{0xE2, 0xE8, 0xF0};
inline const QColor outlineStrong{0xCB, 0xD5, 0xE1};  // chips, key caps, a switch turned off
// The page behind a dialog, darkened.
inline const QColor scrim{0x0F, 0x17, 0x2A, 115};
// What a picture is filled with before something is drawn on it.
inline const QColor transparent{Qt::transparent};

// The customer window's dark page.
inline const QColor customerBackground{0x0F, 0x17, 0x2A};
inline const QColor customerText{0xFF, 0xFF, 0xFF};
inline const QColor customerTextDimmed{0x94, 0xA3, 0xB8};
inline const QColor customerTextFaint{0x64, 0x74, 0x8B};
inline const QColor customerDivider{0x33, 0x41, 0x55};
inline const QColor customerSuccess{0x22, 0xC5, 0x5E};
}  // namespace AppColors

// The light theme of the cashier windows: palette, Inter font and component styles.
struct AppTheme {
    QPalette palette;
    QFont font;
    QString styleSheet;

    static AppTheme lightTheme();
    // The dark theme of the customer windows, on the customer background.
    static AppTheme customerTheme();
    // Registers Inter and the icon font from the application's resources, each face the
    // system does not have already; false when a font could not be loaded (the platform's
    // sans-serif font then stands in).
    static bool loadFonts();
};

// The colour as a style sheet writes it: #RRGGBB, or #AARRGGBB when it is not opaque.
QString styleColour(const QColor& colour);
// The colour at an alpha from 0 (none) to 255 (opaque), for tints over the page.
QColor withAlpha(QColor colour, int alpha);

// The Material icon font, in which Glyph (widgets/glyph.h) draws the icons.
QFont iconFont(int pixelSize);
// The base font at a pixel size and weight, for texts that lists paint themselves.
QFont sizedFont(const QFont& base, int pixelSize, QFont::Weight weight);
// Fills the widget's background with one opaque colour from its palette. Unlike a style
// sheet's background, Qt then knows the widget hides what lies beneath it and leaves that
// undrawn.
void fillBackground(QWidget* widget, const QColor& colour);

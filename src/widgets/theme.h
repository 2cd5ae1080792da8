#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "widgets/icons.h"

class QWidget;

// Colours shared by the cashier screens.
namespace AppColors {
inline const QColor primary{0x25, 0x63, 0xEB};
inline const QColor onPrimary{0xFF, 0xFF, 0xFF};
inline const QColor secondary{0x3B, 0x82, 0xF6};
inline const QColor error{0xDC, 0x26, 0x26};
inline const QColor success{0x16, 0xA3, 0x4A};
inline const QColor warning{0xD9, 0x77, 0x06};
inline const QColor surface{0xFF, 0xFF, 0xFF};
inline const QColor background{0xF8, 0xFA, 0xFC};
inline const QColor textStrong{0x0F, 0x17, 0x2A};  // display, headline, title, body/label large
inline const QColor textMedium{0x64, 0x74, 0x8B};  // body and label medium
inline const QColor textFaint{0x94, 0xA3, 0xB8};   // body and label small
inline const QColor outline{0xE2, 0xE8, 0xF0};
inline const QColor customerBackground{0x0F, 0x17, 0x2A};
// What a picture is filled with before something is drawn on it.
inline const QColor transparent{Qt::transparent};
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

// The Material icon font, for the few icons the screens draw.
QFont iconFont(int pixelSize);
// The base font at a pixel size and weight, for texts that lists paint themselves.
QFont sizedFont(const QFont& base, int pixelSize, QFont::Weight weight);
// Fills the widget's background with one opaque colour from its palette. Unlike a style
// sheet's background, Qt then knows the widget hides what lies beneath it and leaves that
// undrawn.
void fillBackground(QWidget* widget, const QColor& colour);

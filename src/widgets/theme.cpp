/*
 * Puts together the look of the two kinds of window: a palette, a base font and a style sheet,
 * returned by value for the caller to apply. loadFonts() registers the bundled faces that the
 * theme and icon fonts then ask for by family name, so it should run before text is measured or
 * drawn, and needs a running QGuiApplication. The free functions at the end derive single colours
 * and fonts, or change one widget's palette.
 */
#include "widgets/theme.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QWidget>
#include <algorithm>

namespace {

// The font table below holds references to these two strings, so they have to be defined before it
// and live as long as it does.
const QString kInterFamily = QStringLiteral("Inter");
const QString kIconFamily = QStringLiteral("Material Icons");

// The bytes where the resource keeps them: Qt holds an application font's data for the whole
// process, and a font added by its path would be copied onto the heap first.
QByteArray resourceBytes(const QString& path) {
    // An unknown path gives an empty array, which loadFonts() counts as a failure.
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    // Compressed data can't be used in place, so this case does allocate a copy.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    // fromRawData() doesn't copy or own the bytes: they must stay valid while the array or
    // anything that shares it is in use, so the resource has to stay registered.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

struct BundledFont {
    const char* file;
    const QString& family;
    int weight;
};

// One entry for each weight, because each weight is a separate file. A weight missing here is left
// to Qt to match with the nearest face it has.
const BundledFont kBundledFonts[] = {
    {":/assets/fonts/Inter-Regular.otf", kInterFamily, QFont::Normal},
    {":/assets/fonts/Inter-Medium.otf", kInterFamily, QFont::Medium},
    {":/assets/fonts/Inter-SemiBold.otf", kInterFamily, QFont::DemiBold},
    {":/assets/fonts/Inter-Bold.otf", kInterFamily, QFont::Bold},
    {":/assets/fonts/MaterialIcons-Regular.ttf", kIconFamily, QFont::Normal},
};

// Where the system has the face already (the till's font packages), Qt draws from either file
// as it picks, and adding ours would only load the same font a second time.
bool fontDatabaseHas(const QString& family, int weight) {
    // An unknown family has no styles, so the answer is false. Italic styles are skipped, since an
    // italic face of the right weight doesn't replace the upright one.
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.cbegin(), styles.cend(), [&](const QString& style) {
        return !QFontDatabase::italic(family, style) &&
               QFontDatabase::weight(family, style) == weight;
    });
}

// Names and messages from the back office are shown as typed: a label never reads markup
// (which could also fetch pictures).
const char* const kPlainLabels = R"(
QLabel { qproperty-textFormat: PlainText; }
)";

// The focused line edit trades padding for border so that its text doesn't move: 1 + 14 pixels
// above the text become 2 + 13, and 1 + 16 at the side become 2 + 15. Rules with a property in
// brackets are matched when a widget is polished, so changing such a property later needs the
// widget polished again.
const char* const kLightStyleSheet = R"(
QWidget#page { background: #F8FAFC; }
/* The room above the first card and below the last, with the cards' own gap: 16 pixels. */
QListView#salesList { background: #F8FAFC; border: none; padding: 11px 0; }
QWidget#appBar { background: #FFFFFF; }
QLabel#appBarTitle { color: #0F172A; font-size: 18px; font-weight: 600; }
QFrame[card="true"] { background: #FFFFFF; border: none; border-radius: 12px; }
QLineEdit {
    background: #FFFFFF; color: #0F172A; padding: 14px 16px;
    border: 1px solid #E2E8F0; border-radius: 10px;
}
QLineEdit:focus { border: 2px solid #2563EB; padding: 13px 15px; }
QLineEdit[error="true"] { border: 1px solid #DC2626; }
QPushButton {
    background: #2563EB; color: #FFFFFF; padding: 14px 24px; border: none;
    border-radius: 10px; font-size: 16px; font-weight: 600;
}
QPushButton:disabled { background: #93C5FD; }
QPushButton[flat="true"] { background: transparent; color: #2563EB; padding: 8px 12px; }
CardButton { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 12px; }
CardButton:hover, CardButton:focus { border-color: #2563EB; }
)";

// Covers what is painted from the palette and not from a style sheet rule. The button roles match
// the filled blue buttons of the sheet.
QPalette lightPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, AppColors::background);
    palette.setColor(QPalette::WindowText, AppColors::textStrong);
    palette.setColor(QPalette::Base, AppColors::surface);
    palette.setColor(QPalette::AlternateBase, AppColors::background);
    palette.setColor(QPalette::Text, AppColors::textStrong);
    palette.setColor(QPalette::PlaceholderText, AppColors::textFaint);
    palette.setColor(QPalette::Button, AppColors::primary);
    palette.setColor(QPalette::ButtonText, AppColors::onPrimary);
    palette.setColor(QPalette::Highlight, AppColors::primary);
    palette.setColor(QPalette::HighlightedText, AppColors::onPrimary);
    palette.setColor(QPalette::BrightText, AppColors::error);
    palette.setColor(QPalette::Link, AppColors::primary);
    return palette;
}

// Input fields and buttons share one panel colour, a little lighter than the page, so they stand
// out from it without a border.
QPalette darkPalette() {
    QPalette palette;
    const QColor panel(0x1E, 0x29, 0x3B);
    palette.setColor(QPalette::Window, AppColors::customerBackground);
    palette.setColor(QPalette::WindowText, AppColors::customerText);
    palette.setColor(QPalette::Base, panel);
    palette.setColor(QPalette::AlternateBase, AppColors::customerBackground);
    palette.setColor(QPalette::Text, AppColors::customerText);
    palette.setColor(QPalette::Button, panel);
    palette.setColor(QPalette::ButtonText, AppColors::customerText);
    palette.setColor(QPalette::Highlight, AppColors::primary);
    palette.setColor(QPalette::HighlightedText, AppColors::customerText);
    return palette;
}

QFont interFont() {
    QFont font(kInterFamily);
    // The hint guides Qt to a sans-serif replacement when Inter can't be found.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    return font;
}

}  // namespace

AppTheme AppTheme::lightTheme() {
    // The label rule is put in front in both themes, so neither can be built without it.
    return {lightPalette(), interFont(),
            QString::fromUtf8(kPlainLabels) + QString::fromUtf8(kLightStyleSheet)};
}

AppTheme AppTheme::customerTheme() {
    return {darkPalette(), interFont(),
            QString::fromUtf8(kPlainLabels) +
                QStringLiteral("QWidget#customerDisplay { background: #0F172A; }")};
}

// Tries every face even after one has failed, and reports the failures together at the end.
bool AppTheme::loadFonts() {
    bool loaded = true;
    for (const BundledFont& font : kBundledFonts) {
        if (fontDatabaseHas(font.family, font.weight)) {
            continue;
        }
        const QByteArray bytes = resourceBytes(QString::fromLatin1(font.file));
        // The earlier result stands last in the condition on purpose: put first, a false value
        // would short-circuit and the remaining fonts would never be added.
        // addApplicationFontFromData() returns -1 when it can't read the data.
        loaded =
            !bytes.isEmpty() && QFontDatabase::addApplicationFontFromData(bytes) >= 0 && loaded;
    }
    return loaded;
}

QString styleColour(const QColor& colour) {
    // The opaque primary colour gives #2563eb, while the scrim with alpha 115 gives #730f172a,
    // with the alpha in front.
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

QFont iconFont(int pixelSize) {
    QFont font(kIconFamily);
    font.setPixelSize(pixelSize);
    return font;
}

// Works on a copy, so the family and other settings of the base carry over and the base itself is
// unchanged.
QFont sizedFont(const QFont& base, int pixelSize, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // The role is read once, here. If the widget is given another background role later, it is
    // filled with that role's colour and this has to be called again.
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

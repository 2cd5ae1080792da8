#include "widgets/theme.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QWidget>

namespace {

const QString kInterFamily = QStringLiteral("Inter");
const QString kIconFamily = QStringLiteral("Material Icons");

// The bytes where the resource keeps them: Qt holds an application font's data for the whole
// process, and a font added by its path would be copied onto the heap first.
QByteArray resourceBytes(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

// Names and messages from the back office are shown as typed: a label never reads markup
// (which could also fetch pictures).
const char* const kPlainLabels = R"(
QLabel { qproperty-textFormat: PlainText; }
)";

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

QPalette darkPalette() {
    QPalette palette;
    const QColor panel(0x1E, 0x29, 0x3B);
    palette.setColor(QPalette::Window, AppColors::customerBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, panel);
    palette.setColor(QPalette::AlternateBase, AppColors::customerBackground);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, panel);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, AppColors::primary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QFont interFont() {
    QFont font(kInterFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    return font;
}

}  // namespace

AppTheme AppTheme::lightTheme() {
    return {lightPalette(), interFont(),
            QString::fromUtf8(kPlainLabels) + QString::fromUtf8(kLightStyleSheet)};
}

AppTheme AppTheme::customerTheme() {
    return {darkPalette(), interFont(),
            QString::fromUtf8(kPlainLabels) +
                QStringLiteral("QWidget#customerDisplay { background: #0F172A; }")};
}

bool AppTheme::loadFonts() {
    bool loaded = true;
    for (const char* file : {":/assets/fonts/Inter-Regular.otf", ":/assets/fonts/Inter-Medium.otf",
                             ":/assets/fonts/Inter-SemiBold.otf", ":/assets/fonts/Inter-Bold.otf",
                             ":/assets/fonts/MaterialIcons-Regular.ttf"}) {
        const QByteArray bytes = resourceBytes(QString::fromLatin1(file));
        loaded =
            !bytes.isEmpty() && QFontDatabase::addApplicationFontFromData(bytes) >= 0 && loaded;
    }
    return loaded;
}

QFont iconFont(int pixelSize) {
    QFont font(kIconFamily);
    font.setPixelSize(pixelSize);
    return font;
}

QFont sizedFont(const QFont& base, int pixelSize, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

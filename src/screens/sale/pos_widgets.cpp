#include "screens/sale/pos_widgets.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "widgets/glyph.h"
#include "widgets/kept_push_button.h"
#include "widgets/theme.h"

namespace PosWidgets {

namespace {

// Drawn large and scaled down to the button's icon size.
QIcon glyphIcon(char16_t icon, const QColor& colour) {
    constexpr int kSize = 48;
    return QIcon(Glyph::picture(icon, kSize - 8, colour, kSize));
}

}  // namespace

QPushButton* iconButton(char16_t icon, int pixelSize, const QColor& colour,
                        const QString& accessibleName, const QString& objectName) {
    auto* button = new KeptPushButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setIcon(glyphIcon(icon, colour));
    button->setIconSize(QSize(pixelSize, pixelSize));
    button->setFixedSize(pixelSize + 12, pixelSize + 12);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: transparent; border: none; padding: 0; border-radius: 6px; }"
            "QPushButton:hover { background: %1; }")
            .arg(styleColour(AppColors::surfaceMuted)));
    return button;
}

QPushButton* labelledButton(char16_t icon, const QString& label, const QString& objectName,
                            const QColor& iconColour) {
    auto* button = new KeptPushButton(escapeAmpersands(label));
    button->setObjectName(objectName);
    button->setAccessibleName(label);
    button->setIcon(glyphIcon(icon, iconColour));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void acceptAmountsOnly(QLineEdit* field) {
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A scanned code cannot become an amount.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), field));
}

// "A & B" becomes "A && B". Escape a text once only: a second pass would make two ampersands
// visible.
QString escapeAmpersands(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString tintedStyle(const QColor& colour) {
    return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 10px;")
        .arg(styleColour(withAlpha(colour, 25)), styleColour(withAlpha(colour, 89)));
}

}  // namespace PosWidgets

#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Material icon code points the sale screen draws.
namespace PosIcon {
inline constexpr char16_t barcode = 0xF206;
inline constexpr char16_t search = 0xE8B6;
inline constexpr char16_t searchOff = 0xEA76;
inline constexpr char16_t addCircle = 0xE147;
inline constexpr char16_t addCircleOutline = 0xE148;
inline constexpr char16_t removeCircleOutline = 0xE15D;
inline constexpr char16_t deleteOutline = 0xE92E;
inline constexpr char16_t cart = 0xE8CC;
inline constexpr char16_t clear = 0xE14C;
inline constexpr char16_t payment = 0xE8A1;
inline constexpr char16_t tag = 0xE54E;
inline constexpr char16_t close = 0xE5CD;
inline constexpr char16_t print = 0xE8AD;
inline constexpr char16_t checkCircle = 0xE86C;
inline constexpr char16_t cloudOff = 0xE2C1;
inline constexpr char16_t warning = 0xE002;
inline constexpr char16_t clock = 0xE192;
inline constexpr char16_t menu = 0xE5D4;
inline constexpr char16_t expand = 0xE5CF;
}  // namespace PosIcon

// Small builders shared by the pieces of the sale screen. Outside text (product names,
// codes, messages) is always shown as plain text.
namespace PosWidgets {

QLabel* plainLabel(const QString& text, int pixelSize, int weight, const QColor& colour);
QLabel* iconLabel(char16_t icon, int pixelSize, const QColor& colour);
// A flat button showing only an icon, found by its accessible name.
QPushButton* iconButton(char16_t icon, int pixelSize, const QColor& colour,
                        const QString& accessibleName, const QString& objectName);
// A text button with an icon drawn before its label; the accessible name is the label.
QPushButton* labelledButton(char16_t icon, const QString& label, const QString& objectName,
                            const QColor& iconColour = Qt::white);
// "&" doubled, so that a button or menu label shows it instead of taking a shortcut.
QString escapeAmpersands(QString text);
// The style of a tinted, rounded box.
QString tintedStyle(const QColor& colour);

}  // namespace PosWidgets

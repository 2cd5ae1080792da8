#pragma once

#include <QColor>
#include <QString>

#include "widgets/theme.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders shared by the pieces of the sale screen.
namespace PosWidgets {

// A flat button showing only an icon, found by its accessible name.
QPushButton* iconButton(char16_t icon, int pixelSize, const QColor& colour,
                        const QString& accessibleName, const QString& objectName);
// A text button with an icon drawn before its label; the accessible name is the label.
QPushButton* labelledButton(char16_t icon, const QString& label, const QString& objectName,
                            const QColor& iconColour = AppColors::onPrimary);
// "&" doubled, so that a button or menu label shows it instead of taking a shortcut.
QString escapeAmpersands(QString text);
// An amount of money: digits and at most two decimals, as "Amount Paid" takes it.
void acceptAmountsOnly(QLineEdit* field);
// The style of a tinted, rounded box.
QString tintedStyle(const QColor& colour);

}  // namespace PosWidgets

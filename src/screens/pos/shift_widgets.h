#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Building blocks shared by the till selection and close-shift screens.
namespace ShiftWidgets {

QLabel* textLabel(const QString& text, int pixelSize, int weight, const QColor& colour);
QLabel* iconLabel(char16_t icon, int pixelSize, const QColor& colour);
// A label at the left in grey and a value at the right in semi-bold, 4 pixels above and below.
QWidget* labelValueRow(const QString& label, const QString& value);
// The page frame: a title bar (with an optional action at the right) over a centred,
// vertically scrolling column at most maxWidth wide. Returns the column to fill.
QVBoxLayout* buildPage(QWidget* page, const QString& title, QWidget* action, int maxWidth,
                       int margin);
// A rounded box tinted with the colour; its layout is returned through `layout`.
QFrame* tintedBox(const QColor& colour, QBoxLayout* layout);
// An outlined money field with its caption and the currency symbol in front of the text.
QWidget* moneyField(const QString& caption, const QString& symbol, QLineEdit* edit);
// Removes and deletes every item of a layout, nested layouts included.
void clearLayout(QBoxLayout* layout);

}  // namespace ShiftWidgets

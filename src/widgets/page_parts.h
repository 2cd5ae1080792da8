#pragma once

#include <QColor>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Building blocks of the pages that are a column of cards: the shift, history and settings
// screens.
namespace PageParts {

// A label at the left in grey and a value at the right in semi-bold, 4 pixels above and below.
QWidget* labelValueRow(const QString& label, const QString& value);
// The page frame: a title bar (with an optional action at the right) over a centred,
// vertically scrolling column at most maxWidth wide, and the page's notice slot under it.
// Returns the column to fill.
QVBoxLayout* buildPage(QWidget* page, const QString& title, QWidget* action, int maxWidth,
                       int margin);
// A rounded box tinted with the colour; its layout is returned through `layout`.
QFrame* tintedBox(const QColor& colour, QBoxLayout* layout);
// An outlined money field with its caption and the currency symbol in front of the text.
QWidget* moneyField(const QString& caption, const QString& symbol, QLineEdit* edit);
// Removes and deletes every item of a layout, nested layouts included.
void clearLayout(QBoxLayout* layout);

}  // namespace PageParts

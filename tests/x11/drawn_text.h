#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

// What a control really shows on the display, for the screen tests on the real X platform:
// the offscreen platform lays widgets out, but only a real display shows whether a cashier
// can read them.
namespace DrawnText {

// The part of the widget that can be seen: its rectangle clipped by every ancestor up to its
// window, in window coordinates; empty when the widget or an ancestor is hidden.
QRect visibleRect(const QWidget* widget);

// The text as drawn: a label's text (what remains of it when Qt reads it as markup), a
// button's text with its shortcut markers resolved ("&&" shows "&", a lone "&" is dropped),
// an elided label's full text.
QString shownText(const QWidget* widget);

// True when the text is drawn whole in the space the widget has: neither cut nor elided.
bool textFits(const QWidget* widget);

// The family of the font that draws the widget's text.
QString fontFamily(const QWidget* widget);

// A control a cashier must read: it shows exactly `text`, whole, inside its window and in
// the application's text font.
::testing::AssertionResult isDrawn(const QWidget* widget, const QString& text);

// The visible widget under root that shows exactly `text` (labels and buttons), or null.
QWidget* findShown(const QWidget* root, const QString& text);

// Every text the window shows (each visible label and button in the text font, and the hint
// of each empty field) is drawn whole in the room it has and, unless it lies in an area that
// scrolls, inside its window. A failure names each text that is not.
::testing::AssertionResult everyTextIsWhole(const QWidget* window);

// The texts the window shows, as everyTextIsWhole reads them.
QStringList shownTexts(const QWidget* window);

// Saves a picture of the window as <name>.png in the folder named by $DORIX_X11_SHOTS, when
// it is set, to look at what the tests drew.
void saveShot(QWidget* window, const QString& name);
// The same for the part of the screen the window takes, as the display shows it: with a window
// manager, its frame too, and whatever stands over the window.
void saveScreen(QWidget* window, const QString& name);

}  // namespace DrawnText

/*
 * Measures what a widget shows against the room it has, using Qt's geometry and font metrics and
 * not the pixels. shownText, visibleRect, textFits and fontFamily each answer one question about
 * one widget; isDrawn puts them together for a single expected text. everyTextIsWhole asks the
 * same of a whole window, over the list that textsOf gathers. The two save functions only write
 * pictures and decide nothing.
 */
#include "drawn_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include "widgets/elided_label.h"

namespace DrawnText {

namespace {

// Follows QLabel's own choice: with AutoText, the default format, a label is markup only if its
// text looks like it.
bool readsAsMarkup(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QString withoutShortcutMarkers(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // Of a pair the first marker is kept and the second skipped: "Cash && Card" gives
            // "Cash & Card", while "&Pay" gives "Pay".
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

bool labelFits(const QLabel* label) {
    if (readsAsMarkup(label) || label->wordWrap()) {
        // A wrapped label has no single natural size, so it is asked for the least width it can
        // take and the height its text needs at the present width. Markup without wrapping is laid
        // out by Qt, so its size hint is the measure.
        const QSize hint = label->wordWrap() ? QSize(label->minimumSizeHint().width(),
                                                     label->heightForWidth(label->width()))
                                             : label->sizeHint();
        return hint.width() <= label->width() && hint.height() <= label->height();
    }
    // contentsRect leaves out the frame but not the label's own margin, which is taken off on all
    // four sides.
    const QRect space = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    // The widest line must fit across and all the lines together down: three lines in a font 20
    // pixels high need 60.
    return widest <= space.width() &&
           metrics.height() * static_cast<int>(lines.size()) <= space.height();
}

}  // namespace

QRect visibleRect(const QWidget* widget) {
    if (!widget || !widget->isVisible()) {
        return {};
    }
    const QWidget* window = widget->window();
    // All rectangles are brought into window coordinates before they are intersected; each
    // widget's own start at 0,0.
    QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget()) {
        // A row 40 high at y 480, in a list that covers 400 pixels from y 100, keeps 20 of its
        // pixels. Without any overlap the result is empty.
        visible &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    }
    return visible & window->rect();
}

QString shownText(const QWidget* widget) {
    // Asked before QLabel, so that an elided label answers with its full text whatever its base
    // class is.
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
        return elided->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!readsAsMarkup(label)) {
            return label->text();
        }
        // Lets Qt parse the markup, so tags vanish and entities become the characters a reader
        // sees.
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return withoutShortcutMarkers(button->text()).trimmed();
    }
    // Other widgets, input fields among them, count as showing no text.
    return {};
}

bool textFits(const QWidget* widget) {
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
        const QFontMetrics metrics = elided->fontMetrics();
        // Compares the full text, not the shortened one, so an elided label passes only when
        // nothing had to be cut.
        return metrics.horizontalAdvance(elided->text()) <= elided->contentsRect().width() &&
               metrics.height() <= elided->height();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return labelFits(label);
    }
    // For a button the size hint covers text, icon and padding together. The widget must not be
    // null here; isDrawn checks that first.
    const QSize hint = widget->sizeHint();
    return hint.width() <= widget->width() && hint.height() <= widget->height();
}

QString fontFamily(const QWidget* widget) {
    // QFontInfo tells the font that was really matched, which can differ from the family the
    // widget asked for.
    return QFontInfo(widget->font()).family();
}

::testing::AssertionResult isDrawn(const QWidget* widget, const QString& text) {
    // Lets callers pass the result of a lookup straight in: a missing widget becomes a readable
    // failure and not a crash.
    if (!widget) {
        return ::testing::AssertionFailure() << "no control for \"" << text.toStdString() << '"';
    }
    const std::string name =
        widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString();
    const QString shown = shownText(widget);
    if (shown != text) {
        return ::testing::AssertionFailure() << name << " shows \"" << shown.toStdString()
                                             << "\", not \"" << text.toStdString() << '"';
    }
    const QRect visible = visibleRect(widget);
    // Any clipping makes the visible part smaller than the widget. Height 0 is tested apart, since
    // a squashed widget could equal its visible part with nothing to see.
    if (visible.size() != widget->size() || widget->height() == 0) {
        return ::testing::AssertionFailure()
               << name << " \"" << text.toStdString() << "\" is " << widget->width() << "x"
               << widget->height() << " of which " << visible.width() << "x" << visible.height()
               << " can be seen in its window";
    }
    if (!textFits(widget)) {
        const QSize hint = widget->sizeHint();
        return ::testing::AssertionFailure()
               << name << " \"" << text.toStdString() << "\" does not fit: " << widget->width()
               << "x" << widget->height() << " for a text that needs " << hint.width() << "x"
               << hint.height();
    }
    // Resolved the same way as the widget's font, so that both sides name a font actually in use.
    const QString textFamily = QFontInfo(QApplication::font()).family();
    if (fontFamily(widget) != textFamily) {
        return ::testing::AssertionFailure()
               << name << " \"" << text.toStdString() << "\" is drawn in "
               << fontFamily(widget).toStdString() << ", not in " << textFamily.toStdString();
    }
    return ::testing::AssertionSuccess();
}

QWidget* findShown(const QWidget* root, const QString& text) {
    // Searches the descendants at any depth but not root itself; when several show the same text,
    // the first one found wins.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisible() && shownText(widget) == text) {
            return widget;
        }
    }
    return nullptr;
}

namespace {

// A text of the window and the widget that draws it.
struct ShownText {
    const QWidget* widget;
    QString text;
    bool isHint;
};

// Icons are single glyphs of the icon font: not texts.
bool drawsText(const QWidget* widget) {
    return fontFamily(widget) == QFontInfo(QApplication::font()).family();
}

QList<ShownText> textsOf(const QWidget* window) {
    QList<ShownText> texts;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Dialogs and menus can be children of this window yet are windows of their own; they are
        // checked by passing them in themselves.
        if (!widget->isVisible() || widget->window() != window || !drawsText(widget)) {
            continue;
        }
        // A field's action (the eye of a password) draws only its icon.
        if (const auto* tool = qobject_cast<const QToolButton*>(widget);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            continue;
        }
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            // Only the hint of an empty field is a text of the program. What has been typed in
            // belongs to the user and is left out, in any language.
            if (field->text().isEmpty() && !field->placeholderText().isEmpty()) {
                texts.append({field, field->placeholderText(), true});
            }
            continue;
        }
        const QString text = shownText(widget);
        if (!text.isEmpty()) {
            texts.append({widget, text, false});
        }
    }
    return texts;
}

bool inScrollingArea(const QWidget* widget) {
    for (const QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(ancestor)) {
            return true;
        }
    }
    return false;
}

bool hintFits(const QLineEdit* field) {
    // With 200 pixels between the margins, a hint may be at most 192 wide.
    const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
    // The style's frame and its few pixels of padding.
    return field->fontMetrics().horizontalAdvance(field->placeholderText()) <= room.width() - 8;
}

}  // namespace

QStringList shownTexts(const QWidget* window) {
    QStringList texts;
    for (const ShownText& shown : textsOf(window)) {
        texts.append(shown.text);
    }
    return texts;
}

::testing::AssertionResult everyTextIsWhole(const QWidget* window) {
    QStringList faults;
    for (const ShownText& shown : textsOf(window)) {
        const QWidget* widget = shown.widget;
        const QString quoted =
            QStringLiteral("\"%1\" (%2 %3)")
                .arg(shown.text, QString::fromLatin1(widget->metaObject()->className()),
                     widget->objectName());
        // Lying in a scrolling area excuses a text only from being in view; it must still fit its
        // own widget below.
        if (!inScrollingArea(widget) && visibleRect(widget).size() != widget->size()) {
            faults.append(quoted + QStringLiteral(" is not all inside its window"));
        }
        const bool fits =
            shown.isHint ? hintFits(qobject_cast<const QLineEdit*>(widget)) : textFits(widget);
        if (!fits) {
            // The numbers go into the second literal alone, before it is joined, so a percent sign
            // in the quoted text cannot be taken for a place marker.
            faults.append(quoted + QStringLiteral(" is cut: %1x%2 for a text that needs %3x%4")
                                       .arg(widget->width())
                                       .arg(widget->height())
                                       .arg(widget->sizeHint().width())
                                       .arg(widget->sizeHint().height()));
        }
    }
    if (faults.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    // All the faults are reported at once, one to a line.
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}

void saveShot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("DORIX_X11_SHOTS");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    // grab() has the widget paint itself into a picture, so windows lying over it do not appear.
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void saveScreen(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("DORIX_X11_SHOTS");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    // Drawn now: the display may still show the frame before the last change.
    window->repaint();
    // Unlike geometry(), this includes the title bar and borders a window manager adds.
    const QRect frame = window->frameGeometry();
    window->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace DrawnText

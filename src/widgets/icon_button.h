#pragma once

#include <QPushButton>
#include <QString>

class QPainter;

// A push button with a Material icon before its text. The icon is a picture in the button's
// text colour, so the text keeps the text font (a glyph of the icon font mixed into the text
// made the letters come from the icon font); the text shows exactly as given, "&" included.
class IconButton : public QPushButton {
    Q_OBJECT

public:
    IconButton(char16_t icon, const QString& text, QWidget* parent = nullptr);

    // The text as shown; it never marks a keyboard shortcut.
    void setLabel(const QString& text);
    const QString& label() const { return m_label; }

protected:
    void changeEvent(QEvent* event) override;
    // Draws the icon into its square; subclasses may draw something else in its place.
    virtual void drawIcon(QPainter& painter, const QRectF& square, const QColor& colour) const;
    // Draws the icon again, after a change of what drawIcon shows or of the colours.
    void refreshIcon();

private:
    char16_t m_icon;
    QString m_label;
};

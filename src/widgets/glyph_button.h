#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>

// A flat button that shows one Material icon and nothing else, found by its accessible name.
// It paints itself (a light rounded backdrop under the pointer), so it needs no style sheet of
// its own: rows of a long list carry several and stay cheap to build and repaint.
class GlyphButton : public QAbstractButton {
    Q_OBJECT

public:
    GlyphButton(char16_t icon, int pixelSize, const QColor& colour, const QString& accessibleName,
                QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The backdrop follows the pointer.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QIcon m_glyph;
};

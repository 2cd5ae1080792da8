#pragma once

#include <QString>

#include "widgets/shaped_label.h"

// One line of plain text that takes the free width and ends in an ellipsis when it does not
// fit; the whole text stays in text(), the tool tip and the accessible name.
class ElidedLabel : public ShapedLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // Also the tool tip and accessible name.
    void setText(const QString& text);
    QSize minimumSizeHint() const override;
    // The text as last drawn.
    const QString& shownText() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Elided when the text, width or font changes, not on every paint.
    void elide();

    QString m_elidedFrom;
    QString m_shown;
    // The shortened text, when the whole does not fit.
    ShapedText m_shortened;
};

#pragma once

#include <QLabel>
#include <QString>

// One line of plain text that takes the free width and ends in an ellipsis when it does not
// fit; the whole text stays in text(), the tool tip and the accessible name.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // Also the tool tip and accessible name.
    void setText(const QString& text);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

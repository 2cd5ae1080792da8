#pragma once

#include <QAbstractButton>

// A tappable card whose content is its own layout of labels and icons, and whose size is that
// layout's: a push button sizes itself by its own text alone, which leaves a layout inside it
// no height. Its look comes from the style sheet (the type selector CardButton).
class CardButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CardButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter presses the card, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
};

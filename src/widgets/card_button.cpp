/*
 * Gives a bare abstract button its focus, hover, styled box and Enter key.
 */
#include "widgets/card_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

CardButton::CardButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void CardButton::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    // initFrom() does not record the pressed state; without this, a :pressed style rule would not
    // match.
    if (isDown()) {
        option.state |= QStyle::State_Sunken;
    }
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CardButton::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter and the like
    // go to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

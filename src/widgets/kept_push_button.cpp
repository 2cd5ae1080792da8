/*
 * Builds a text key from the button's style option and lets KeptPaint decide whether the style has
 * to draw. Changes the key may not show, such as a new style sheet, drop the picture through
 * changeEvent instead.
 */
#include "widgets/kept_push_button.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

KeptPushButton::KeptPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void KeptPushButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    // Everything of the option the style draws from; the palette by its key.
    const QString look = QStringLiteral("%1|%2|%3|%4|%5x%6|%7|")
                             .arg(static_cast<int>(option.state))
                             .arg(static_cast<int>(option.features))
                             .arg(option.icon.cacheKey())
                             .arg(option.palette.cacheKey())
                             .arg(option.iconSize.width())
                             .arg(option.iconSize.height())
                             .arg(static_cast<int>(option.direction)) +
                         option.text;
    // The lambda may hold option by reference because it is run, if at all, before paint()
    // returns.
    m_kept.paint(*this, look, [this, &option](QPainter& painter) {
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    });
}

void KeptPushButton::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
            // Dropped before the base class handles the event, so that a repaint it causes cannot
            // copy the old picture.
            m_kept.forget();
            break;
        default:
            break;
    }
    QPushButton::changeEvent(event);
}

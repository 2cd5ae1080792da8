/*
 * Paints the switch by hand from the button's checked and focus state, while QAbstractButton keeps
 * that state and emits the signals; Return and Enter go through click(), the same path as a mouse
 * press.
 */
#include "screens/settings/settings_switch.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/theme.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 28;
constexpr int kKnobMargin = 3;

}  // namespace

SettingsSwitch::SettingsSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize SettingsSwitch::sizeHint() const {
    return {kWidth, kHeight};
}

void SettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the focus outline, drawn centred on the edge, is not cut off
    // by the widget's bounds.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor trackColour = isChecked() ? AppColors::primary : AppColors::outlineStrong;
    painter.setPen(hasFocus() ? QPen(AppColors::textStrong, 1.5) : Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // The knob is 28 - 2 * 3 = 22 across, so its left edge sits at 3 when off and at 48 - 3 - 22 =
    // 23 when on.
    const qreal knob = kHeight - 2 * kKnobMargin;
    const qreal left = isChecked() ? kWidth - kKnobMargin - knob : kKnobMargin;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surface);
    painter.drawEllipse(QRectF(left, kKnobMargin, knob, knob));
}

void SettingsSwitch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

/*
 * A strip whose height the notice bar sets, and which reports to that bar whenever it is shown or
 * hidden.
 */
#include "widgets/notice_slot.h"

#include "widgets/notice_bar.h"

NoticeSlot::NoticeSlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noticeSlot"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Even without height the slot counts as visible once its page is shown, so the bar can find
    // it.
    setFixedHeight(0);
}

void NoticeSlot::open(int height) {
    setFixedHeight(height);
}

// Hides QWidget::close(), which is not virtual: called through a QWidget pointer, close() would
// close the widget instead.
void NoticeSlot::close() {
    setFixedHeight(0);
}

void NoticeSlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    tellTheNoticeBar();
}

void NoticeSlot::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    tellTheNoticeBar();
}

void NoticeSlot::tellTheNoticeBar() {
    if (auto* bar = window()->findChild<NoticeBar*>()) {
        bar->followSlots();
    }
}

/*
 * Shows one timed message over its parent and keeps it placed while the layout beneath it changes.
 * showNotice sets text and colours, takes the visible slot and starts the timer; dismiss hides the
 * bar and gives the slot back. In between, resize and move events of the watched widgets lead to
 * place(), and slots that appear or vanish lead to followSlots(). The slot only makes room in the
 * layout: the bar stays a child of its own parent and is laid over the slot.
 */
#include "widgets/notice_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "utils/failure_translation.h"
#include "widgets/notice_slot.h"
#include "widgets/theme.h"

namespace {

constexpr int kWidest = 720;
// Between the notice and the edges of its slot, or of the window.
constexpr int kGap = 8;
constexpr int kSideMargin = 16;
constexpr int kBottomMargin = 24;

}  // namespace

NoticeBar::NoticeBar(QWidget* parent) : QWidget(parent), m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("noticeBar"));
    m_label->setObjectName(QStringLiteral("noticeText"));
    m_label->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->addWidget(m_label);
    setAttribute(Qt::WA_StyledBackground);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &NoticeBar::dismiss);
    // The parent must not be null: it is watched here, and place() measures against it.
    parent->installEventFilter(this);
    hide();
}

void NoticeBar::showNotice(const QString& text, Kind kind, std::chrono::milliseconds duration) {
    m_kind = kind;
    // Screens hand over a service's failure message as it is, in English.
    m_label->setText(FailureTranslation::translated(text));
    const QColor colour = kind == Kind::error ? AppColors::error : AppColors::success;
    setStyleSheet(QStringLiteral("QWidget#noticeBar { background: %1; border-radius: 8px; }"
                                 "QLabel#noticeText { color: %2; font-size: 14px; }")
                      .arg(styleColour(colour), styleColour(AppColors::noticeText)));
    // A new text may need another height: the slot is opened afresh.
    leaveSlot();
    takeSlot(currentSlot());
    show();
    // Pages and dialogs added to the parent later would otherwise cover the notice.
    raise();
    // Starting a running timer begins it anew, so a second notice gets its full duration and not
    // the rest of the first one's.
    m_hideTimer.start(duration);
}

QString NoticeBar::text() const {
    return m_label->text();
}

void NoticeBar::followSlots() {
    if (!isVisible()) {
        return;
    }
    NoticeSlot* slot = currentSlot();
    if (slot != m_slot) {
        leaveSlot();
        takeSlot(slot);
    }
    // Needed for an unchanged slot too, and when there is none: the notice then goes to the bottom
    // of the window.
    place();
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (moved && isVisible() && (watched == parent() || m_watched.contains(watched))) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

NoticeSlot* NoticeBar::currentSlot() const {
    NoticeSlot* last = nullptr;
    // Children come before what is made after them: a dialog drawn over a page comes last.
    for (NoticeSlot* slot : parentWidget()->findChildren<NoticeSlot*>()) {
        if (slot->isVisible()) {
            last = slot;
        }
    }
    return last;
}

void NoticeBar::takeSlot(NoticeSlot* slot) {
    m_slot = slot;
    if (!slot) {
        place();
        return;
    }
    // A widget's move event tells its position within its own parent, so a scroll or shift further
    // up is seen only by watching each ancestor. The walk stops at the host, which the constructor
    // already watches.
    for (QWidget* widget = slot; widget && widget != parentWidget();
         widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
    }
    place();
}

void NoticeBar::leaveSlot() {
    // The filters go before the slot closes, so that its shrinking does not place the notice
    // again. Entries may be null, as a page can be deleted while the notice shows.
    for (const QPointer<QWidget>& widget : m_watched) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    m_watched.clear();
    if (m_slot) {
        m_slot->close();
    }
    m_slot = nullptr;
}

int NoticeBar::heightAt(int width) const {
    // heightForWidth gives -1 when the layout does not tie height to width; the size hint stands
    // in then.
    return heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
}

void NoticeBar::place() {
    const QWidget* host = parentWidget();
    if (!m_slot) {
        // In a host 1000 by 700 the width is min(968, 720) = 720 and x is 140; a notice 48 high
        // gets y = 700 - 48 - 24 = 628.
        const int width = qMin(host->width() - 2 * kSideMargin, kWidest);
        const int height = heightAt(width);
        setGeometry((host->width() - width) / 2, host->height() - height - kBottomMargin, width,
                    height);
        return;
    }
    const QRect slot(m_slot->mapTo(host, QPoint(0, 0)), m_slot->size());
    // A slot 600 wide gives 568; one narrower than both margins would give a negative width, which
    // is held at 0.
    const int width = qMax(qMin(slot.width() - 2 * kSideMargin, kWidest), 0);
    const int height = heightAt(width);
    // The slot follows the text's height at the slot's width; opening it moves the slot, which
    // places the notice again.
    if (slot.height() != height + 2 * kGap) {
        // A notice 48 high needs a slot of 64. The test above ends the round: once the height
        // fits, placing again no longer resizes the slot.
        m_slot->open(height + 2 * kGap);
    }
    setGeometry(slot.x() + (slot.width() - width) / 2, slot.y() + kGap, width, height);
}

void NoticeBar::dismiss() {
    // Hidden first, since eventFilter and followSlots leave a hidden notice alone while the slot
    // closes.
    hide();
    leaveSlot();
}

#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

class NoticeSlot;
class QLabel;

// The transient notice of the cashier window: red for errors, green otherwise. It shows in the
// notice slot of what is on display (the page, or a dialog drawn over it), which opens to make
// room for it, so that it hides none of the page's controls; where there is no slot, at the
// bottom of the window. A new notice replaces the one on display. A failure message in it is
// shown in the cashier's language (FailureTranslation); a text the screen has translated
// itself stays as it is.
class NoticeBar : public QWidget {
    Q_OBJECT

public:
    enum class Kind { error, success };

    explicit NoticeBar(QWidget* parent);

    void showNotice(const QString& text, Kind kind, std::chrono::milliseconds duration);
    // As shown.
    QString text() const;
    Kind kind() const { return m_kind; }

    // Moves a notice on display to the slot now on display; slots call it as they come and go.
    void followSlots();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The last slot on display under the window, or null.
    NoticeSlot* currentSlot() const;
    void takeSlot(NoticeSlot* slot);
    void leaveSlot();
    void place();
    // The notice's height when it is the width wide.
    int heightAt(int width) const;
    void dismiss();

    QLabel* m_label;
    QTimer m_hideTimer;
    Kind m_kind = Kind::success;
    QPointer<NoticeSlot> m_slot;
    // The slot and the widgets it lies in: any of them moving moves the notice.
    QList<QPointer<QWidget>> m_watched;
};

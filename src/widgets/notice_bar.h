#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>

class QLabel;

// The transient notice at the bottom of the cashier window: red for errors, green otherwise.
// A new notice replaces the one on display. A failure message in it is shown in the cashier's
// language (FailureTranslation); a text the screen has translated itself stays as it is.
class NoticeBar : public QWidget {
    Q_OBJECT

public:
    enum class Kind { error, success };

    explicit NoticeBar(QWidget* parent);

    void showNotice(const QString& text, Kind kind, std::chrono::milliseconds duration);
    // As shown.
    QString text() const;
    Kind kind() const { return m_kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAtBottom();

    QLabel* m_label;
    QTimer m_hideTimer;
    Kind m_kind = Kind::success;
};

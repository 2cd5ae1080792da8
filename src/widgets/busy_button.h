#pragma once

#include <QPushButton>
#include <QString>
#include <QTimer>

// A push button that, while busy, is disabled and shows a small spinning arc before its busy
// text, so that one tap starts one request.
class BusyButton : public QPushButton {
    Q_OBJECT

public:
    BusyButton(char16_t icon, const QString& text, const QString& busyText,
               QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_busyText;
    char16_t m_icon;
    bool m_busy = false;
    int m_angle = 0;
    QTimer m_spin;
};

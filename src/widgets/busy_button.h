#pragma once

#include <QString>
#include <QTimer>

#include "widgets/icon_button.h"

// A button with an icon that, while busy, is disabled and shows a small spinning arc in place
// of the icon before its busy text, so that one tap starts one request.
class BusyButton : public IconButton {
    Q_OBJECT

public:
    BusyButton(char16_t icon, const QString& text, const QString& busyText,
               QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void drawIcon(QPainter& painter, const QRectF& square, const QColor& colour) const override;

private:
    QString m_text;
    QString m_busyText;
    bool m_busy = false;
    int m_angle = 0;
    QTimer m_spin;
};

#pragma once

#include <QWidget>

class Navigator;
class NoticeBar;
class QStackedWidget;

// The cashier application drawn into the main window: the page stack under the light theme,
// with the notice bar over it.
class CashierSurface : public QWidget {
    Q_OBJECT

public:
    explicit CashierSurface(QWidget* parent = nullptr);

    Navigator& navigator() const { return *m_navigator; }
    NoticeBar& notices() const { return *m_notices; }

private:
    QStackedWidget* m_stack;
    Navigator* m_navigator;
    NoticeBar* m_notices;
};

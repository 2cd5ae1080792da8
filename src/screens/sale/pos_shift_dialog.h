#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <QtGlobal>

// The shift clock's two dialogs: the warning ("Shift Ending Soon"), which the cashier may
// dismiss, and the end ("Shift Over"), which only its "OK" closes.
class PosShiftDialog : public QDialog {
    Q_OBJECT

public:
    static PosShiftDialog* warning(qint64 minutesLeft, QWidget* parent);
    static PosShiftDialog* over(QWidget* parent);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PosShiftDialog(bool dismissable, char16_t icon, const QColor& colour, const QString& title,
                   const QString& text, QWidget* parent);

    bool m_dismissable;
};

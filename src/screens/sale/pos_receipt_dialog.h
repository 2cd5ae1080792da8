#pragma once

#include <QWidget>

#include "models/sale.h"

class QFrame;

// The completed sale: receipt number, total, voucher, change and, for a queued sale, the
// offline note. Drawn inside the cashier window over the whole sale screen, on a dimmed ground,
// as a card in the theme's colours with a notice slot of its own: no window of its own for a
// window manager to frame. Only its two buttons (or their keys) close it; closed, it deletes
// itself.
class PosReceiptDialog : public QWidget {
    Q_OBJECT

public:
    // Shown at once over the host, which it follows in size.
    PosReceiptDialog(const Sale& sale, const QString& symbol, QWidget* host);

signals:
    // Closed by one of the buttons, before that button's own signal.
    void finished();
    void newSaleChosen();
    void printChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void finish();

    QFrame* m_panel;
};

#pragma once

#include <QDialog>

#include "models/sale.h"

// The completed sale: receipt number, total, voucher, change and, for a queued sale, the
// offline note. Only its two buttons close it.
class PosReceiptDialog : public QDialog {
    Q_OBJECT

public:
    PosReceiptDialog(const Sale& sale, const QString& symbol, QWidget* parent);

public slots:
    void reject() override;

signals:
    void newSaleChosen();
    void printChosen();
};

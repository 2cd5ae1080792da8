#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/sale_detail.h"
#include "models/sales_history_record.h"

class PosService;
class QPushButton;
class ReceiptReprints;
class QFrame;
class QVBoxLayout;

// The lines of one sale, fetched when the dialog opens. Drawn over the whole host widget on
// a dimmed backdrop: a click on the backdrop, Escape or "Close" closes it, and it deletes
// itself when closed. With reprints, "Print Receipt" prints a copy of the sale's receipt.
class SalesHistoryDetailDialog : public QWidget {
    Q_OBJECT

public:
    SalesHistoryDetailDialog(PosService& pos, SalesHistoryRecord record, QString currencySymbol,
                             QWidget* host, ReceiptReprints* reprints = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> _load(std::optional<QString> saleId);
    void _showLoading();
    void _showDetail(const SaleDetail& detail);
    void _showError(const QString& text);
    void _addButtons(bool printable);
    void _redrawPrintButton();
    void _clearPanel();

    PosService& m_pos;
    SalesHistoryRecord m_record;
    QString m_currencySymbol;
    ReceiptReprints* m_reprints;
    QPushButton* m_printButton = nullptr;
    QFrame* m_panel;
    QVBoxLayout* m_column;
};

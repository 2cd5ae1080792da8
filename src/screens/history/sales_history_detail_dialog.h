#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/sale_detail.h"

class PosService;
class QFrame;
class QVBoxLayout;

// The lines of one sale, fetched when the dialog opens. Drawn over the whole host widget on
// a dimmed backdrop: a click on the backdrop, Escape or "Close" closes it, and it deletes
// itself when closed.
class SalesHistoryDetailDialog : public QWidget {
    Q_OBJECT

public:
    SalesHistoryDetailDialog(PosService& pos, std::optional<QString> saleId, QString currencySymbol,
                             QWidget* host);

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
    void _addCloseButton();
    void _clearPanel();

    PosService& m_pos;
    QString m_currencySymbol;
    QFrame* m_panel;
    QVBoxLayout* m_column;
};

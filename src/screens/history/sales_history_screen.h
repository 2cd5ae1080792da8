#pragma once

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/sales_history_record.h"

class Navigator;
class PosService;
class ReceiptReprints;
class QListView;
class QVBoxLayout;

// The business's recorded sales as the back office lists them, newest as it orders them,
// with the lines of one sale on request. Reads only from the back office: queued offline
// sales show once they are sent. With reprints, a sale's detail offers "Print Receipt". Pushed
// over the sale screen; returns nothing.
class SalesHistoryScreen : public QWidget {
    Q_OBJECT

public:
    SalesHistoryScreen(QString businessId, QString currencySymbol, PosService& pos,
                       Navigator& navigator, ReceiptReprints* reprints = nullptr,
                       QWidget* parent = nullptr);
    ~SalesHistoryScreen() override;

    // The date of a card, as SalesHistoryRecord::formatDate writes it.
    static QString _formatDate(const QString& text);
    // The tint of a card's payment tag, as SalesHistoryListModel::paymentColor picks it.
    static QColor _paymentColor(const QString& method);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _loadSessions();
    void _showSessionDetail(const SalesHistoryRecord& record);
    void _render();
    QWidget* _centredState() const;

    QString m_businessId;
    QString m_currencySymbol;
    PosService& m_pos;
    Navigator& m_navigator;
    ReceiptReprints* m_reprints;

    bool m_loading = true;
    std::optional<QString> m_error;
    // Shared with the list on display, which reads its cards from them.
    std::shared_ptr<const std::vector<SalesHistoryRecord>> m_sessions =
        std::make_shared<const std::vector<SalesHistoryRecord>>();
    // Loads still waiting for their answer: the spinner stays until the last one is in.
    int m_runningLoads = 0;

    QWidget* m_content;
    QVBoxLayout* m_body;
    // The list on display, one item per sale in m_sessions' order.
    QPointer<QListView> m_list;
    // Held as a plain widget: its destroyed signal arrives when it is no longer a dialog, and
    // reading a dialog pointer then would be undefined.
    QPointer<QWidget> m_detail;
};

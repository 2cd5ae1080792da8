#pragma once

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "utils/json_map.h"

class ApiService;
class Navigator;
class QListView;
class QVBoxLayout;

// The business's recorded sales as the back office lists them, newest as it orders them,
// with the lines of one sale on request. Reads only from the back office: queued offline
// sales show once they are sent. Pushed over the sale screen; returns nothing.
class SalesHistoryScreen : public QWidget {
    Q_OBJECT

public:
    SalesHistoryScreen(QString businessId, QString currencySymbol, ApiService& api,
                       Navigator& navigator, QWidget* parent = nullptr);
    ~SalesHistoryScreen() override;

    // Day/month and 24-hour time in the zone the text carries (2024-05-01T09:05:00 gives
    // 1/5 09:05); text that is not an ISO-8601 date and time comes back unchanged.
    static QString _formatDate(const QString& text);
    static QColor _paymentColor(const QString& method);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _loadSessions();
    void _showSessionDetail(const JsonMap& record);
    void _render();
    QWidget* _centredState() const;

    QString m_businessId;
    QString m_currencySymbol;
    ApiService& m_api;
    Navigator& m_navigator;

    bool m_loading = true;
    std::optional<QString> m_error;
    // Shared with the list on display, which reads its cards from them.
    std::shared_ptr<const std::vector<JsonMap>> m_sessions =
        std::make_shared<const std::vector<JsonMap>>();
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

#pragma once

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "utils/json_map.h"

class ApiService;
class Navigator;
class QScrollArea;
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

private:
    QCoro::Task<> _loadSessions();
    void _showSessionDetail(const JsonMap& record);
    void _render();
    QWidget* _centredState() const;
    // Adds the next cards while the list is scrolled within a page of its end: a long history
    // draws its first page at once and builds the rest as the cashier scrolls to it.
    void showMoreCards();

    QString m_businessId;
    QString m_currencySymbol;
    ApiService& m_api;
    Navigator& m_navigator;

    bool m_loading = true;
    std::optional<QString> m_error;
    std::vector<JsonMap> m_sessions;
    // Loads still waiting for their answer: the spinner stays until the last one is in.
    int m_runningLoads = 0;

    QWidget* m_content;
    QVBoxLayout* m_body;
    // The list on display and how many of the sales have a card in it so far.
    QPointer<QScrollArea> m_list;
    QVBoxLayout* m_cards = nullptr;
    std::size_t m_cardsShown = 0;
    // Held as a plain widget: its destroyed signal arrives when it is no longer a dialog, and
    // reading a dialog pointer then would be undefined.
    QPointer<QWidget> m_detail;
};

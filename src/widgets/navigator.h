#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "widgets/routes.h"

class PageCompletion;
class QStackedWidget;
class QWidget;

// The cashier surface's page stack: named routes replace the current page, pushed pages
// complete with a result when they are popped.
class Navigator : public QObject {
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget*()>;

    explicit Navigator(QStackedWidget* stack, QObject* parent = nullptr);

    void addRoute(Route route, PageBuilder builder);
    bool hasRoute(Route route) const { return m_routes.contains(route.name()); }

    // Shows a page with no name as the only page.
    void openStartPage(QWidget* page);
    // Replaces the current page with the named one; false (and a console line) when the
    // route is not registered.
    bool replaceWith(Route route);
    // Puts a page on top and completes with what pop() hands back: an invalid QVariant when
    // the page was closed without a result or removed by clearAndOpen().
    QCoro::Task<QVariant> push(QWidget* page);
    void pop(const QVariant& result = QVariant());
    // Removes every page and opens the named route.
    bool clearAndOpen(Route route);

    QWidget* currentPage() const;
    int depth() const { return static_cast<int>(m_pages.size()); }

signals:
    void pageChanged(QWidget* page);

private:
    struct Entry {
        QWidget* page;
        PageCompletion* completion;
    };

    void addPage(QWidget* page, PageCompletion* completion);
    void removeTop(const QVariant& result);

    QStackedWidget* m_stack;
    QHash<QString, PageBuilder> m_routes;
    std::vector<Entry> m_pages;
};

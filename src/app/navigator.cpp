/*
 * Keeps the list of open pages in step with a QStackedWidget, its last entry being the visible
 * page. Pages enter through addPage and leave through removeTop, which also hands a result to the
 * coroutine waiting in push. Pages opened by route or as the start page have no completion, so
 * nothing waits for them.
 */
#include "app/navigator.h"

#include <QCoroSignal>
#include <QStackedWidget>
#include <iostream>
#include <utility>

#include "app/page_completion.h"

Navigator::Navigator(QStackedWidget* stack, QObject* parent) : QObject(parent), m_stack(stack) {}

void Navigator::addRoute(const QString& route, PageBuilder builder) {
    m_routes.insert(route, std::move(builder));
}

void Navigator::openStartPage(QWidget* page) {
    while (!m_pages.empty()) {
        removeTop(QVariant());
    }
    addPage(page, nullptr);
}

bool Navigator::replaceWith(const QString& route) {
    const auto found = m_routes.constFind(route);
    // Checked before anything is removed, so an unknown route leaves the current page in place.
    if (found == m_routes.constEnd()) {
        std::cerr << "[NAV] No page is registered for route " << route.toStdString() << '\n';
        return false;
    }
    if (!m_pages.empty()) {
        removeTop(QVariant());
    }
    addPage((*found)(), nullptr);
    return true;
}

QCoro::Task<QVariant> Navigator::push(QWidget* page) {
    auto* completion = new PageCompletion(this);
    addPage(page, completion);
    const QVariant result = co_await qCoro(completion, &PageCompletion::finished);
    co_return result;
}

void Navigator::pop(const QVariant& result) {
    // The last page stays, so the stack never becomes empty through pop.
    if (m_pages.size() > 1) {
        removeTop(result);
    }
}

bool Navigator::clearAndOpen(const QString& route) {
    if (!m_routes.contains(route)) {
        std::cerr << "[NAV] No page is registered for route " << route.toStdString() << '\n';
        return false;
    }
    // A push still waiting on one of these pages resumes with an invalid QVariant.
    while (!m_pages.empty()) {
        removeTop(QVariant());
    }
    addPage(m_routes.value(route)(), nullptr);
    return true;
}

QWidget* Navigator::currentPage() const {
    return m_pages.empty() ? nullptr : m_pages.back().page;
}

void Navigator::addPage(QWidget* page, PageCompletion* completion) {
    m_pages.push_back({page, completion});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    emit pageChanged(page);
}

void Navigator::removeTop(const QVariant& result) {
    // Copied, because pop_back destroys the entry. The list must not be empty here.
    const Entry top = m_pages.back();
    m_pages.pop_back();
    m_stack->removeWidget(top.page);
    // Deferred, since the call may come from a slot of this very page.
    top.page->deleteLater();
    if (!m_pages.empty()) {
        m_stack->setCurrentWidget(m_pages.back().page);
        emit pageChanged(m_pages.back().page);
    }
    if (top.completion) {
        // Sent last, when the page beneath is already current, so the resumed coroutine can open
        // another page.
        emit top.completion->finished(result);
        top.completion->deleteLater();
    }
}

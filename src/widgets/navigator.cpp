/*
 * Keeps a vector of entries in step with a QStackedWidget, the last entry being the page on show.
 * Pages come and go through addPage and removeTop, which keep the two in line and emit
 * pageChanged. A pushed page carries a completion object that its pusher awaits; removing the page
 * by whatever path emits the result, so the waiting coroutine goes on.
 */
#include "widgets/navigator.h"

#include <QCoroSignal>
#include <QStackedWidget>
#include <utility>

#include "utils/log_categories.h"
#include "widgets/page_completion.h"

Navigator::Navigator(QStackedWidget* stack, QObject* parent) : QObject(parent), m_stack(stack) {}

namespace {

void reportUnknown(const Route& route) {
    qCWarning(navigationLog).noquote()
        << QStringLiteral("No page is registered for route ") + route.name();
}

}  // namespace

// A second builder for the same name replaces the first.
void Navigator::addRoute(Route route, PageBuilder builder) {
    m_routes.insert(route.name(), std::move(builder));
}

void Navigator::openStartPage(QWidget* page) {
    while (!m_pages.empty()) {
        removeTop(QVariant());
    }
    addPage(page, nullptr);
}

bool Navigator::replaceWith(Route route) {
    const auto found = m_routes.constFind(route.name());
    // Checked before anything is removed, so an unknown route leaves the stack as it was.
    if (found == m_routes.constEnd()) {
        reportUnknown(route);
        return false;
    }
    // Only the top page goes: with pages A and B, replacing with C leaves A and C, and pageChanged
    // reports A and then C.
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
    // The bottom page stays: at depth 1 a pop does nothing and its result is dropped.
    if (m_pages.size() > 1) {
        removeTop(result);
    }
}

bool Navigator::clearAndOpen(Route route) {
    if (!m_routes.contains(route.name())) {
        reportUnknown(route);
        return false;
    }
    while (!m_pages.empty()) {
        removeTop(QVariant());
    }
    addPage(m_routes.value(route.name())(), nullptr);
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
    // A copy, since a reference into the vector would dangle after pop_back.
    const Entry top = m_pages.back();
    m_pages.pop_back();
    m_stack->removeWidget(top.page);
    // removeWidget leaves the page alive, so it is deleted here, and later, because the call may
    // come from one of the page's own signal handlers.
    top.page->deleteLater();
    if (!m_pages.empty()) {
        m_stack->setCurrentWidget(m_pages.back().page);
        emit pageChanged(m_pages.back().page);
    }
    if (top.completion) {
        // Emitted last, so that the resumed pusher finds the stack already without its page.
        emit top.completion->finished(result);
        top.completion->deleteLater();
    }
}

#include "backoffice/back_office_status.h"

#include <QPointer>
#include <QSysInfo>
#include <utility>

#include "utils/log_categories.h"

BackOfficeStatus::BackOfficeStatus(ApiService& api, BackOfficeChecks checks)
    : m_api(api), m_checks(checks) {
    m_checkTimer.setInterval(m_checks.every);
    connect(&m_checkTimer, &QTimer::timeout, this, [this] { check(); });
    m_api.setOutcomeObserver([this](const ApiService::Outcome& outcome) { hear(outcome); });
}

BackOfficeStatus::~BackOfficeStatus() {
    m_api.setOutcomeObserver({});
}

void BackOfficeStatus::hear(const ApiService::Outcome& outcome) {
    // A request sent before the newest one heard from tells nothing newer: a reply held by a
    // silent network may fail long after the back office has answered again.
    if (outcome.sequence < m_newestHeard) {
        return;
    }
    m_newestHeard = outcome.sequence;
    if (outcome.answered == !m_unreachable) {
        return;
    }
    m_unreachable = !outcome.answered;
    m_failure = outcome.failure;
    if (m_unreachable) {
        qCWarning(backOfficeLog).noquote().nospace()
            << "Not answering (" << m_failure
            << "); the counter works from the local caches until it answers again";
        m_checkTimer.start();
    } else {
        qCInfo(backOfficeLog).noquote().nospace() << "Answering again";
        m_checkTimer.stop();
    }
    emit reachabilityChanged();
}

void BackOfficeStatus::reportOverdue() {
    if (m_unreachable) {
        return;
    }
    m_overdue = true;
    check();
}

QCoro::Task<bool> BackOfficeStatus::answersNow() {
    if (!m_unreachable) {
        co_return true;
    }
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    QCoro::Task<bool> answered = check().result();
    co_return co_await std::move(answered);
}

PendingAnswer<bool> BackOfficeStatus::check() {
    if (!m_check || m_check->hasArrived()) {
        m_check.emplace(_check());
    }
    return *m_check;
}

QCoro::Task<bool> BackOfficeStatus::_check() {
    QPointer<BackOfficeStatus> self(this);
    ApiService::QueryParams params;
    params.append({QStringLiteral("platform"), QSysInfo::kernelType()});
    try {
        co_await m_api.get(QStringLiteral("/app/version"), params, m_checks.limit);
    } catch (...) {
        // A refusal is an answer too: whether one came has reached hear() already.
    }
    if (!self) {
        co_return false;
    }
    m_overdue = false;
    co_return !m_unreachable;
}

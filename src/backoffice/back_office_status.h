#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>

#include "backoffice/api_service.h"
#include "utils/pending_answer.h"

// How the back office is checked on while it does not answer.
struct BackOfficeChecks {
    // The time between two checks.
    std::chrono::milliseconds every{5'000};
    // How long one check waits for an answer.
    std::chrono::milliseconds limit{3'000};
};

// Whether the back office answers, as the terminal last found out. Every request through the
// client tells it, the most recently sent request that has ended counting; an answer of any
// kind, a refusal included, means it is there. While it does not answer, a cheap request
// checks on it in the background, until it answers again. Built once for the process.
class BackOfficeStatus : public QObject {
    Q_OBJECT

public:
    explicit BackOfficeStatus(ApiService& api, BackOfficeChecks checks = BackOfficeChecks());
    ~BackOfficeStatus() override;
    BackOfficeStatus(const BackOfficeStatus&) = delete;
    BackOfficeStatus& operator=(const BackOfficeStatus&) = delete;

    // A request went unanswered (timed out, refused or lost) and none sent since was answered.
    bool isUnreachable() const { return m_unreachable; }
    // The failure that showed it; empty while it answers.
    const QString& failure() const { return m_failure; }
    // Whether the counter should wait for the back office at all: not while it is known not to
    // answer, nor while an overdue answer is being checked on.
    bool isWorthWaitingFor() const { return !m_unreachable && !m_overdue; }

    // An answer is later than the counter waits: checks on the back office now.
    void reportOverdue();
    // True when the back office answers: at once while nothing says otherwise, after a check
    // (the running one, or a new one) while it is unreachable.
    QCoro::Task<bool> answersNow();

signals:
    // isUnreachable() changed.
    void reachabilityChanged();

private:
    void hear(const ApiService::Outcome& outcome);
    // Starts a check unless one is running.
    PendingAnswer<bool> check();
    QCoro::Task<bool> _check();

    ApiService& m_api;
    BackOfficeChecks m_checks;
    bool m_unreachable = false;
    bool m_overdue = false;
    QString m_failure;
    // The newest request whose outcome has been heard.
    std::uint64_t m_newestHeard = 0;
    std::optional<PendingAnswer<bool>> m_check;
    QTimer m_checkTimer;
};

#pragma once

#include <QObject>

class BackOfficeStatus;

// Whether the back office answers, for the sale screen's header, which says "Offline" while it
// does not: the sale sees this, never the back-office client.
class BackOfficeReachability : public QObject {
    Q_OBJECT

public:
    explicit BackOfficeReachability(BackOfficeStatus& status, QObject* parent = nullptr);

    // A request went unanswered and none sent since was answered.
    bool isUnreachable() const;

signals:
    // isUnreachable() changed.
    void reachabilityChanged();

private:
    const BackOfficeStatus& m_status;
};

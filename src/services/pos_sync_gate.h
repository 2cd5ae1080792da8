#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Process-wide state of offline sale sync, shared by every PosService: only one run at a time,
// and the sales the back office accepted whose queue row could not be marked as sent.
class PosSyncGate : public QObject {
    Q_OBJECT

public:
    static PosSyncGate& instance();

    bool isRunning() const { return m_running; }
    void begin() { m_running = true; }
    // Ends the run and wakes every caller waiting for it.
    void finish();

    bool wasAccepted(const QString& saleId) const { return m_accepted.contains(saleId); }
    void rememberAccepted(const QString& saleId) { m_accepted.insert(saleId); }
    void forgetAccepted(const QString& saleId) { m_accepted.remove(saleId); }

signals:
    void runFinished();

private:
    PosSyncGate() = default;

    bool m_running = false;
    QSet<QString> m_accepted;
};

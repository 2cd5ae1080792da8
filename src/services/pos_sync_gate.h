#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>

// Process-wide state of offline sale sync, shared by every PosService: only one run at a time,
// and the sales the back office accepted whose queue row could not be marked as sent.
class PosSyncGate : public QObject {
    Q_OBJECT

public:
    static PosSyncGate& instance();

    bool isRunning() const { return m_running; }
    // Passes are numbered from 1 in the order they start; one runs at a time.
    std::int64_t passesStarted() const { return m_started; }
    std::int64_t passesFinished() const { return m_running ? m_started - 1 : m_started; }
    void begin() {
        m_running = true;
        ++m_started;
    }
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
    std::int64_t m_started = 0;
    QSet<QString> m_accepted;
};

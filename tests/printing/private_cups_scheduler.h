#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include <cups/ipp.h>

// A CUPS scheduler of the test's own: configuration, spool and socket in a temporary folder,
// and raw queues whose backend copies each job's document and title into a folder. CUPS_SERVER
// points this process at it while it runs. Needs root (cupsd runs its backends as "lp"). It
// refuses a document larger than kLargestDocument bytes.
class PrivateCupsScheduler {
public:
    static constexpr int kLargestDocument = 1 << 20;

    // Starts cupsd and waits until it answers; throws std::runtime_error when it cannot.
    PrivateCupsScheduler();
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    QString socketPath() const;
    // Adds an enabled raw queue that captures what it prints.
    void addCaptureQueue(const QString& name);
    // Makes the queue refuse new jobs, as cupsreject does.
    void rejectJobs(const QString& queue);
    // Stops the scheduler where it stands: it still accepts connections (the system queues
    // them on its socket) and answers none, as a hung scheduler does. thaw() lets it go on and
    // waits until it answers again.
    void freeze();
    void thaw();

    struct CapturedJob {
        QString title;
        QByteArray document;
    };
    // Waits up to the time limit for the queue's next captured job.
    std::optional<CapturedJob> waitForJob(const QString& queue, int timeoutMs = 20'000);
    // The jobs the queue's backend has captured so far.
    int capturedJobCount(const QString& queue) const;

    // Every job the scheduler holds for the queue, finished or not.
    struct Job {
        int id = 0;
        QString title;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
    };
    std::vector<Job> jobs(const QString& queue) const;

private:
    QString path(const QString& relative) const;
    // Waits until the scheduler answers; throws std::runtime_error when it does not.
    void waitUntilRunning();
    QString captureFolder(const QString& queue) const;

    QTemporaryDir m_root;
    QProcess m_cupsd;
    QByteArray m_previousServer;
    QSet<QString> m_taken;
};

#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>

// Hands documents to the system's print queues through libcups. The scheduler is the one the
// process is configured for (CUPS_SERVER, client.conf, else the local one).
class CupsPrinter {
public:
    CupsPrinter() = delete;

    // Pdf goes through the queue's filters; Raw bytes go to the printer unchanged (an ESC/POS
    // printer's own commands).
    enum class Format { Pdf, Raw };

    // Submits the document as one job with the given title on the queue ("name" or
    // "name/instance"), all of it within the limit. Fails with a Failure saying whether the
    // scheduler could not be reached, is not answering within the limit, the queue does not
    // exist or does not accept jobs, or the queue refused the job, with the scheduler's own
    // reason. A job that could not be completed is cancelled.
    static void print(const QString& queue, const QString& jobTitle, const QByteArray& document,
                      Format format, std::chrono::milliseconds limit);

    // print on a thread of its own, awaited: libcups blocks until the scheduler answers, which
    // on a remote or stalled scheduler would freeze the till. Fails once the limit has passed
    // even when libcups is still waiting; the job is then given up and never printed late.
    static QCoro::Task<> submit(QString queue, QString jobTitle, QByteArray document, Format format,
                                std::chrono::milliseconds limit);
};

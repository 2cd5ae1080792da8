#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// Hands documents to the system's print queues through libcups. The scheduler is the one the
// process is configured for (CUPS_SERVER, client.conf, else the local one).
class CupsPrinter {
public:
    CupsPrinter() = delete;

    // Submits the PDF bytes unchanged as one job with the given title on the queue ("name" or
    // "name/instance"). Fails with a Failure saying whether the scheduler could not be reached,
    // the queue does not exist, or the queue refused the job.
    static void printPdf(const QString& queue, const QString& jobTitle, const QByteArray& pdf);

    // printPdf on a thread of its own, awaited: libcups blocks until the scheduler answers,
    // which on a remote or stalled scheduler would freeze the till.
    static QCoro::Task<> submitPdf(QString queue, QString jobTitle, QByteArray pdf);
};

/*
 * Sends a PDF to a CUPS queue as one job and turns a libcups failure into a Failure with a
 * readable message. The awaited entry point moves its arguments to a detached thread, which runs
 * the blocking sequence: find the queue, copy its details, create the job, start the document,
 * send the bytes, finish. The outcome travels back to the waiting coroutine through a promise.
 * Error texts come from what libcups last recorded for the calling thread, so they are read on the
 * thread that made the failing call.
 */
#include "platform/cups_printer.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <thread>

#include <cups/cups.h>

#include "utils/failure.h"

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

QString schedulerName() {
    return QString::fromUtf8(cupsServer());
}

// cupsGetNamedDest reports an unreachable scheduler as a missing queue; a connection tells.
bool schedulerReachable() {
    // A blocking connect that gives up after 10,000 ms, so the check itself ends when the
    // scheduler stays silent.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                10'000, nullptr);
    if (http == nullptr) {
        return false;
    }
    httpClose(http);
    return true;
}

// The step completes the sentence "refused the job while ...", so callers pass phrases such as
// "creating the job".
[[noreturn]] void refuse(const QString& queue, const QString& step) {
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        throw Failure(QStringLiteral("The print system (CUPS at %1) cannot be reached: %2")
                          .arg(schedulerName(), lastError()));
    }
    throw Failure(QStringLiteral("The printer \"%1\" refused the job while %2: %3")
                      .arg(queue, step, lastError()));
}

// The thread touches nothing shared: it owns copies of the job's values.
QFuture<void> printOnThread(QString queue, QString jobTitle, QByteArray pdf) {
    QPromise<void> promise;
    // Taken before the promise moves into the thread, after which this function can no longer
    // reach it.
    QFuture<void> done = promise.future();
    promise.start();
    std::thread([promise = std::move(promise), queue = std::move(queue),
                 jobTitle = std::move(jobTitle), pdf = std::move(pdf)]() mutable {
        try {
            CupsPrinter::printPdf(queue, jobTitle, pdf);
        } catch (...) {
            // An exception leaving a thread's function would end the process; kept in the promise,
            // it is thrown again at the co_await in submitPdf.
            promise.setException(std::current_exception());
        }
        promise.finish();
    }).detach();
    return done;
}

}  // namespace

QCoro::Task<> CupsPrinter::submitPdf(QString queue, QString jobTitle, QByteArray pdf) {
    QFuture<void> done = printOnThread(std::move(queue), std::move(jobTitle), std::move(pdf));
    co_await done;
}

void CupsPrinter::printPdf(const QString& queue, const QString& jobTitle, const QByteArray& pdf) {
    // Reads the scheduler setting afresh (libcups keeps it per thread), so a changed
    // CUPS_SERVER or client.conf counts.
    cupsSetServer(nullptr);
    // "Office/draft" has its slash at 6 and gives name "Office" and instance "draft"; "Office" has
    // none (-1) and is the name as a whole. An empty instance is passed as null below.
    const qsizetype slash = queue.indexOf(QLatin1Char('/'));
    const QByteArray name = queue.left(slash < 0 ? queue.size() : slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();

    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest) {
        if (!schedulerReachable()) {
            throw Failure(QStringLiteral("The print system (CUPS at %1) cannot be reached: %2")
                              .arg(schedulerName(), lastError()));
        }
        throw Failure(QStringLiteral("There is no printer \"%1\" in the print system (CUPS at %2)")
                          .arg(queue, schedulerName()));
    }
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(
        cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) {
        refuse(queue, QStringLiteral("reading its settings"));
    }

    const QByteArray title = jobTitle.toUtf8();
    int jobId = 0;
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title.constData(), 0,
                          nullptr) != IPP_STATUS_OK) {
        refuse(queue, QStringLiteral("creating the job"));
    }
    // The final 1 marks this as the job's last document; success here is "continue", meaning the
    // bytes may follow.
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, title.constData(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        // The job exists by now but has no document, so it is cancelled rather than left behind in
        // the queue.
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
        refuse(queue, QStringLiteral("starting the document"));
    }
    // A failed send is remembered instead of thrown, because the document still has to be finished
    // first.
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) ==
        HTTP_STATUS_CONTINUE;
    // Always finished, so the connection is left in a clean state.
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
    if (!written || finished != IPP_STATUS_OK) {
        refuse(queue, QStringLiteral("receiving the document"));
    }
}

#include "printing/cups_printer.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <exception>
#include <memory>
#include <thread>

#include "printing/cups_library.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"

namespace {

const FailurePattern kUnreachable(
    QT_TRANSLATE_NOOP("Failure", "The print system (CUPS at %1) cannot be reached: %2"));
const FailurePattern kNotAccepting(
    QT_TRANSLATE_NOOP("Failure", "The printer \"%1\" is not accepting jobs: %2"));
const FailurePattern kRefused(QT_TRANSLATE_NOOP("Failure",
                                                "The printer \"%1\" refused the job while %2: %3"));
const FailurePattern kNoPrinter(
    QT_TRANSLATE_NOOP("Failure", "There is no printer \"%1\" in the print system (CUPS at %2)"));

const CupsLibrary& cups() {
    return CupsLibrary::get();
}

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cups().freeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cups().freeDestInfo(info); }
};

QString schedulerName() {
    return QString::fromUtf8(cups().server());
}

// What a failed call left in libcups, read before a clean-up call replaces it.
struct CupsError {
    ipp_status_t status = IPP_STATUS_OK;
    QString message;
};

CupsError lastError() {
    return {cups().lastError(), QString::fromUtf8(cups().lastErrorString())};
}

[[noreturn]] void unreachable(const CupsError& error) {
    throw Failure(kUnreachable.arg(schedulerName(), error.message));
}

// A connection of its own to the scheduler; null when it cannot be reached.
http_t* connectToScheduler() {
    return cups().httpConnect2(cups().server(), cups().ippPort(), nullptr, AF_UNSPEC,
                               cups().encryption(), 1, 10'000, nullptr);
}

// cupsGetNamedDest reports an unreachable scheduler as a missing queue; a connection tells.
bool schedulerReachable() {
    http_t* http = connectToScheduler();
    if (http == nullptr) {
        return false;
    }
    cups().httpClose(http);
    return true;
}

[[noreturn]] void refuse(const QString& queue, const QString& step, const CupsError& error) {
    if (error.status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        unreachable(error);
    }
    if (error.status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        throw Failure(kNotAccepting.arg(queue, error.message));
    }
    throw Failure(kRefused.arg(queue, step, error.message));
}

// On a connection of its own: the job's connection may be what failed. A job left waiting for
// its document would hold the queue.
void cancel(cups_dest_t* dest, int jobId) {
    http_t* http = connectToScheduler();
    if (http == nullptr) {
        return;
    }
    cups().cancelDestJob(http, dest, jobId);
    cups().httpClose(http);
}

// The thread touches nothing shared: it owns copies of the job's values.
QFuture<void> printOnThread(QString queue, QString jobTitle, QByteArray document,
                            CupsPrinter::Format format) {
    QPromise<void> promise;
    QFuture<void> done = promise.future();
    promise.start();
    std::thread([promise = std::move(promise), queue = std::move(queue),
                 jobTitle = std::move(jobTitle), document = std::move(document), format]() mutable {
        try {
            CupsPrinter::print(queue, jobTitle, document, format);
        } catch (...) {
            promise.setException(std::current_exception());
        }
        promise.finish();
    }).detach();
    return done;
}

}  // namespace

QCoro::Task<> CupsPrinter::submit(QString queue, QString jobTitle, QByteArray document,
                                  Format format) {
    QFuture<void> done =
        printOnThread(std::move(queue), std::move(jobTitle), std::move(document), format);
    co_await done;
}

void CupsPrinter::print(const QString& queue, const QString& jobTitle, const QByteArray& document,
                        Format format) {
    // Reads the scheduler setting afresh (libcups keeps it per thread), so a changed
    // CUPS_SERVER or client.conf counts.
    cups().setServer(nullptr);
    const qsizetype slash = queue.indexOf(QLatin1Char('/'));
    const QByteArray name = queue.left(slash < 0 ? queue.size() : slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();

    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cups().getNamedDest(
        CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest) {
        const CupsError error = lastError();
        if (!schedulerReachable()) {
            unreachable(error);
        }
        throw Failure(kNoPrinter.arg(queue, schedulerName()));
    }
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(
        cups().copyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) {
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "reading its settings")),
               lastError());
    }

    const QByteArray title = jobTitle.toUtf8();
    int jobId = 0;
    if (cups().createDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, title.constData(),
                             0, nullptr) != IPP_STATUS_OK) {
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "creating the job")),
               lastError());
    }
    const char* mimeType = format == Format::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    if (cups().startDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId,
                                 title.constData(), mimeType, 0, nullptr,
                                 1) != HTTP_STATUS_CONTINUE) {
        const CupsError error = lastError();
        cancel(dest.get(), jobId);
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "starting the document")), error);
    }
    const bool written =
        cups().writeRequestData(CUPS_HTTP_DEFAULT, document.constData(),
                                static_cast<size_t>(document.size())) == HTTP_STATUS_CONTINUE;
    const CupsError writeError = lastError();
    // Always finished, so the connection is left in a clean state.
    const ipp_status_t finished =
        cups().finishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
    if (!written || finished != IPP_STATUS_OK) {
        // The scheduler's answer says why; a failed write alone only says the connection broke.
        const CupsError error = finished != IPP_STATUS_OK ? lastError() : writeError;
        cancel(dest.get(), jobId);
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "receiving the document")),
               error);
    }
}

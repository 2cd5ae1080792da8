#include "printing/cups_printer.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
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
using std::chrono::steady_clock;

const FailurePattern kNotAnswering(
    QT_TRANSLATE_NOOP("Failure", "The print system is not answering (CUPS at %1)"));

// How often a wait inside libcups looks at the clock.
constexpr double kWaitStepSeconds = 0.25;

const CupsLibrary& cups() {
    return CupsLibrary::get();
}

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cups().freeDests(1, dest); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cups().freeDestInfo(info); }
};
struct HttpDeleter {
    void operator()(http_t* http) const { cups().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpDeleter>;

QString schedulerName() {
    return QString::fromUtf8(cups().server());
}

// The time one hand-off may take, shared by the thread that prints and the task that awaits
// it. Once it is over, nothing more is sent: a receipt or a drawer pulse must not come out
// minutes after the cashier was told it failed.
class HandOff {
public:
    explicit HandOff(std::chrono::milliseconds limit) : m_deadline(steady_clock::now() + limit) {}

    bool over() const { return m_givenUp || steady_clock::now() >= m_deadline; }
    void giveUp() { m_givenUp = true; }
    int millisecondsLeft() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
    }

    // libcups asks at every wait step whether to go on waiting.
    static int keepWaiting(http_t*, void* handOff) {
        return static_cast<const HandOff*>(handOff)->over() ? 0 : 1;
    }

private:
    steady_clock::time_point m_deadline;
    std::atomic<bool> m_givenUp{false};
};

[[noreturn]] void notAnswering() {
    throw Failure(kNotAnswering.arg(schedulerName()));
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

// A connection of its own to the scheduler, whose every wait ends with the hand-off; null when
// the scheduler cannot be reached.
Connection connectToScheduler(const HandOff& handOff) {
    errno = 0;
    Connection http(cups().httpConnect2(cups().server(), cups().ippPort(), nullptr, AF_UNSPEC,
                                        cups().encryption(), 1, handOff.millisecondsLeft(),
                                        nullptr));
    if (http) {
        cups().httpSetTimeout(http.get(), kWaitStepSeconds, &HandOff::keepWaiting,
                              const_cast<HandOff*>(&handOff));
    }
    return http;
}

[[noreturn]] void refuse(const QString& queue, const QString& step, const CupsError& error,
                         const HandOff& handOff) {
    if (handOff.over()) {
        notAnswering();
    }
    if (error.status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        unreachable(error);
    }
    if (error.status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        throw Failure(kNotAccepting.arg(queue, error.message));
    }
    throw Failure(kRefused.arg(queue, step, error.message));
}

// On a connection of its own, with a time of its own: the job's connection may be what failed,
// and a job left waiting for its document would hold the queue.
void cancel(cups_dest_t* dest, int jobId, std::chrono::milliseconds limit) {
    const HandOff handOff(limit);
    const Connection http = connectToScheduler(handOff);
    if (http) {
        cups().cancelDestJob(http.get(), dest, jobId);
    }
}

void printWithin(const QString& queue, const QString& jobTitle, const QByteArray& document,
                 CupsPrinter::Format format, const HandOff& handOff,
                 std::chrono::milliseconds limit) {
    // Reads the scheduler setting afresh (libcups keeps it per thread), so a changed
    // CUPS_SERVER or client.conf counts.
    cups().setServer(nullptr);
    const Connection http = connectToScheduler(handOff);
    if (!http) {
        if (handOff.over()) {
            notAnswering();
        }
        unreachable(
            {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE,
             errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : lastError().message});
    }
    const qsizetype slash = queue.indexOf(QLatin1Char('/'));
    const QByteArray name = queue.left(slash < 0 ? queue.size() : slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();

    // A queue the scheduler does not know is looked for on the network on libcups' own
    // connection, which waits past the hand-off; the answer that comes then is not used.
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cups().getNamedDest(
        http.get(), name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (handOff.over()) {
        notAnswering();
    }
    if (!dest) {
        const CupsError error = lastError();
        const HandOff check(limit);
        if (!connectToScheduler(check)) {
            unreachable(error);
        }
        throw Failure(kNoPrinter.arg(queue, schedulerName()));
    }
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(
        cups().copyDestInfo(http.get(), dest.get()));
    if (!info) {
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "reading its settings")), lastError(), handOff);
    }

    const QByteArray title = jobTitle.toUtf8();
    int jobId = 0;
    if (handOff.over() || cups().createDestJob(http.get(), dest.get(), info.get(), &jobId,
                                               title.constData(), 0, nullptr) != IPP_STATUS_OK) {
        const CupsError error = lastError();
        if (jobId != 0) {
            cancel(dest.get(), jobId, limit);
        }
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "creating the job")), error, handOff);
    }
    const char* mimeType = format == CupsPrinter::Format::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
    if (handOff.over() ||
        cups().startDestDocument(http.get(), dest.get(), info.get(), jobId, title.constData(),
                                 mimeType, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        const CupsError error = lastError();
        cancel(dest.get(), jobId, limit);
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "starting the document")), error, handOff);
    }
    const bool written =
        cups().writeRequestData(http.get(), document.constData(),
                                static_cast<size_t>(document.size())) == HTTP_STATUS_CONTINUE;
    const CupsError writeError = lastError();
    // Always finished, so the connection is left in a clean state.
    const ipp_status_t finished = cups().finishDestDocument(http.get(), dest.get(), info.get());
    if (!written || finished != IPP_STATUS_OK) {
        // The scheduler's answer says why; a failed write alone only says the connection broke.
        const CupsError error = finished != IPP_STATUS_OK ? lastError() : writeError;
        cancel(dest.get(), jobId, limit);
        refuse(queue, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "receiving the document")), error, handOff);
    }
}

// Settled once, by whichever comes first: the thread's end or the end of the hand-off's time.
class Outcome {
public:
    Outcome() { m_promise.start(); }

    QFuture<void> future() { return m_promise.future(); }

    void settle(std::exception_ptr failure) {
        const std::lock_guard lock(m_mutex);
        if (m_settled) {
            return;
        }
        m_settled = true;
        if (failure) {
            m_promise.setException(failure);
        }
        m_promise.finish();
    }

private:
    std::mutex m_mutex;
    bool m_settled = false;
    QPromise<void> m_promise;
};

}  // namespace

QCoro::Task<> CupsPrinter::submit(QString queue, QString jobTitle, QByteArray document,
                                  Format format, std::chrono::milliseconds limit) {
    auto handOff = std::make_shared<HandOff>(limit);
    auto outcome = std::make_shared<Outcome>();
    QFuture<void> done = outcome->future();
    // The thread touches nothing shared but the hand-off and the outcome: it owns copies of the
    // job's values.
    std::thread([handOff, outcome, queue = std::move(queue), jobTitle = std::move(jobTitle),
                 document = std::move(document), format, limit]() {
        try {
            printWithin(queue, jobTitle, document, format, *handOff, limit);
            outcome->settle(nullptr);
        } catch (...) {
            outcome->settle(std::current_exception());
        }
    }).detach();
    // libcups waits on the scheduler in steps, and some of its waits (a queue looked for on the
    // network) ignore the hand-off: the cashier is told at the limit, whatever libcups does.
    QTimer limitReached;
    limitReached.setSingleShot(true);
    QObject::connect(&limitReached, &QTimer::timeout, [handOff, outcome]() {
        handOff->giveUp();
        try {
            notAnswering();
        } catch (...) {
            outcome->settle(std::current_exception());
        }
    });
    limitReached.start(limit);
    co_await done;
}

void CupsPrinter::print(const QString& queue, const QString& jobTitle, const QByteArray& document,
                        Format format, std::chrono::milliseconds limit) {
    const HandOff handOff(limit);
    printWithin(queue, jobTitle, document, format, handOff, limit);
}

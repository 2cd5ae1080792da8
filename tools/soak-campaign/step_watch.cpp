/*
 * Writes log messages to standard error and protocol lines to standard output, both through a loop
 * that continues after a partial write and gives up on an error. A log message from the sale core
 * about queueing also yields an announcement with the number last passed to setSale(), so that
 * call must come before the checkout.
 */
#include "step_watch.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstring>

#include <unistd.h>

#include "terminal_protocol.h"
#include "utils/log_categories.h"

namespace {

// Atomic because Qt may call the message handler from whichever thread logs.
std::atomic<std::int64_t> g_sale{0};

// The sale core's console line when a checkout failed and the sale goes to the queue.
constexpr char kQueueingLine[] = "queuing the sale";

void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written <= 0) {
            return;
        }
        data += written;
        left -= written;
    }
}

void consoleLine(QtMsgType, const QMessageLogContext& context, const QString& message) {
    writeAll(STDERR_FILENO, Logging::taggedMessage(context.category, message).toLocal8Bit() + '\n');
    // Matches on wording, so rephrasing that log line ends the announcement.
    if (context.category != nullptr && std::strcmp(context.category, "dorix.pos") == 0 &&
        message.contains(QLatin1String(kQueueingLine))) {
        StepWatch::announce(QByteArray(TerminalProtocol::kQueueing) + ' ' +
                            QByteArray::number(static_cast<qint64>(g_sale.load())));
    }
}

}  // namespace

namespace StepWatch {

void install() {
    qInstallMessageHandler(consoleLine);
}

void setSale(std::int64_t number) {
    g_sale = number;
}

void announce(const QByteArray& line) {
    writeAll(STDOUT_FILENO, line + '\n');
}

}  // namespace StepWatch

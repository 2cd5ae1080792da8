#include "backoffice/reply_reader.h"

#include <QCoroTimer>
#include <QNetworkReply>
#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Small enough that copying it (page faults included) takes a few milliseconds.
constexpr qint64 kPiece = qint64{512} * 1024;
// A length past any real answer is not trusted with memory up front.
constexpr qint64 kLargestReserved = qint64{256} * 1024 * 1024;

}  // namespace

struct ReplyReader::State {
    QNetworkReply* reply;
    QByteArray answer;
    bool reserved = false;
    bool continuing = false;

    // Reads one piece into the answer; whether more is waiting.
    bool readPiece() {
        if (!reserved) {
            reserved = true;
            bool told = false;
            const qint64 length = reply->rawHeader("Content-Length").toLongLong(&told);
            if (told && length > 0 && length <= kLargestReserved) {
                answer.reserve(length);
            }
        }
        const qint64 piece = std::min(reply->bytesAvailable(), kPiece);
        if (piece <= 0) {
            return false;
        }
        const qsizetype had = answer.size();
        answer.resize(had + piece);
        const qint64 read = reply->read(answer.data() + had, piece);
        answer.resize(had + std::max<qint64>(read, 0));
        return read > 0 && reply->bytesAvailable() > 0;
    }

    // Reads a piece now and, while more waits, another on each later turn of the event loop.
    static void readOn(const std::shared_ptr<State>& state) {
        state->continuing = false;
        if (state->readPiece()) {
            state->continuing = true;
            QMetaObject::invokeMethod(
                state->reply, [state] { readOn(state); }, Qt::QueuedConnection);
        }
    }
};

ReplyReader::ReplyReader(QNetworkReply& reply) : m_state(std::make_shared<State>()) {
    m_state->reply = &reply;
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [state = m_state] {
        if (!state->continuing) {
            State::readOn(state);
        }
    });
}

QCoro::Task<QByteArray> ReplyReader::rest() {
    using namespace std::chrono_literals;
    while (m_state->readPiece()) {
        co_await QCoro::sleepFor(0ms);
    }
    co_return std::exchange(m_state->answer, QByteArray());
}

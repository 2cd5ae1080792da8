#include "backoffice/reply_pump.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>

#include "backoffice/answer_pipe.h"
#include "backoffice/api_answer.h"
#include "utils/answer_arrival.h"

namespace {

// Small enough that copying it takes a fraction of a millisecond.
constexpr qint64 kPiece = qint64{256} * 1024;

bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

}  // namespace

struct ReplyPump::State : std::enable_shared_from_this<State> {
    // Null once the pump is gone.
    QNetworkReply* reply = nullptr;
    std::shared_ptr<AnswerPipe> body;
    std::function<void(bool)> holding;
    bool decided = false;
    int status = 0;
    // For a 2xx answer, piped as it comes; any other is collected whole.
    std::optional<AnswerTextDecoder> decoder;
    QByteArray collected;
    bool held = false;
    bool abandoned = false;
    std::optional<Failure> failure;
    // Arrives once a finished reply's body is all in the pipe, or the pump has stopped.
    std::shared_ptr<AnswerArrival> drained = std::make_shared<AnswerArrival>();
    bool finishing = false;

    void decide() {
        if (decided) {
            return;
        }
        decided = true;
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (isSuccessStatus(status)) {
            decoder.emplace(status, reply->rawHeader("Content-Type"));
        }
    }

    void hold(bool now) {
        if (held != now) {
            held = now;
            if (holding) {
                holding(now);
            }
        }
    }

    void stop() {
        drained->arrive();
        reply->abort();
    }

    // Moves what has arrived into the pipe while it has room.
    void pump() {
        if (reply == nullptr || abandoned || failure) {
            return;
        }
        if (body->isAbandoned()) {
            abandoned = true;
            stop();
            return;
        }
        if (reply->bytesAvailable() > 0 || finishing) {
            decide();
        }
        if (!decoder) {
            collected += reply->readAll();
            return;
        }
        while (reply->bytesAvailable() > 0) {
            if (!body->hasRoom()) {
                hold(true);
                return;
            }
            QByteArray piece = reply->read(std::min(reply->bytesAvailable(), kPiece));
            try {
                body->put(decoder->decode(std::move(piece)));
            } catch (const Failure& refused) {
                failure = refused;
                body->fail(refused.message());
                stop();
                return;
            }
        }
        hold(false);
        if (finishing) {
            drained->arrive();
        }
    }
};

ReplyPump::ReplyPump(QNetworkReply& reply, std::shared_ptr<AnswerPipe> body,
                     std::function<void(bool holding)> holding)
    : m_state(std::make_shared<State>()) {
    m_state->reply = &reply;
    m_state->body = std::move(body);
    m_state->holding = std::move(holding);
    // The reader makes room on its own thread; the pump goes on here, while it is there.
    m_state->body->onRoom([weak = std::weak_ptr<State>(m_state)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                if (const std::shared_ptr<State> state = weak.lock()) {
                    state->pump();
                }
            },
            Qt::QueuedConnection);
    });
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply,
                     [state = m_state] { state->pump(); });
}

ReplyPump::~ReplyPump() {
    m_state->body->fail(QStringLiteral("The answer broke off"));
    m_state->reply = nullptr;
    m_state->holding = nullptr;
}

bool ReplyPump::wasAbandoned() const {
    return m_state->abandoned;
}

const std::optional<Failure>& ReplyPump::failure() const {
    return m_state->failure;
}

QCoro::Task<> ReplyPump::finish() {
    const std::shared_ptr<State> state = m_state;
    state->finishing = true;
    state->pump();
    if (!state->decoder) {
        state->collected += state->reply->readAll();
        readApiAnswer(state->status, state->reply->rawHeader("Content-Type"), state->collected);
        // Not reached for an answer outside 2xx, which readApiAnswer always refuses.
        co_return;
    }
    // Named before the await: GCC 12 mishandles temporaries in a co_await.
    AnswerArrival::Wait drained = state->drained->upTo(std::nullopt);
    co_await drained;
    if (state->failure) {
        throw *state->failure;
    }
    if (state->abandoned) {
        throw Failure(AnswerPipe::abandonedText());
    }
    state->body->finish();
}

#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "utils/failure.h"

class AnswerPipe;
class QNetworkReply;

// Moves a reply's body into an AnswerPipe while it arrives, as far as the pipe has room. While the
// pipe is full the reply is not read: Qt's buffer fills, Qt stops reading the socket and the back
// office waits, so the answer is never held whole. That wait is the terminal's own, not the back
// office's: `holding` is told when it begins (true) and ends (false).
class ReplyPump {
public:
    ReplyPump(QNetworkReply& reply, std::shared_ptr<AnswerPipe> body,
              std::function<void(bool holding)> holding);
    // Fails the pipe unless it has ended: a reader never waits for a pump that is gone.
    ~ReplyPump();
    ReplyPump(const ReplyPump&) = delete;
    ReplyPump& operator=(const ReplyPump&) = delete;

    // The reader gave up; the pump aborted the reply.
    bool wasAbandoned() const;
    // A 2xx body that could not be decoded or is HTML; the pump aborted the reply.
    const std::optional<Failure>& failure() const;
    // Once the reply has finished with an HTTP answer. A 2xx body is handed to the pipe to its
    // end as the pipe makes room, and the pipe is finished; any other is read whole and judged as
    // readApiAnswer judges it, which throws its failure.
    QCoro::Task<> finish();

private:
    struct State;

    std::shared_ptr<State> m_state;
};

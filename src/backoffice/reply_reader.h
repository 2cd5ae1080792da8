#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <memory>

class QNetworkReply;

// Takes a reply's answer into one buffer as it arrives, a piece per turn of the event loop:
// copying tens of megabytes in one go (a whole catalogue) holds the cashier's screen still.
// The buffer is sized once when the answer tells its length, so it is never copied to grow.
class ReplyReader {
public:
    explicit ReplyReader(QNetworkReply& reply);

    // What is still in the reply, read in pieces with the event loop turning between them; then
    // the whole answer. Called once the reply has finished.
    QCoro::Task<QByteArray> rest();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// A long answer handed piece by piece from the thread that receives it to a reader on another
// thread. It holds a few pieces at most: while it is full the receiver stops reading the answer,
// and the back office waits, so that the answer never sits in memory whole.
class AnswerPipe {
public:
    // What the pipe holds before it counts as full.
    static constexpr qsizetype kCapacity = qsizetype{2} * 1024 * 1024;

    // What take() fails with once the pipe has been abandoned.
    static const QString& abandonedText();

    AnswerPipe() = default;
    AnswerPipe(const AnswerPipe&) = delete;
    AnswerPipe& operator=(const AnswerPipe&) = delete;

    // The receiver's side.
    // Called from the reader's thread when it has made room in a pipe that was full, and when it
    // gives up; it must not block. Set before the reader starts.
    void onRoom(std::function<void()> told);
    // Whether another piece may go in: the pipe is not full and nobody has ended it.
    bool hasRoom() const;
    void put(QByteArray piece);
    // The answer has come whole.
    void finish();
    // The answer broke off: the reader fails with the message.
    void fail(const QString& message);
    // The reader gave up: nothing more need be put in.
    bool isAbandoned() const;

    // The reader's side.
    // The next piece, waiting for it; empty once the answer is whole. Throws Failure with the
    // receiver's message when the answer broke off, and when the pipe has been abandoned.
    QByteArray take();
    // Wants no more: a reader waiting in take() fails, and the receiver stops. Nothing once the
    // answer has ended. From either side.
    void abandon();

private:
    enum class End { Open, Whole, Broken, Abandoned };

    // Ends the pipe unless it has ended; whether it did.
    bool end(End end, const QString& message = QString());

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_pieces;
    qsizetype m_held = 0;
    bool m_wasFull = false;
    End m_end = End::Open;
    QString m_failure;
    std::function<void()> m_onRoom;
};

/*
 * Passes pieces from one thread to another through a queue guarded by one mutex. put and the
 * ending calls wake take, which hands out the queue in order and only then reports how the answer
 * ended. The first ending wins; later ones change nothing.
 */
#include "backoffice/answer_pipe.h"

#include <utility>

#include "utils/failure.h"

const QString& AnswerPipe::abandonedText() {
    static const QString text = QStringLiteral("The answer was no longer wanted");
    return text;
}

void AnswerPipe::onRoom(std::function<void()> told) {
    const std::lock_guard lock(m_mutex);
    m_onRoom = std::move(told);
}

bool AnswerPipe::hasRoom() const {
    const std::lock_guard lock(m_mutex);
    return m_end == End::Open && m_held < kCapacity;
}

void AnswerPipe::put(QByteArray piece) {
    {
        const std::lock_guard lock(m_mutex);
        // A late piece is dropped, and so is an empty one, because an empty result from take means
        // the answer is whole.
        if (m_end != End::Open || piece.isEmpty()) {
            return;
        }
        m_held += piece.size();
        // The piece that crosses the limit is still accepted, so m_held can exceed kCapacity.
        m_wasFull = m_wasFull || m_held >= kCapacity;
        m_pieces.push_back(std::move(piece));
    }
    m_changed.notify_all();
}

void AnswerPipe::finish() {
    end(End::Whole);
}

void AnswerPipe::fail(const QString& message) {
    end(End::Broken, message);
}

bool AnswerPipe::isAbandoned() const {
    const std::lock_guard lock(m_mutex);
    return m_end == End::Abandoned;
}

QByteArray AnswerPipe::take() {
    QByteArray piece;
    std::function<void()> told;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pieces.empty() || m_end != End::Open; });
        if (m_end == End::Abandoned) {
            throw Failure(abandonedText());
        }
        // Pieces already queued are delivered before a break is reported; an abandoned pipe fails
        // above at once.
        if (m_pieces.empty()) {
            if (m_end == End::Broken) {
                throw Failure(m_failure);
            }
            return {};
        }
        piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_held -= piece.size();
        // Told once half is free again, not after every piece.
        if (m_wasFull && m_held <= kCapacity / 2) {
            m_wasFull = false;
            told = m_onRoom;
        }
    }
    // Called with the lock released, because the callback may call hasRoom, which takes the same
    // mutex.
    if (told) {
        told();
    }
    return piece;
}

void AnswerPipe::abandon() {
    if (!end(End::Abandoned)) {
        return;
    }
    std::function<void()> told;
    {
        const std::lock_guard lock(m_mutex);
        told = m_onRoom;
    }
    if (told) {
        told();
    }
}

bool AnswerPipe::end(End end, const QString& message) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_end != End::Open) {
            return false;
        }
        m_end = end;
        m_failure = message;
        // Nobody will read the queued pieces, so their memory is freed now.
        if (end == End::Abandoned) {
            m_pieces.clear();
            m_held = 0;
        }
    }
    m_changed.notify_all();
    return true;
}

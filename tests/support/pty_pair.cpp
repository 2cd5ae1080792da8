/*
 * Opens a master and slave descriptor, moves bytes through the master, and closes both to play a
 * pulled cable. A descriptor of -1 marks a closed end: hangUp() sets it, after which reads and
 * writes do nothing and the destructor can call hangUp() again. pointLink() uses none of this
 * state and only swaps a symbolic link.
 */
#include "support/pty_pair.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() {
    std::array<char, 128> name{};
    if (openpty(&m_master, &m_slave, name.data(), nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // Non-blocking mode ends the loop in readAvailable(): on an empty line read() returns -1
    // instead of waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // A process the test starts (the sandbox) must not keep the pair open: closing the master
    // would then hang nothing up.
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = QString::fromLocal8Bit(name.data());
}

PtyPair::~PtyPair() {
    hangUp();
}

QByteArray PtyPair::readAvailable() {
    QByteArray bytes;
    if (m_master < 0) {
        return bytes;
    }
    std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t count = ::read(m_master, buffer.data(), buffer.size());
        if (count <= 0) {
            break;
        }
        bytes.append(buffer.data(), count);
    }
    return bytes;
}

void PtyPair::write(QByteArrayView bytes) {
    qsizetype done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t count = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A full line drops what nobody reads, as a real cable does.
        if (count <= 0) {
            return;
        }
        // After a short write the loop sends the rest: if 4 of 10 bytes were taken, the next call
        // starts at byte 4.
        done += count;
    }
}

void PtyPair::hangUp() {
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    if (m_slave >= 0) {
        ::close(m_slave);
        m_slave = -1;
    }
}

void PtyPair::pointLink(const QString& link, const QString& target) {
    // rename() replaces the old link in one step, so the path never goes missing; a leftover
    // ".new" would make QFile::link() fail.
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!QFile::link(target, fresh) || std::rename(QFile::encodeName(fresh).constData(),
                                                   QFile::encodeName(link).constData()) != 0) {
        throw std::runtime_error("pointing the device link failed");
    }
}

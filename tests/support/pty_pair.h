#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A pseudo-terminal pair that plays a serial device: the program under test opens the slave
// by its path, the test is the device on the master. The slave is raw (no echo, no CR/LF
// rewriting) and this side keeps it open too, so the master reads no end of file while the
// program has its own end closed.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return m_master >= 0; }
    const QString& slavePath() const { return m_slavePath; }
    int masterFd() const { return m_master; }

    // What the program wrote so far and the master has not read yet; never waits.
    QByteArray readAvailable();
    // As the device sends it; what the line cannot take now (nobody reads) is dropped.
    void write(QByteArrayView bytes);
    // The cable pulled: both ends close and the program's port reports the hang-up.
    void hangUp();

    // Points link at target, replacing what it pointed at in one step, as udev does for
    // /dev/serial/by-id names.
    static void pointLink(const QString& link, const QString& target);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

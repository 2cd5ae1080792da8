#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <chrono>

#include "platform/serial_line_setting.h"

// A serial port kept open for a device: opened at start, closed on any error, and tried again
// on a timer until the device is back. Nothing waits: opening, reading and writing return at
// once, so the interface thread never stalls on a cable.
class SerialLink : public QObject {
    Q_OBJECT

public:
    SerialLink(SerialLineSetting line, QString deviceName, std::chrono::milliseconds retryInterval,
               QObject* parent = nullptr);
    ~SerialLink() override;

    // Tries to open the port now, then on the timer until it opens.
    void start();
    bool isOpen() const { return m_port.isOpen(); }
    // Queues the bytes; false (and the port closed) when the port refuses them.
    bool write(QByteArrayView bytes);
    // Bytes queued and not yet handed to the device.
    qint64 bytesToWrite() const { return m_port.bytesToWrite(); }
    // Closes the port as gone, for a device that stopped taking what is written; the timer
    // opens it again.
    void drop(const QString& reason);
    // Why the port is not open ("" while it is).
    const QString& problem() const { return m_problem; }

signals:
    void opened();
    void lost();
    void received(const QByteArray& bytes);
    // Everything queued has gone to the device.
    void drained();

private:
    void tryOpen();
    void onError(QSerialPort::SerialPortError error);
    void note(const QString& problem);

    SerialLineSetting m_line;
    QString m_deviceName;
    QSerialPort m_port;
    QTimer m_retry;
    QString m_problem;
    bool m_dropPending = false;
};

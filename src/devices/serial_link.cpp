#include "devices/serial_link.h"

#include <utility>

#include "utils/log_categories.h"

namespace {

QSerialPort::Parity parityOf(SerialLineSetting::Parity parity) {
    switch (parity) {
        case SerialLineSetting::Parity::Even:
            return QSerialPort::EvenParity;
        case SerialLineSetting::Parity::Odd:
            return QSerialPort::OddParity;
        case SerialLineSetting::Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

}  // namespace

SerialLink::SerialLink(SerialLineSetting line, QString deviceName,
                       std::chrono::milliseconds retryInterval, QObject* parent)
    : QObject(parent), m_line(std::move(line)), m_deviceName(std::move(deviceName)) {
    m_retry.setInterval(retryInterval);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &SerialLink::tryOpen);
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port.readAll();
        if (!bytes.isEmpty()) {
            emit received(bytes);
        }
    });
    connect(&m_port, &QSerialPort::bytesWritten, this, [this] {
        if (m_port.bytesToWrite() == 0) {
            emit drained();
        }
    });
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::onError);
}

SerialLink::~SerialLink() {
    // As in drop(): a stuck device must not hold the till's exit.
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::AllDirections);
        m_port.close();
    }
}

void SerialLink::start() {
    tryOpen();
}

void SerialLink::note(const QString& problem) {
    // Logged once per change, not at every attempt of the retry timer.
    if (problem != m_problem && !problem.isEmpty()) {
        qCWarning(devicesLog).noquote().nospace()
            << "[DEVICE] " << m_deviceName << " on " << m_line.port << " not usable: " << problem;
    }
    m_problem = problem;
}

void SerialLink::tryOpen() {
    m_port.setPortName(m_line.port);
    m_port.setBaudRate(m_line.baudRate);
    m_port.setDataBits(static_cast<QSerialPort::DataBits>(m_line.dataBits));
    m_port.setParity(parityOf(m_line.parity));
    m_port.setStopBits(m_line.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        note(m_port.errorString());
        m_port.clearError();
        m_retry.start();
        return;
    }
    m_dropPending = false;
    if (!m_problem.isEmpty()) {
        qCInfo(devicesLog).noquote().nospace()
            << "[DEVICE] " << m_deviceName << " on " << m_line.port << " is back";
    }
    m_problem.clear();
    emit opened();
}

void SerialLink::onError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || !m_port.isOpen() || m_dropPending) {
        return;
    }
    // A pty's hang-up reports an ioctl error and a USB adapter pulled out a resource error:
    // either way the device is gone. The port is closed once its own signal has returned.
    const QString reason = m_port.errorString();
    m_dropPending = true;
    QMetaObject::invokeMethod(
        this, [this, reason] { drop(reason); }, Qt::QueuedConnection);
}

void SerialLink::drop(const QString& reason) {
    if (!m_port.isOpen()) {
        return;
    }
    m_dropPending = true;
    // Unsent bytes thrown away first: closing a serial port waits until its output drains,
    // which a stuck device never does.
    m_port.clear(QSerialPort::AllDirections);
    m_port.close();
    m_port.clearError();
    note(reason);
    m_retry.start();
    emit lost();
}

bool SerialLink::write(QByteArrayView bytes) {
    if (!m_port.isOpen()) {
        return false;
    }
    if (m_port.write(bytes.data(), bytes.size()) != bytes.size()) {
        drop(m_port.errorString());
        return false;
    }
    return true;
}

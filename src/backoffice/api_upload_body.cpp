/*
 * Serves a byte array once, front to back, as a sequential device whose read position only moves
 * forward.
 */
#include "backoffice/api_upload_body.h"

#include <algorithm>
#include <cstring>
#include <utility>

ApiUploadBody::ApiUploadBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly);
}

// Bytes in QIODevice's own buffer are already behind m_position, so they are added: a 10-byte body
// fully read with 4 bytes still buffered has 4 left.
qint64 ApiUploadBody::bytesAvailable() const {
    return m_bytes.size() - m_position + QIODevice::bytesAvailable();
}

bool ApiUploadBody::atEnd() const {
    return m_position >= m_bytes.size() && QIODevice::bytesAvailable() == 0;
}

qint64 ApiUploadBody::readData(char* data, qint64 maxSize) {
    // On a sequential device 0 would mean that more may follow; -1 ends the body.
    if (m_position >= m_bytes.size()) {
        return -1;
    }
    const qint64 count = std::min(maxSize, m_bytes.size() - m_position);
    std::memcpy(data, m_bytes.constData() + m_position, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

qint64 ApiUploadBody::writeData(const char*, qint64) {
    return -1;
}

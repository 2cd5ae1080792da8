#pragma once

#include <QByteArray>

#include "devices/scale_decoder.h"

// The CAS PD-II style ENQ/ACK protocol: the till sends ENQ, the scale answers ACK (or NAK when it
// has nothing), the till sends DC1 and the scale sends SOH STX, the status ("S" stable, "U"
// moving), the sign (" ", "-", or "F" over range), six weight characters with their decimal
// point, two unit characters ("kg", "lb"), a check byte (the exclusive or of the status to the
// unit), ETX EOT.
class CasEnqAckDecoder : public ScaleDecoder {
public:
    QByteArray request() const override;
    ScaleDecoded feed(QByteArrayView bytes) override;
    void reset() override;

private:
    QByteArray m_buffer;
};

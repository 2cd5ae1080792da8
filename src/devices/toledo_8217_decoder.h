#pragma once

#include <QByteArray>

#include "devices/scale_decoder.h"

// The Toledo 8217 protocol: the till sends "W"; the scale answers STX, the weight with its
// decimal point, CR when the weight is stable and valid, and otherwise STX, "?", a status byte,
// CR (bit 0 motion, 1 over capacity, 2 under zero, 3 zero not found, 4 at centre of zero; bits 5
// and 6 always set, bit 7 parity). The answers carry no unit: the scale's is configured.
class Toledo8217Decoder : public ScaleDecoder {
public:
    explicit Toledo8217Decoder(ScaleSetting::Unit unit);

    QByteArray request() const override;
    ScaleDecoded feed(QByteArrayView bytes) override;
    void reset() override;

private:
    ScaleSetting::Unit m_unit;
    QByteArray m_buffer;
};

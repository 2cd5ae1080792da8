#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <vector>

#include "devices/scale_reading.h"
#include "platform/scale_setting.h"

// What a scale's bytes gave: the readings of its whole frames, in order, and what the till must
// send back at once (the weight request after a scale's ACK).
struct ScaleDecoded {
    std::vector<ScaleReading> readings;
    QByteArray reply;
};

// One scale protocol: bytes in as they arrive, in pieces of any size, readings out. Noise and
// broken frames are dropped and never become a reading. Pure: no port, no timer.
class ScaleDecoder {
public:
    virtual ~ScaleDecoder() = default;

    // What the till sends at every poll; empty for a scale that sends on its own.
    virtual QByteArray request() const = 0;
    virtual ScaleDecoded feed(QByteArrayView bytes) = 0;
    // Forgets a half-received frame, after the port was opened again.
    virtual void reset() = 0;

    static std::unique_ptr<ScaleDecoder> make(const ScaleSetting& setting);
};
